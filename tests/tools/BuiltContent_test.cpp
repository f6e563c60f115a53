// Checks the built default content in <build>/Resources the way the game
// reads it: the resource root, "data", the two password archives, the
// language folder and every folder of the resource list.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/product/GG_SOUND_GROUP.h"
#include "game/progress/GG_TROPHY_NAMES.h"

namespace fs = std::filesystem;

namespace {

const char* kPassword = "PlumtreeByOakhurst";
const char* kArchives[] = {"data/share/main/other", "data/share/image/gui"};

// Reads one entry whatever its protection: traditional PKWARE encryption is
// undone here (the system minizip has no decryption), then the data is
// inflated and its CRC checked.
bool fReadEntry(unzFile zip, const unz_file_info& info, std::string& out) {
    // With raw set to 1, minizip hands over the stored bytes without inflating them, so decryption
    // and inflation both happen below; method comes back as 0 for stored entries or Z_DEFLATED for
    // deflated ones.
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return false;
    // compressed_size counts the 12-byte encryption header of an encrypted entry as well, so the
    // whole stored body is read in one call; a short read rejects the entry.
    std::string raw(info.compressed_size, '\0');
    const int got = unzReadCurrentFile(zip, raw.data(), static_cast<unsigned>(raw.size()));
    unzCloseCurrentFile(zip);
    if (got != static_cast<int>(raw.size())) return false;
    // Bit 0 of the general purpose flag marks a traditionally encrypted entry.
    if (info.flag & 1) {
        const z_crc_t* table = get_crc_table();
        // The three keys start at the fixed values traditional PKWARE encryption prescribes; the
        // password is then fed through them one byte at a time.
        uint32_t k[3] = {0x12345678u, 0x23456789u, 0x34567890u};
        auto update = [&](unsigned char c) {
            k[0] = table[(k[0] ^ c) & 0xFF] ^ (k[0] >> 8);
            k[1] = (k[1] + (k[0] & 0xFF)) * 134775813u + 1;
            k[2] = table[(k[2] ^ (k[1] >> 24)) & 0xFF] ^ (k[2] >> 8);
        };
        for (const char* p = kPassword; *p; ++p) update(static_cast<unsigned char>(*p));
        for (char& c : raw) {
            // Each stream byte comes from the low 16 bits of the third key, forced odd in bit 1;
            // XOR with the stored byte gives the plain byte.
            const uint32_t t = (k[2] | 2) & 0xFFFF;
            c = static_cast<char>(static_cast<unsigned char>(c) ^ (((t * (t ^ 1)) >> 8) & 0xFF));
            // The keys advance on the decrypted byte, not the stored one, so this must follow the
            // XOR; swapping the two steps would garble every byte after the first.
            update(static_cast<unsigned char>(c));
        }
        if (raw.size() < 12) return false;
        // When flag bit 3 is set the CRC is written after the data, so the header's check byte
        // matches part of the DOS time stamp instead of the CRC's top byte; a wrong password fails
        // here in most cases.
        const unsigned check = (info.flag & 8) ? ((info.dosDate >> 8) & 0xFF) : (info.crc >> 24);
        if (static_cast<unsigned char>(raw[11]) != check) return false;
        // The 12 header bytes are dropped so that raw holds only the compressed data, as for an
        // unencrypted entry.
        raw.erase(0, 12);
    }
    if (method == 0) {
        out = raw;
    } else if (method == Z_DEFLATED) {
        out.assign(info.uncompressed_size, '\0');
        z_stream z{};
        // A negative window size makes zlib read a raw deflate stream with no zlib header, which
        // is how zip entries store it.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
        z.next_in = reinterpret_cast<Bytef*>(raw.data());
        z.avail_in = static_cast<uInt>(raw.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        const int r = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        // Z_FINISH with the output sized exactly to uncompressed_size must both end the stream and
        // fill the buffer; a truncated or oversized result fails.
        if (r != Z_STREAM_END || z.total_out != out.size()) return false;
    } else {
        // Any method other than stored or deflate is not read.
        return false;
    }
    // The CRC of the final plain bytes must match the directory's, which also catches a wrong
    // password that slipped past the one-byte check.
    return crc32(0, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size())) == info.crc;
}

// A mounted folder or archive: files are keyed by file name for a folder and by the entry's name
// inside the zip for an archive; archive is true only for the latter.
struct Group {
    bool archive = false;
    std::map<std::string, std::string> files;  // name -> bytes
};

class BuiltContent : public ::testing::Test {
protected:
    // Runs once for the whole suite and fills the static groups every test reads. If the resource
    // root is missing it returns early and SetUp then fails each test. Mount order matters: fFind
    // searches groups in sMountOrder for plain names, so earlier mounts win. The resource list is
    // read from the "data/share/main/other" archive, so that archive must be mounted before the
    // lookup.
    static void SetUpTestSuite() {
        sRoot = fs::path(NONOGRAM_BINARY_DIR) / "Resources";
        if (!fs::is_directory(sRoot)) return;
        sMain = fReadFolder(sRoot);
        fMount("data");
        for (const char* a : kArchives) fMount(a);
        fMount("data/en");
        pugi::xml_document list;
        if (const std::string* bytes = fFind("data/share/main/other resource_list.xml");
            bytes && list.load_string(bytes->c_str())) {
            for (pugi::xml_node n : list.document_element().children())
                if (n.attribute("value")) fMount(n.attribute("value").value());
        }
    }

