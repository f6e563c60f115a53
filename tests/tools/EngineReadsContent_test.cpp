// The built default content read through the engine's own readers: the
// repository mounts the resource root, the folders and the two password
// archives as the game does at start-up, then the string table and the sound
// lists read their files from it.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/audio/KC_SOUND_LIST.h"
#include "engine/audio/KS_SOUND_GROUP.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/render/KC_RENDER.h"
#include "engine/render/KC_TEXTURE.h"
#include "engine/resources/KC_FONT.h"
#include "engine/resources/KC_FONT_LIST.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_STRING_TABLE.h"
#include "engine/resources/KS_RESOURCE_CONVERTERS.h"
#include "game/product/GG_SOUND_GROUP.h"
#include "host/recording/RecordingDevice.h"
#include "support/TestEnvironment.h"

using namespace KEL;
namespace fs = std::filesystem;

namespace {

// Password passed to every archive mount in SetUp; the same one opens both password archives and
// each list named in the resource list.
const char* kPassword = "PlumtreeByOakhurst";

// Sound maker that only accepts bytes vorbisfile can decode.
struct KS_CHECKED_SOUNDS {
    // Sixty-four dummy slots whose addresses serve as sound handles; the handles are only compared
    // with null, never read through.
    static inline char sSounds[64];
    // Next slot to hand out; taken modulo 64, so after 64 sounds the handles repeat.
    static inline int sNext = 0;
    static inline std::vector<std::string> sBad;

    // Read state over one in-memory file: its bytes, total size, and the current offset that the
    // read, seek and tell callbacks share.
    struct Memory {
        const uint8_t* bytes;
        size_t size, at;
    };
    // fread-style callback for vorbisfile: copies at most what is left, e.g. size 1, count 4096
    // with 100 bytes left copies 100 and returns 100; at the end it returns 0.
    static size_t fRead(void* out, size_t size, size_t count, void* source) {
        auto* m = static_cast<Memory*>(source);
        const size_t n = std::min(size * count, m->size - m->at);
        std::memcpy(out, m->bytes + m->at, n);
        m->at += n;
        return size ? n / size : 0;
    }

    static int fSeek(void* source, ogg_int64_t offset, int whence) {
        auto* m = static_cast<Memory*>(source);
        // Maps the stdio origin to an absolute base: 0 for SEEK_SET, the current offset for
        // SEEK_CUR, the size otherwise.
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->at)
                                                      : static_cast<ogg_int64_t>(m->size);
        // A target before the start or past the end is refused with -1, which vorbisfile takes as
        // a failed seek, and the offset stays put.
        if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m->size)) return -1;
        m->at = static_cast<size_t>(base + offset);
        return 0;
    }
    static long fTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

    // Stands in for the engine's sound maker: a sound exists only when vorbisfile can open the
    // bytes and find mono or stereo audio with at least one sample; the last two arguments are
    // ignored.
    static KC_SOUND* fCreate(const uint8_t* bytes, uint32_t size, int32_t, bool) {
        Memory memory{bytes, size, 0};
        OggVorbis_File vf;
        // No close callback, since the bytes belong to the caller and the Memory state lives on
        // this stack frame.
        const ov_callbacks callbacks{&fRead, &fSeek, nullptr, &fTell};
        if (ov_open_callbacks(&memory, &vf, nullptr, 0, callbacks) != 0) return nullptr;
        const vorbis_info* info = ov_info(&vf, -1);
        const bool usable = info && info->channels <= 2 && ov_pcm_total(&vf, -1) > 0;
        // The decoder is only probed, so it is cleared before returning whatever the probe
        // decided.
        ov_clear(&vf);
        return usable ? reinterpret_cast<KC_SOUND*>(&sSounds[sNext++ % 64]) : nullptr;
    }
    // Nothing to free, since handles point into the static array; 1 reports success.
    static int32_t fRemove(KC_SOUND*) { return 1; }
};