    // Fails every test with one clear message when the content was never built, rather than each
    // failing on a missing file.
    void SetUp() override { ASSERT_TRUE(fs::is_directory(sRoot)) << "no built content at " << sRoot; }

    // Reads only the top level of the folder, not subfolders; each file's whole contents is kept,
    // keyed by its bare file name.
    static Group fReadFolder(const fs::path& dir) {
        Group g;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            g.files[e.path().filename().string()] = s.str();
        }
        return g;
    }

    // Returns false only when the file does not open as a zip. allEncrypted ends true only if
    // every entry has flag bit 0, and stays true for an archive with no entries. An entry
    // fReadEntry rejects is left out of the files; a failure to read entry info stops the walk.
    static bool fReadArchive(const fs::path& path, Group& g, bool& allEncrypted) {
        unzFile zip = unzOpen(path.string().c_str());
        if (!zip) return false;
        g.archive = true;
        allEncrypted = true;
        for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
            unz_file_info info;
            char name[512];
            if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) break;
            allEncrypted = allEncrypted && (info.flag & 1);
            std::string bytes;
            if (fReadEntry(zip, info, bytes)) g.files[name] = bytes;
        }
        unzClose(zip);
        return true;
    }

    // A folder is read as a folder, a regular file as a zip; a name that is neither still joins
    // the order list but gets no group, so fFind skips it and tests see it as unmounted. Mounting
    // the same name twice replaces the group and lists the name twice.
    static void fMount(const std::string& name) {
        const fs::path p = sRoot / name;
        if (fs::is_directory(p)) {
            sGroups[name] = fReadFolder(p);
        } else if (fs::is_regular_file(p)) {
            Group g;
            bool encrypted = false;
            if (fReadArchive(p, g, encrypted)) {
                sGroups[name] = g;
                if (!encrypted) sPlainArchives.insert(name);
            }
        }
        sMountOrder.push_back(name);
    }

    // The repository's lookup: "group file" searches that group only when
    // it is mounted; a plain name the resource root, then every group.
    static const std::string* fFind(const std::string& name) {
        // For example "data/share/main/other store.xml" splits at its first blank into the group
        // "data/share/main/other" and the file "store.xml".
        const auto blank = name.find(' ');
        if (blank != std::string::npos) {
            // A name with a second blank matches nothing, since group keys come from paths that
            // hold no blank.
            if (name.find(' ', blank + 1) != std::string::npos) return nullptr;
            auto g = sGroups.find(name.substr(0, blank));
            if (g == sGroups.end()) return nullptr;
            auto f = g->second.files.find(name.substr(blank + 1));
            return f == g->second.files.end() ? nullptr : &f->second;
        }
        // Plain names look at the resource root first, then at each group in mount order, the
        // first hit winning.
        if (auto f = sMain.files.find(name); f != sMain.files.end()) return &f->second;
        for (const std::string& m : sMountOrder) {
            auto g = sGroups.find(m);
            if (g == sGroups.end()) continue;
            if (auto f = g->second.files.find(name); f != g->second.files.end()) return &f->second;
        }
        return nullptr;
    }

    static bool fParse(const std::string& name, pugi::xml_document& doc) {
        const std::string* bytes = fFind(name);
        return bytes && doc.load_buffer(bytes->data(), bytes->size());
    }

    // Every XML document of every mounted list, by its resource name.
    static std::map<std::string, const std::string*> fAllXml() {
        // Keys use the same "group file" form as fFind, so a key can be passed back to it; the
        // pointers refer into the static groups and stay valid while they are not remounted.
        std::map<std::string, const std::string*> all;
        for (const auto& [n, bytes] : sMain.files)
            if (n.ends_with(".xml")) all[n] = &bytes;
        for (const auto& [g, group] : sGroups)
            for (const auto& [n, bytes] : group.files)
                if (n.ends_with(".xml")) all[g + " " + n] = &bytes;
        return all;
    }

    static fs::path sRoot;
    static Group sMain;
    static std::map<std::string, Group> sGroups;
    static std::vector<std::string> sMountOrder;
    static std::set<std::string> sPlainArchives;
};