class EngineReadsContent : public ::testing::Test {
protected:
    // Rebuilds the game's start-up state for each test: copies the built content into the test
    // root, installs the checked sound maker and this repository globally, then mounts as the game
    // does.
    void SetUp() override {
        const fs::path built = fs::path(NONOGRAM_BINARY_DIR) / "Resources";
        ASSERT_TRUE(fs::is_directory(built)) << "no built content at " << built;
        // Copying comes first because the mounts below read from the test root, not from the build
        // folder.
        fs::copy(built, testsupport::TestEnvironment::fRoot() / "Resources",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        KC_FILESYSTEM::fGetInstance();
        KS_RESOURCE_CONVERTERS& converters = KS_RESOURCE_CONVERTERS::fGet();
        // Set before any sound list loads, so every sound the engine makes in these tests passes
        // the vorbis check.
        converters.fCreateSound = &KS_CHECKED_SOUNDS::fCreate;
        converters.fRemoveSound = &KS_CHECKED_SOUNDS::fRemove;
        // The engine readers find files through this global rather than by argument.
        kcREPOSITORY = &mRepository;

        // Start-up mounts, then every list of the resource list.
        // The root and "data" hold no files of this content yet; their
        // mounts may find nothing.
        (void)mRepository.fLoad("");
        (void)mRepository.fLoad("data");
        ASSERT_EQ(mRepository.fLoad("data/share/main/other", kPassword), 1);
        ASSERT_EQ(mRepository.fLoad("data/share/image/gui", kPassword), 1);
        // Repository names join a folder and a file with a space.
        pugi::xml_document* list = mRepository.fGetXml("data/share/main/other resource_list.xml");
        ASSERT_NE(list, nullptr);
        // One mount per child's value attribute; a failed mount is reported with its path but does
        // not stop the others.
        for (pugi::xml_node n : list->document_element().children())
            EXPECT_EQ(mRepository.fLoad(n.attribute("value").value(), kPassword), 1) << n.attribute("value").value();
        // Released before the last mount, since the list is only needed to drive the loop.
        mRepository.fReleaseXml(list);
        ASSERT_EQ(mRepository.fLoad("data/en", kPassword), 1);
    }

    void TearDown() override {
        // Cleared so no later test reaches the destroyed member through the global.
        kcREPOSITORY = nullptr;
        KS_RESOURCE_CONVERTERS::fGet().fReset();
    }

    KC_REPOSITORY mRepository;
};

}  // namespace

TEST_F(EngineReadsContent, ArchivedFilesComeOutWhole) {
    uint32_t size = 0;
    const uint8_t* cursor = mRepository.fGetRaw("data/share/image/gui cursor.png", &size);
    ASSERT_NE(cursor, nullptr);
    ASSERT_GT(size, 8u);
    // The PNG file signature at the start shows that the archive entry was read back intact.
    EXPECT_EQ(std::memcmp(cursor, "\x89PNG\r\n\x1a\n", 8), 0);
    for (const char* name : {"data/share/main/other gCursor.xml", "data/share/main/other sound.xml",
                             "data/share/main/other packs_description.xml"})
        EXPECT_NE(mRepository.fGetXml(name), nullptr) << name;
}

TEST_F(EngineReadsContent, StringTableHoldsTheGamesTexts) {
    pugi::xml_document* doc = mRepository.fGetXml("strings.xml");
    ASSERT_NE(doc, nullptr);
    KC_STRING_TABLE table;
    // fRead returns the number of rows taken in, so this asks for more than a hundred texts.
    EXPECT_GT(table.fRead(KC_STRING_TABLE::fFirstRow(*doc)), 100u);
    EXPECT_EQ(table.fGet("window_title"), "Picture Logic");
    EXPECT_EQ(table.fGet("label_hello_player_with_name"), "Hello, %s!");
    EXPECT_EQ(table.fGet("loading"), "Loading\xE2\x80\xA6");
    EXPECT_EQ(table.fGet("pack_3_name"), "Big Adventures");
}

TEST_F(EngineReadsContent, SoundListLoadsEveryTrackAndEffect) {
    pugi::xml_document* doc = mRepository.fGetXml("data/share/main/other sound.xml");
    ASSERT_NE(doc, nullptr);
    KC_SOUND_LIST sounds;
    // Reading only records the groups; sounds are made in fLoadGroup, through
    // KS_CHECKED_SOUNDS::fCreate.
    ASSERT_EQ(sounds.fRead(doc->child("sound")), 1);
    for (const char* group : {game::GG_SOUND_GROUP::kMUSIC, game::GG_SOUND_GROUP::kSOUNDS}) {
        ASSERT_EQ(sounds.fLoadGroup(group), 1) << group;
        KS_SOUND_GROUP* g = sounds.fGetGroup(group);
        ASSERT_NE(g, nullptr);
        for (const auto& [name, entry] : g->mEntries) {
            // A null sound means its bytes failed the vorbis check: not decodable, more than two
            // channels, or no samples.
            EXPECT_NE(entry.mSound, nullptr) << group << " " << name << " (" << entry.mPath << ")";
            // Music is streamed; effects are decoded whole but for the long ones.
            if (std::string(group) == game::GG_SOUND_GROUP::kMUSIC) {
                EXPECT_FALSE(entry.mStreamed) << name;
            }
        }
    }
    EXPECT_EQ(sounds.fUnloadGroup(game::GG_SOUND_GROUP::kMUSIC), 1);
    EXPECT_EQ(sounds.fUnloadGroup(game::GG_SOUND_GROUP::kSOUNDS), 1);
}

TEST_F(EngineReadsContent, EveryPackLevelLoads) {
    pugi::xml_document* packs = mRepository.fGetXml("data/share/main/other packs_description.xml");
    ASSERT_NE(packs, nullptr);
    int levels = 0;
    for (pugi::xml_node p : packs->document_element().children()) {
        // Each pack holds twelve levels named with two digits, e.g. i = 3 gives "level03.xml",
        // joined to the pack's path by a space.
        for (int i = 1; i <= 12; ++i) {
            char file[32];
            std::snprintf(file, sizeof file, "level%02d.xml", i);
            const std::string name = std::string(p.attribute("path").value()) + " " + file;
            pugi::xml_document* level = mRepository.fGetXml(name);
            ASSERT_NE(level, nullptr) << name;
            // A pugixml attribute converts to false when absent, so this asks only that elSize
            // exists.
            EXPECT_TRUE(level->document_element().child("settings").attribute("elSize")) << name;
            ++levels;
        }
    }
    // At twelve levels a pack, 48 means the description lists exactly four packs.
    EXPECT_EQ(levels, 48);
}

TEST_F(EngineReadsContent, FontsLoadWithTheirPagesAndMeasureText) {
    KC_RENDER render;
    render.fSetDevice(new host::RecordingDevice);
    ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    // Fonts create their page textures through this global renderer; the inner scope destroys the
    // font list before the global is cleared.
    kcRENDER = &render;
    {
        KC_FONT_LIST fonts;
        ASSERT_EQ(fonts.fRead("data/share/font fonts.xml"), 1);
        for (const char* name : {"clue", "body", "medium", "title"}) {
            KC_FONT* font = fonts.fGet(name);
            ASSERT_NE(font, nullptr) << name;
            // A font whose page failed to load is left with the renderer's default texture.
            EXPECT_NE(font->fGetTexture(), render.fGetDefaultTexture()) << name << ": its page did not load";
            EXPECT_GT(font->fGetLineHeight(), 0) << name;
            // Digits, the separator and the fallback glyph must all be there.
            for (uint32_t code : {uint32_t('0'), uint32_t('9'), uint32_t('|'), uint32_t('?')})
                EXPECT_GT(font->fGetAdvance(code), 0) << name << " U+" << code;
            // Only the clue font, which draws numbers, may leave out accents.
            if (std::string(name) != "clue") {
                EXPECT_GT(font->fGetGlyphCount(), 150) << name << ": Latin with accents";
                // Every letter of Latin-1 and Latin Extended-A, so that a
                // name typed on any European keyboard shows as typed.
                int missing = 0;
                // 0xC0 to 0x17F spans 192 code points; with the two signs skipped, 190 must have a
                // positive advance.
                for (uint32_t code = 0xC0; code <= 0x17F; ++code) {
                    if (code == 0xD7 || code == 0xF7) continue;  // the multiplication and division signs
                    // Every gap is counted, but only the first five are reported one by one, so a
                    // font lacking a whole range does not flood the log.
                    if (font->fGetAdvance(code) <= 0 && ++missing <= 5)
                        ADD_FAILURE() << name << " has no U+" << std::hex << code;
                }
                EXPECT_EQ(missing, 0) << name;
            }
            // A longer string must measure wider, which fails if glyph advances are not summed.
            EXPECT_GT(font->fMeasureW(L"Picture Logic 12"), font->fMeasureW(L"12")) << name;
        }
        fonts.fUnload();
        fonts.fDeleteAll();
    }
    kcRENDER = nullptr;
}