fs::path BuiltContent::sRoot;
Group BuiltContent::sMain;
std::map<std::string, Group> BuiltContent::sGroups;
std::vector<std::string> BuiltContent::sMountOrder;
std::set<std::string> BuiltContent::sPlainArchives;

void fCollectNames(pugi::xml_node node, std::vector<std::string>& out) {
    // Matches a plain path, or a group path followed by a blank and a file name without a slash,
    // ending in .png, .ogg or .xml; "data/share/font clue.xml" matches, "clue.txt" does not.
    static const std::regex name(R"(^[A-Za-z0-9_./-]+( [A-Za-z0-9_.-]+)?\.(png|ogg|xml)$)");
    // Attribute values and the element's own text are tested whole; other text, such as comments,
    // is not.
    for (pugi::xml_attribute a : node.attributes())
        if (std::regex_match(a.value(), name)) out.push_back(a.value());
    for (pugi::xml_node c : node.children()) {
        if (c.type() == pugi::node_pcdata) {
            if (std::regex_match(c.value(), name)) out.push_back(c.value());
        } else if (c.type() == pugi::node_element) {
            fCollectNames(c, out);
        }
    }
}

int fPngWidth(const std::string& bytes) {
    // Bytes 1 to 3 of a PNG signature read "PNG"; 24 bytes reach past the IHDR chunk's width and
    // height. Returns -1 when the bytes are too short or carry no signature.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // The IHDR width is a big-endian 32-bit value at offset 16.
    return (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
}

int fPngHeight(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // The height follows the width at offset 20; unlike fPngWidth only the length is checked.
    return bytes.size() < 24 ? -1 : (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
}

}  // namespace

// Each archive must exist, open as a zip, hold entries, be wholly encrypted and keep every entry
// at its top level with no slash in its name.
TEST_F(BuiltContent, ArchivesAreFlatAndEncryptedWithThePassword) {
    for (const char* a : kArchives) {
        ASSERT_TRUE(fs::is_regular_file(sRoot / a)) << a;
        ASSERT_TRUE(sGroups.count(a)) << a << " is no zip archive";
        EXPECT_FALSE(sGroups[a].files.empty()) << a;
        EXPECT_FALSE(sPlainArchives.count(a)) << a << " holds unencrypted entries";
        for (const auto& [n, bytes] : sGroups[a].files) EXPECT_EQ(n.find('/'), std::string::npos) << a << ": " << n;
    }
}

TEST_F(BuiltContent, EveryXmlParsesAndEveryNamedResourceExists) {
    // The count floor catches a build that mounted almost nothing, which would otherwise pass the
    // loop vacuously.
    const auto all = fAllXml();
    EXPECT_GT(all.size(), 10u);
    for (const auto& [name, bytes] : all) {
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer(bytes->data(), bytes->size());
        EXPECT_TRUE(r) << name << ": " << r.description();
        std::vector<std::string> named;
        fCollectNames(doc, named);
        for (const std::string& n : named) {
            const auto blank = n.find(' ');
            // The loading screen's splashes are plain paths inside Resources.
            if (blank == std::string::npos && fs::is_regular_file(sRoot / n)) continue;
            // A grouped name must point at a mounted group; checked separately so the message says
            // whether the group or the file is missing.
            if (blank != std::string::npos) {
                EXPECT_TRUE(sGroups.count(n.substr(0, blank))) << name << " names an unmounted list: " << n;
            }
            EXPECT_NE(fFind(n), nullptr) << name << " names a missing resource: " << n;
        }
    }
}

// Each entry needs a non-empty value naming a path under Resources; a blank would split the name
// in fFind and make the group unreachable.
TEST_F(BuiltContent, ResourceListNamesExistingFolders) {
    pugi::xml_document doc;
    ASSERT_TRUE(fParse("data/share/main/other resource_list.xml", doc));
    int count = 0;
    for (pugi::xml_node n : doc.document_element().children()) {
        const std::string v = n.attribute("value").value();
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v.find(' '), std::string::npos) << v;
        EXPECT_TRUE(fs::exists(sRoot / v)) << v;
        ++count;
    }
    EXPECT_GT(count, 0);
}