namespace {

// Screen rectangle in pixels; right and bottom are the far edges, so width is right minus left.
struct Box {
    float left, top, right, bottom;
};

// Width and height of a PNG of the content, from its header.
bool fPngSize(KC_REPOSITORY& repository, const char* name, float& width, float& height) {
    uint32_t size = 0;
    const uint8_t* bytes = repository.fGetRaw(name, &size);
    // PNG keeps width and height as big-endian 32-bit numbers at offsets 16 and 20, after the
    // signature and the IHDR chunk head, so 24 bytes are the least needed.
    if (!bytes || size < 24) return false;
    const auto at = [bytes](int i) {
        return float(bytes[i] << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 | bytes[i + 3]);
    };
    width = at(16);
    height = at(20);
    return true;
}

}  // namespace

// The result of a won picture stands beside the board, never over the score
// card and its mistakes and locks, and inside the screen.
TEST_F(EngineReadsContent, TheResultWindowStandsClearOfTheScoreCard) {
    pugi::xml_document* ambient = mRepository.fGetXml("data/share/main/GameProcess ambient.xml");
    pugi::xml_document* finish = mRepository.fGetXml("data/share/main/other window_gp_finish.xml");
    ASSERT_TRUE(ambient && finish);
    float cardX = 0, cardY = 0, cardW = 0, cardH = 0, panelX = 0, panelY = 0, panelW = 0, panelH = 0;
    // The score card's place is read from the background image of the error panel.
    pugi::xml_node background = ambient->document_element().child("error_panel").child("background");
    ASSERT_EQ(std::sscanf(background.child_value("POS"), "%f %f", &cardX, &cardY), 2);
    // HS_UL puts POS at the card's upper-left corner, which is how the card box is built below.
    EXPECT_STREQ(background.child_value("HOT_SPOT"), "HS_UL");
    ASSERT_TRUE(fPngSize(mRepository, background.child_value("FILE"), cardW, cardH));
    pugi::xml_node window = finish->document_element();
    EXPECT_STREQ(window.attribute("_typePos").value(), "POS_IN_PIX");
    ASSERT_EQ(std::sscanf(window.attribute("_position").value(), "%f %f", &panelX, &panelY), 2);
    pugi::xml_node image = window.child("GUI").find_child_by_attribute("IMAGE", "ID", "20");
    // With no POSITION of its own the image is centred on the window's _position, which the panel
    // box assumes.
    EXPECT_FALSE(image.child("POSITION")) << "the panel centred on the window's place";
    ASSERT_TRUE(fPngSize(mRepository, image.attribute("TEXTURE").value(), panelW, panelH));
    mRepository.fReleaseXml(ambient);
    mRepository.fReleaseXml(finish);

    const Box card{cardX, cardY, cardX + cardW, cardY + cardH};
    // Centred box, e.g. a 300 by 200 image at 800,400 spans 650,300 to 950,500.
    const Box panel{panelX - panelW / 2, panelY - panelH / 2, panelX + panelW / 2, panelY + panelH / 2};
    // Two boxes overlap only if they overlap on both axes, so being wholly to one side of the card
    // on either axis is enough; edges that touch count as apart.
    const bool apart = panel.left >= card.right || panel.right <= card.left || panel.top >= card.bottom ||
                       panel.bottom <= card.top;
    EXPECT_TRUE(apart) << "panel " << panel.left << "," << panel.top << " to " << panel.right << "," << panel.bottom
                       << " covers the card " << card.left << "," << card.top << " to " << card.right << ","
                       << card.bottom;
    // The panel must lie within a 1024 by 768 screen.
    EXPECT_TRUE(panel.left >= 0 && panel.top >= 0 && panel.right <= 1024 && panel.bottom <= 768);
}