// In the edition with the in-app store every offer is sold through it: an
// offer without a listed product would show a buy button that buys nothing.
TEST_F(BuiltContent, EveryShopOfferHasAnInAppProduct) {
    pugi::xml_document store, products;
    ASSERT_TRUE(fParse("data/share/main/other store.xml", store));
    ASSERT_TRUE(fParse("data/share/main/other inapp.xml", products));
    // The product ids from inapp.xml; every store item's InAppKey must be one of them, and an
    // empty key fails on its own.
    std::set<std::string> ids;
    for (pugi::xml_node product : products.document_element().children("product"))
        ids.insert(product.attribute("product_id").value());
    int count = 0;
    for (pugi::xml_node item : store.document_element().children("item")) {
        const std::string key = item.attribute("InAppKey").value();
        EXPECT_FALSE(key.empty()) << item.attribute("name").value();
        EXPECT_TRUE(ids.count(key)) << key;
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST_F(BuiltContent, SoundListHoldsEverySoundTheGamePlays) {
    pugi::xml_document doc;
    ASSERT_TRUE(fParse("data/share/main/other sound.xml", doc));
    // Sound names collected per group name, so the game's constants can be checked against the
    // right group afterwards.
    std::map<std::string, std::set<std::string>> groups;
    for (pugi::xml_node g : doc.child("sound").children()) {
        for (pugi::xml_node s : g.children()) {
            groups[g.attribute("name").value()].insert(s.attribute("name").value());
            const std::string* ogg = fFind(s.attribute("path").value());
            ASSERT_NE(ogg, nullptr) << s.attribute("path").value();
            // An Ogg file starts with the capture pattern "OggS", so any other data under a
            // sound's path fails.
            EXPECT_EQ(ogg->substr(0, 4), "OggS") << s.attribute("path").value();
        }
    }
    EXPECT_GE(groups[game::GG_SOUND_GROUP::kMUSIC].size(), 1u);
    // Every sound the game plays must be listed in the sounds group, not merely somewhere in the
    // file.
    for (const char* name : game::GG_SOUND::kALL)
        EXPECT_TRUE(groups[game::GG_SOUND_GROUP::kSOUNDS].count(name)) << name;
}

// Every trophy of every edition is one the game feeds, so each can be won,
// and the set "tr_all_trophy" waits for on this platform is all there.
TEST_F(BuiltContent, EveryTrophyIsOneTheGameFeeds) {
    namespace GG_TROPHY = game::GG_TROPHY;
    pugi::xml_document packs, editions;
    ASSERT_TRUE(fParse("data/share/main/other packs_description.xml", packs));
    ASSERT_TRUE(fParse("data/share/main/other editions.xml", editions));
    // fed is every trophy name the game can raise; needed is what the platform set requires. Both
    // gain one pack trophy per pack ordinal, so adding a pack adds its trophy to both.
    std::set<std::string> fed(std::begin(GG_TROPHY::kALL), std::end(GG_TROPHY::kALL));
    std::set<std::string> needed(std::begin(GG_TROPHY::kPC_SET), std::end(GG_TROPHY::kPC_SET));
    const auto packList = packs.document_element().children("pack");
    const auto packCount = static_cast<size_t>(std::distance(packList.begin(), packList.end()));
    ASSERT_GT(packCount, 0u);
    for (size_t ordinal = 0; ordinal < packCount; ++ordinal) {
        fed.insert(GG_TROPHY::fPack(ordinal));
        needed.insert(GG_TROPHY::fPack(ordinal));
    }
    std::set<std::string> files;
    // Editions may share a trophy file; the set reads each file once.
    for (pugi::xml_node edition : editions.document_element().children("edition"))
        files.insert(edition.child("trophies").attribute("file").value());
    for (const std::string& file : files) {
        pugi::xml_document trophies;
        ASSERT_TRUE(fParse(file, trophies)) << file;
        std::set<std::string> names;
        for (pugi::xml_node trophy : trophies.document_element().children("trophy")) {
            const std::string name = trophy.attribute("name").value();
            names.insert(name);
            EXPECT_TRUE(fed.count(name)) << file << ": the game feeds no value " << name;
            // The trophy's name must equal its condition's name, since the game feeds values by
            // that name.
            EXPECT_EQ(name, trophy.child("condition").attribute("name").value()) << file;
        }
        for (const std::string& name : needed) EXPECT_TRUE(names.count(name)) << file << " has no " << name;
        EXPECT_TRUE(names.count(GG_TROPHY::kALL_TROPHIES)) << file;
    }
}

// The mistakes a picture allows are the player's item "errors": every
// edition's template player starts with some, each shop offer raises it (in
// file order, as the shop offers the first one above the count), and the
// error panel has a place for every mistake the largest allows.
TEST_F(BuiltContent, TheMistakeLimitTheShopAndTheErrorPanelAgree) {
    pugi::xml_document ambient, editions;
    ASSERT_TRUE(fParse("data/share/main/GameProcess ambient.xml", ambient));
    ASSERT_TRUE(fParse("data/share/main/other editions.xml", editions));
    int columns = 0, rows = 0;
    // The grid is "columns rows"; for "5 2" the panel has 10 places.
    const char* grid = ambient.document_element().child("error_panel").attribute("grid").value();
    ASSERT_EQ(std::sscanf(grid, "%d %d", &columns, &rows), 2) << grid;
    const int places = columns * rows;
    for (pugi::xml_node edition : editions.document_element().children("edition")) {
        const std::string type = edition.attribute("type").value();
        pugi::xml_document player, store;
        ASSERT_TRUE(fParse(edition.child("player").attribute("file").value(), player)) << type;
        ASSERT_TRUE(fParse(edition.child("store").attribute("file").value(), store)) << type;
        const pugi::xml_node item =
            player.document_element().child("playeritems").find_child_by_attribute("item", "name", "errors");
        ASSERT_TRUE(item) << type << ": the template player has no item \"errors\"";
        // The template's starting mistakes must be at least one and fit the panel.
        int limit = item.attribute("count").as_int();
        EXPECT_GT(limit, 0) << type;
        EXPECT_LE(limit, places) << type << ": more mistakes than the error panel has places";
        // Offers are checked in file order against the running limit: starting at 3, offers of 5
        // then 8 pass, while 5 then 4 fails on the 4, which would raise nothing.
        for (pugi::xml_node offer : store.document_element().children("item")) {
            if (std::string(offer.attribute("name").value()) != "errors") continue;
            const int raised = offer.attribute("value").as_int();
            EXPECT_GT(raised, limit) << type << ": an offer of " << raised << " mistakes raises nothing";
            EXPECT_LE(raised, places) << type << ": an offer of " << raised << " mistakes outgrows the panel";
            // Carries the largest count so far into the next offer's check.
            limit = std::max(limit, raised);
        }
    }
}

TEST_F(BuiltContent, FontsMatchTheirPagesAndHoldTheFallbackGlyph) {
    pugi::xml_document list;
    ASSERT_TRUE(fParse("data/share/font fonts.xml", list));
    std::set<std::string> names;
    // Each font's page image and descriptor are found through fFind, so both must be mounted.
    for (pugi::xml_node f : list.child("fonts").children()) {
        names.insert(f.attribute("name").value());
        pugi::xml_document font;
        ASSERT_TRUE(fParse(f.attribute("xml").value(), font)) << f.attribute("xml").value();
        const std::string* page = fFind(f.attribute("texture").value());
        ASSERT_NE(page, nullptr) << f.attribute("texture").value();
        // Glyph rectangles are computed against the page image's own size.
        const pugi::xml_node common = font.child("font").child("common");
        EXPECT_EQ(common.attribute("scaleW").as_int(), fPngWidth(*page));
        EXPECT_EQ(common.attribute("scaleH").as_int(), fPngHeight(*page));
        // A font with no line height would stack its lines on top of each other.
        EXPECT_GT(common.attribute("lineHeight").as_int(), 0);
        std::set<unsigned> ids;
        for (pugi::xml_node c : font.child("font").child("chars").children("char"))
            ids.insert(c.attribute("id").as_uint());
        // These are the code points of space, the digits 0 and 9, the question mark and the
        // vertical bar.
        for (unsigned id : {32u, 48u, 57u, 63u, 124u})
            EXPECT_TRUE(ids.count(id)) << f.attribute("name").value() << " " << id;
    }
    // The three fonts by these names must all be present in the list.
    for (const char* name : {"clue", "body", "title"}) EXPECT_TRUE(names.count(name)) << name;
}

TEST_F(BuiltContent, StringTableAndCursor) {
    pugi::xml_document doc;
    ASSERT_TRUE(fParse("strings.xml", doc));
    std::map<std::string, std::string> texts;
    // The string table is a spreadsheet stored as XML: each Row's first cell holds the key and its
    // second the text. emplace keeps the first of two rows with the same key.
    for (pugi::xml_node row : doc.child("Workbook").child("Worksheet").child("Table").children("Row")) {
        pugi::xml_node key = row.first_child(), text = key.next_sibling();
        texts.emplace(key.first_child().text().get(), text.first_child().text().get());
    }
    for (const char* key : {"window_title", "m_notification_health", "label_change_player",
                            "label_hello_player_with_name", "label_hello_player", "loading"})
        EXPECT_FALSE(texts[key].empty()) << key;
    // The greeting with a name needs a %s for the name to go in.
    EXPECT_NE(texts["label_hello_player_with_name"].find("%s"), std::string::npos);

    pugi::xml_document packs;
    ASSERT_TRUE(fParse("data/share/main/other packs_description.xml", packs));
    // Each pack's key must resolve to text, or the pack shows up unnamed.
    for (pugi::xml_node p : packs.document_element().children())
        EXPECT_FALSE(texts[p.attribute("key").value()].empty()) << p.attribute("key").value();

    pugi::xml_document cursor;
    ASSERT_TRUE(fParse("data/share/main/other gCursor.xml", cursor));
    EXPECT_GT(fPngWidth(*fFind(cursor.document_element().child_value("file"))), 0);
}

TEST_F(BuiltContent, PacksHoldTwelvePlayableLevelsEach) {
    pugi::xml_document packs;
    ASSERT_TRUE(fParse("data/share/main/other packs_description.xml", packs));
    unsigned expectedId = 0;
    // The design cell of board.conf, the smallest a board may take.
    int designCell = 0;
    // Read from the source tree, not the build, since board.conf is not part of the built content.
    std::ifstream conf(std::string(NONOGRAM_SOURCE_DIR) + "/content/board.conf");
    for (std::string line; std::getline(conf, line);)
        if (line.rfind("elSize", 0) == 0) std::istringstream(line.substr(line.find('=') + 1)) >> designCell;
    ASSERT_GT(designCell, 0);
    for (pugi::xml_node p : packs.document_element().children()) {
        // Pack ids must run without gaps from 0 in file order; expectedId ends as the pack count.
        EXPECT_EQ(p.attribute("id").as_uint(), expectedId++) << "pack ids run 0, 1, 2, ...";
        for (const char* a : {"key", "stars2pass", "price", "path"}) EXPECT_TRUE(p.attribute(a)) << a;
        const std::string path = p.attribute("path").value();
        ASSERT_TRUE(sGroups.count(path)) << path << " is not mounted";
        int levels = 0;
        // Every file of the pack's group is taken as a level, so a stray file there fails to
        // parse.
        for (const auto& [file, bytes] : sGroups[path].files) {
            pugi::xml_document level;
            ASSERT_TRUE(level.load_buffer(bytes.data(), bytes.size())) << path << " " << file;
            const pugi::xml_node s = level.document_element().child("settings");
            int w = 0, h = 0;
            std::istringstream(s.attribute("grid").value()) >> w >> h;
            // Boards range from 5 to 20 cells on each side.
            EXPECT_TRUE(w >= 5 && w <= 20 && h >= 5 && h <= 20) << file << " " << w << "x" << h;
            int cells = 0, full = 0;
            for (pugi::xml_node c : level.document_element().child("gElements").children()) {
                ++cells;
                const int t = c.attribute("type").as_int();
                EXPECT_TRUE(t == 100 || t == 101 || t == 103) << file;
                // Type 100 counts as a filled cell, the same rule the clue test applies.
                full += t == 100;
            }
            EXPECT_EQ(cells, w * h) << file;
            // There cannot be more bonuses than filled cells.
            EXPECT_LE(s.attribute("bonuses").as_int(), full) << file;
            // Each board takes the largest cells that fit beside its clue
            // strips: a 20 x 20 board keeps the readable design cell, smaller
            // boards grow to fill the play area, none reaches the controls.
            int cell = 0;
            std::istringstream(s.attribute("elSize").value()) >> cell;
            EXPECT_GE(cell, designCell) << file;
            // A 20 x 20 board with 20-pixel cells just reaches 400; a 10 x 10 board needs cells of
            // at least 40.
            EXPECT_GE(cell * std::max(w, h), 400) << file << ": the board fills its area";
            float x = 0, y = 0;
            std::istringstream(s.attribute("position").value()) >> x >> y;
            // position is the board's centre, so half the board plus 12 gives the right edge: at x
            // 500, cell 30, width 15 that is 500 + 225 + 12 = 737, within 890.
            EXPECT_LE(x + cell * w * 0.5f + 12, 890.0f) << file << ": clear of the tool switch";
            EXPECT_LE(y + cell * h * 0.5f + 12, 768.0f) << file;
            ++levels;
        }
        EXPECT_GE(levels, 12) << path;
    }
    EXPECT_GE(expectedId, 4u);
}

TEST_F(BuiltContent, TextFontsDrawEveryCharacterOfTheStringTable) {
    pugi::xml_document strings;
    ASSERT_TRUE(fParse("strings.xml", strings));
    std::set<unsigned> used;
    for (pugi::xml_node row : strings.child("Workbook").child("Worksheet").child("Table").children("Row")) {
        const std::string text = row.first_child().next_sibling().first_child().text().get();
        // UTF-8 to code points.
        for (size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            // The lead byte gives the count of continuation bytes: below 0x80 none, then one, two
            // or three.
            const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
            // The lead byte keeps only its payload bits: for two-byte "é", C3 A9, 0xC3 & 0x1F is
            // 3, and (3 << 6) | 0x29 gives 0xE9.
            unsigned code = extra == 0 ? c : c & (0x3F >> extra);
            // The bound on i + k stops at the string's end when a sequence is cut short.
            for (int k = 1; k <= extra && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
            // A line break starts a new line; it is no glyph.
            if (code != '\n') used.insert(code);
            i += extra + 1;
        }
    }
    ASSERT_FALSE(used.empty());
    pugi::xml_document list;
    ASSERT_TRUE(fParse("data/share/font fonts.xml", list));
    for (pugi::xml_node f : list.child("fonts").children()) {
        // The clue font only has to draw numbers, so it is not held to the whole table.
        if (std::string(f.attribute("name").value()) == "clue") continue;  // digits only
        pugi::xml_document font;
        ASSERT_TRUE(fParse(f.attribute("xml").value(), font));
        std::set<unsigned> ids;
        for (pugi::xml_node c : font.child("font").child("chars").children("char"))
            ids.insert(c.attribute("id").as_uint());
        for (unsigned code : used)
            EXPECT_TRUE(ids.count(code)) << f.attribute("name").value() << " lacks U+" << std::hex << code;
    }
}

TEST_F(BuiltContent, CellImagesMatchTheSharedCellSize) {
    // The board design every level shares.
    std::ifstream conf(std::string(NONOGRAM_SOURCE_DIR) + "/content/board.conf");
    ASSERT_TRUE(conf);
    std::map<std::string, std::string> v;
    // Each line drops anything after ';', then splits at '=' with the key's trailing and the
    // value's leading blanks trimmed; lines without '=' are skipped.
    for (std::string line; std::getline(conf, line);) {
        line = line.substr(0, line.find(';'));
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        key.erase(key.find_last_not_of(' ') + 1);
        value.erase(0, value.find_first_not_of(' '));
        v[key] = value;
    }
    int cell = 0, block = 0, shift = 0;
    std::istringstream(v["elSize"]) >> cell;
    std::istringstream(v["block"]) >> block;
    std::istringstream(v["shiftBlock"]) >> shift;
    ASSERT_GT(cell, 0);

    const std::string board = "data/share/main/GameProcess ";
    // Single cells and frame strips of cells.
    for (const char* name : {"cell_fill.png", "cell_cross.png", "cell_shine.png", "cell_locked.png", "selection.png",
                             "selection_yes.png", "selection_no.png"}) {
        const std::string* png = fFind(board + name);
        ASSERT_NE(png, nullptr) << name;
        // These images are one cell high, and as wide as one cell or a strip of frames, each a
        // cell wide.
        EXPECT_EQ(fPngHeight(*png), cell) << name;
        EXPECT_EQ(fPngWidth(*png) % cell, 0) << name;
    }
    // The tiles cover a block and the margin round it, drawn at the design
    // cell or a whole multiple of it (levels stretch them to their cells).
    for (const char* key : {"tile", "tile_fives"}) {
        const std::string* tile = fFind(v[key]);
        ASSERT_NE(tile, nullptr) << key;
        // With block 5, cell 30 and shiftBlock 4 one tile side is 5 * 30 - 8 = 142 pixels, so a
        // tile 284 wide passes as twice the design size.
        const int side = block * cell - 2 * shift;
        EXPECT_EQ(fPngWidth(*tile) % side, 0) << key;
        // Tiles must be square.
        EXPECT_EQ(fPngHeight(*tile), fPngWidth(*tile)) << key;
    }
}

// Every clue number of every level stands apart from its neighbours, by the
// clue font's glyph boxes: along its strip (numbers "interval" apart) and
// across to the next line (a cell apart), so "10 11" never reads as "1011".
TEST_F(BuiltContent, EveryClueNumberStandsApartFromItsNeighbours) {
    // The minimum gap in pixels between the ink of two neighbouring numbers.
    constexpr float kGap = 3.0f;
    pugi::xml_document numbers, font;
    ASSERT_TRUE(fParse("data/share/main/GameProcess numbers.xml", numbers));
    ASSERT_TRUE(fParse("data/share/font clue.xml", font));
    const float alongRow = numbers.first_child().child("numbersLeft").attribute("interval").as_float();
    const float alongColumn = numbers.first_child().child("numbersUp").attribute("interval").as_float();
    std::map<unsigned, pugi::xml_node> glyphs;
    for (pugi::xml_node c : font.child("font").child("chars").children("char")) glyphs[c.attribute("id").as_uint()] = c;
    float height = 0;
    for (char d = '0'; d <= '9'; ++d) {
        ASSERT_TRUE(glyphs.count(d)) << d;
        // The tallest digit decides whether stacked numbers collide.
        height = std::max(height, glyphs[d].attribute("height").as_float());
    }
    // Ink from left to right of a number drawn centred on 0.
    auto span = [&](int value) {
        const std::string text = std::to_string(value);
        float width = 0;
        for (char d : text) width += glyphs[d].attribute("xadvance").as_float();
        // The pen starts at minus half the summed advances, so the number is centred on 0; left
        // and right then track each glyph's offset and ink width. For a single digit with advance
        // 10, offset 1 and width 8 the span is -4 to 4.
        float pen = -width / 2, left = 1e9f, right = -1e9f;
        for (char d : text) {
            const float x = pen + glyphs[d].attribute("xoffset").as_float();
            left = std::min(left, x);
            right = std::max(right, x + glyphs[d].attribute("width").as_float());
            pen += glyphs[d].attribute("xadvance").as_float();
        }
        return std::pair{left, right};
    };
    EXPECT_LE(height + kGap, alongColumn) << "a column's numbers stand one above the other";
    for (const auto& [path, group] : sGroups) {
        // Only groups under the levels path are boards; the other mounted groups are skipped.
        if (path.find("data/share/levels/") != 0) continue;
        for (const auto& [file, bytes] : group.files) {
            pugi::xml_document level;
            ASSERT_TRUE(level.load_buffer(bytes.data(), bytes.size())) << file;
            const pugi::xml_node s = level.document_element().child("settings");
            int w = 0, h = 0;
            float cell = 0;
            std::istringstream(s.attribute("grid").value()) >> w >> h;
            std::istringstream(s.attribute("elSize").value()) >> cell;
            std::vector<bool> full;
            for (pugi::xml_node c : level.document_element().child("gElements").children())
                full.push_back(c.attribute("type").as_int() == 100);
            ASSERT_EQ(full.size(), size_t(w) * h) << file;
            // Runs of filled cells from first, moving step cells count times; the extra pass at i
            // == count closes a run that reaches the edge. Filled flags 1 1 0 1 give clues 2 and
            // 1, and an empty line gives a single 0, the clue drawn for it.
            auto clues = [&](int first, int step, int count) {
                std::vector<int> out;
                int run = 0;
                for (int i = 0; i <= count; ++i) {
                    if (i < count && full[first + i * step]) {
                        ++run;
                    } else if (run) {
                        out.push_back(run);
                        run = 0;
                    }
                }
                if (out.empty()) out.push_back(0);
                return out;
            };
            // Neighbouring rows' clues are a cell apart vertically, so a digit plus the gap must
            // fit in one cell.
            EXPECT_LE(height + kGap, cell) << file << ": rows of clues stand one above the other";
            const std::string where = path + " " + file;
            // Row clues side by side along their strip.
            for (int r = 0; r < h; ++r) {
                const std::vector<int> row = clues(r * w, 1, w);
                for (size_t k = 1; k < row.size(); ++k)
                    EXPECT_LE(span(row[k - 1]).second + kGap, alongRow + span(row[k]).first)
                        << where << " row " << r << ": " << row[k - 1] << " and " << row[k];
            }
            // Column clues side by side across columns, counted from the board.
            std::vector<int> previous;
            for (int c = 0; c < w; ++c) {
                const std::vector<int> column = clues(c, w, h);
                // Column clues are compared in pairs counted from the board side, the last of each
                // column first: previous 3 1 against column 2 compares 1 with 2. The first column
                // has no neighbour, which the c > 0 test skips.
                for (size_t k = 1; c > 0 && k <= std::min(previous.size(), column.size()); ++k) {
                    const int a = previous[previous.size() - k], b = column[column.size() - k];
                    // Neighbouring columns are one cell apart horizontally, so that spacing stands
                    // in for the interval.
                    EXPECT_LE(span(a).second + kGap, cell + span(b).first)
                        << where << " columns " << c - 1 << " and " << c << ": " << a << " and " << b;
                }
                previous = column;
            }
        }
    }
}
