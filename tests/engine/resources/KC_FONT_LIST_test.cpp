/*
 * Tests for the font list and font descriptions against a repository that reads files written
 * under Resources/data. The fixture publishes a render on a recording device as kcRENDER, plugs
 * the fake texture converters below into KS_RESOURCE_CONVERTERS, writes the files, then loads the
 * "data" repository. Each test reads font lists through KC_FONT_LIST and checks fonts, repository
 * use counts and the damaged-file report. TearDown undoes the setup in reverse, deleting the fonts
 * while the repository and render are still published.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/platform/KC_FILESYSTEM.h"
#include "engine/render/KC_RENDER.h"
#include "engine/render/KC_TEXTURE.h"
#include "engine/resources/KC_FONT.h"
#include "engine/resources/KC_FONT_DESC.h"
#include "engine/resources/KC_FONT_LIST.h"
#include "engine/resources/KC_REPOSITORY.h"
#include "engine/resources/KC_RESOURCE.h"
#include "engine/resources/KS_RESOURCE_CONVERTERS.h"
#include "host/recording/RecordingDevice.h"
#include "support/TestEnvironment.h"

using namespace KEL;

namespace {

// A glyph description with a line height of 20 and exactly one glyph, so a font built from it
// counts one glyph.
constexpr const char* kGLYPHS = R"(<font><common lineHeight="20"/><pages><page id="0" file="p.png"/></pages>
  <chars count="1"><char id="65" x="0" y="0" width="10" height="12" xoffset="0" yoffset="0" xadvance="11"/></chars></font>)";

// Image files are texts "W H"; the fake decoder makes a blank texture that size.
KC_TEXTURE* fDecode(const uint8_t* bytes, uint32_t size) {
    // The bytes are not zero-terminated, so they are copied into a string before atoi reads them.
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const int w = std::atoi(text.c_str());
    const size_t blank = text.find(' ');
    // For "128 64", w is 128 and the text after the blank gives h 64; for "not a picture" both
    // atoi calls give 0.
    const int h = blank == std::string::npos ? 0 : std::atoi(text.c_str() + blank + 1);
    KC_RENDER* render = KC_RENDER::fCurrent();
    // Any size that is not positive, such as the 0 by 0 of "not a picture", yields the render's
    // default texture instead of a new one.
    if (w <= 0 || h <= 0) return render->fGetDefaultTexture();
    return render->fCreateTexture(w, h);
}
// Release and default lookups go to the same current render that fDecode creates textures on.
int32_t fRelease(KC_TEXTURE* texture) { return KC_RENDER::fCurrent()->fReleaseTexture(texture); }
KC_TEXTURE* fDefault() { return KC_RENDER::fCurrent()->fGetDefaultTexture(); }

class FontListTest : public ::testing::Test {
protected:
    void SetUp() override {
        KC_FILESYSTEM::fGetInstance();
        auto* device = new host::RecordingDevice;
        mRender.fSetDevice(device);
        // The render must report 1 from fInit before anything loads textures through it.
        ASSERT_EQ(mRender.fInit(nullptr, 0.1f, 0.0f), 1);
        // kcREPOSITORY is published the same way below, and TearDown clears both.
        kcRENDER = &mRender;
        KS_RESOURCE_CONVERTERS& services = KS_RESOURCE_CONVERTERS::fGet();
        services.fLoadTexture = &fDecode;
        services.fReleaseTexture = &fRelease;
        services.fDefaultTexture = &fDefault;
        mRepository = new KC_REPOSITORY();
        kcREPOSITORY = mRepository;
        fWrite("big.xml", kGLYPHS);
        fWrite("small.xml", kGLYPHS);
        fWrite("page.png", "128 64");
        // "big" is listed twice, "noxml" has no xml attribute, "lost" names a missing description
        // and "blank" a missing page, which together give three fonts.
        fWrite("fonts.xml", R"(<fonts>
            <font name="big" texture="page.png" xml="big.xml"/>
            <font name="big" texture="page.png" xml="small.xml"/>
            <font name="noxml" texture="page.png"/>
            <font name="lost" texture="page.png" xml="missing.xml"/>
            <font name="blank" texture="missing.png" xml="small.xml"/>
          </fonts>)");
        fWrite("other.xml", "<nofonts/>");
        // The repository is loaded only after every file is written.
        ASSERT_GE(mRepository->fLoad("data"), 1);
    }
    void TearDown() override {
        // Fonts are deleted first, while the repository and render they give their uses back to
        // are still set.
        mList.fDeleteAll();
        kcREPOSITORY = nullptr;
        delete mRepository;
        KS_RESOURCE_CONVERTERS::fGet().fReset();
        kcRENDER = nullptr;
    }
    static void fWrite(const std::string& name, const std::string& bytes) {
        testsupport::TestEnvironment::fWriteFile("Resources/data/" + name, bytes);
    }

    // Members are destroyed in reverse order, so mList goes before mRender.
    KC_RENDER mRender;
    KC_REPOSITORY* mRepository = nullptr;
    KC_FONT_LIST mList;
};

}  // namespace

TEST_F(FontListTest, ReadsListedFontsOnceAndSkipsIncompleteEntries) {
    // A missing file and a document without fonts both read as 0 and add no font.
    EXPECT_EQ(mList.fRead("nothing.xml"), 0);
    EXPECT_EQ(mList.fRead("other.xml"), 0);
    EXPECT_EQ(mList.fRead("fonts.xml"), 1);
    // Only the first "big" is kept and "noxml" is skipped, leaving big, lost and blank.
    EXPECT_EQ(mList.fGetCount(), 3u);
    EXPECT_TRUE(mList.fHas("big"));
    EXPECT_FALSE(mList.fHas("noxml"));
    ASSERT_NE(mList.fGet("big"), nullptr);
    // The page width comes from the 128 by 64 texture that fDecode made for page.png.
    EXPECT_EQ(mList.fGet("big")->fGetPageWidth(), 128.0f);
    EXPECT_EQ(mList.fGet("nope"), nullptr);
    EXPECT_EQ(mRepository->fFindByName("big.xml")->mUses, 0) << "the glyph documents are given back";

    KC_TEXTURE* page = mList.fGet("big")->fGetTexture();
    // "lost" and "blank" are drawn by stand-ins on the same page.
    EXPECT_EQ(mRepository->fFindByName("page.png")->mUses, 3);
    // After the sweep, "big" falls back to the default texture and the page is gone from the
    // repository.
    mList.fUnload();
    EXPECT_EQ(mList.fGet("big")->fGetTexture(), mRender.fGetDefaultTexture())
        << "no font keeps a texture the sweep freed";
    EXPECT_EQ(mRepository->fFindByKey(page), nullptr);
    mList.fDeleteAll();
    EXPECT_EQ(mList.fGetCount(), 0u);
}

// A font that cannot be read, its description or its page, is told and
// drawn by the whole font with the most glyphs, so labels keep their text;
// without a whole font the broken ones stay as they came.
TEST_F(FontListTest, FontsThatCannotBeReadAreDrawnByTheWholeFontWithTheMostGlyphs) {
    fWrite("rich.xml", R"(<font><common lineHeight="24"/><chars>
        <char id="65" x="0" y="0" width="10" height="12" xoffset="0" yoffset="0" xadvance="11"/>
        <char id="66" x="10" y="0" width="10" height="12" xoffset="0" yoffset="0" xadvance="11"/></chars></font>)");
    fWrite("empty.xml", R"(<font><common lineHeight="20"/><chars>
        <char id="65" x="0" y="0" width="-10" height="12" xoffset="0" yoffset="0" xadvance="11"/></chars></font>)");
    fWrite("rich.png", "256 32");
    fWrite("broken.png", "not a picture");
    fWrite("stand.xml", R"(<fonts>
        <font name="lost" texture="page.png" xml="data missing.xml"/>
        <font name="small" texture="page.png" xml="small.xml"/>
        <font name="rich" texture="rich.png" xml="rich.xml"/>
        <font name="unpaged" texture="broken.png" xml="small.xml"/>
        <font name="empty" texture="page.png" xml="empty.xml"/>
        <font name="twin" texture="rich.png" xml="rich.xml"/>
        <font name="gone" texture="data gone.png" xml="data gone.xml"/>
      </fonts>)");
    fWrite("broken.xml", R"(<fonts><font name="alone" texture="broken.png" xml="small.xml"/></fonts>)");
    // Reloading picks up the files this test wrote after SetUp.
    ASSERT_EQ(mRepository->fLoad("data"), 1);
    ASSERT_EQ(mList.fRead("stand.xml"), 1);
    // All seven entries become fonts, the four broken ones included.
    EXPECT_EQ(mList.fGetCount(), 7u);
    for (const char* name : {"lost", "unpaged", "empty", "gone"}) {
        const KC_FONT* font = mList.fGet(name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_EQ(font->fGetGlyphCount(), 2) << name;
        EXPECT_EQ(font->fGetLineHeight(), 24) << name << ": the first of the most glyphs";
        EXPECT_EQ(font->fGetPageWidth(), 256.0f) << name;
        EXPECT_NE(font, mList.fGet("rich")) << name << ": a font of its own, its colour its own";
    }
    EXPECT_EQ(mList.fGet("small")->fGetGlyphCount(), 1) << "a whole font is left as it is";
    const std::vector<std::string> told = {"Resources/data/missing.xml", "Resources/data/broken.png",
                                           "Resources/data/empty.xml", "Resources/data/gone.xml"};
    EXPECT_EQ(mRepository->fTakeDamaged(), told) << "each named once, the glyphless description too";
    EXPECT_EQ(mRepository->fFindByName("rich.png")->mUses, 6);
    EXPECT_EQ(mRepository->fFindByName("page.png")->mUses, 1) << "the glyphless font's page was given back";

    // A widget naming the lost font's files reads the stand-in's; files a
    // whole font reads stay their own.
    pugi::xml_document* description = mRepository->fGetXml("data gone.xml");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description, mRepository->fGetXml("rich.xml"));
    KC_TEXTURE* standInPage = mRepository->fGetTexture("data gone.png");
    EXPECT_EQ(standInPage, mList.fGet("rich")->fGetTexture());
    EXPECT_EQ(mRepository->fPathOf("data gone.png"), "Resources/data/gone.png") << "named as asked";
    pugi::xml_document* small = mRepository->fGetXml("small.xml");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->child("font").child("common").attribute("lineHeight").as_int(), 20);
    KC_TEXTURE* ownPage = mRepository->fGetTexture("page.png");
    EXPECT_EQ(ownPage, mList.fGet("small")->fGetTexture());
    EXPECT_TRUE(mRepository->fTakeDamaged().empty()) << "a stand-in is not told again";
    for (const pugi::xml_document* document : {description, description, small}) mRepository->fReleaseXml(document);
    for (KC_TEXTURE* page : {standInPage, ownPage}) mRepository->fReleaseTexture(page);

    KC_FONT_LIST alone;
    // This list's only entry has a broken page, so it holds no whole font that could stand in for
    // it.
    ASSERT_EQ(alone.fRead("broken.xml"), 1);
    ASSERT_NE(alone.fGet("alone"), nullptr);
    EXPECT_EQ(alone.fGet("alone")->fGetTexture(), mRender.fGetDefaultTexture()) << "no stand-in to be had";
    mList.fUnload();
    // Once the list is unloaded, rich.png has no use left and is unloaded too.
    EXPECT_EQ(mRepository->fFindByName("rich.png")->fIsLoaded(), false) << "every use given back";
}

TEST_F(FontListTest, DescriptionsReadNameColourAndAnchor) {
    ASSERT_EQ(mList.fRead("fonts.xml"), 1);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<w>
        <a fntName="big" fntColor="FF00FF00" fntHotSpot="HS_DR"/>
        <b fntName="unknown" fntColor="80FF0000" fntHotSpot="middle"/>
        <c fntName="big"/>
        <d fntColor="FFFFFFFF"/>
      </w>)"));
    KC_FONT_DESC a;
    EXPECT_TRUE(a.fRead(document.child("w").child("a"), &mList));
    EXPECT_TRUE(a.fIsValid());
    EXPECT_EQ(a.mFont, mList.fGet("big"));
    EXPECT_EQ(a.mColor.fGetARGB(), 0xFF00FF00u);
    // "HS_DR" gives anchor 8, and colours are read as ARGB hex.
    EXPECT_EQ(a.mAnchor, 8);

    KC_FONT_DESC b;
    // An unknown font name makes fRead fail, yet the name, colour and anchor are still read.
    EXPECT_FALSE(b.fRead(document.child("w").child("b"), &mList));
    EXPECT_EQ(b.mName, "unknown") << "what was read is kept";
    EXPECT_EQ(b.mColor.fGetARGB(), 0x80FF0000u);
    EXPECT_EQ(b.mAnchor, 4) << "an unknown anchor name is the middle";

    KC_FONT_DESC c;
    EXPECT_TRUE(c.fRead(document.child("w").child("c"), &mList));
    // With no colour given, the colour is opaque white and the anchor is 0.
    EXPECT_EQ(c.mColor.fGetARGB(), 0xFFFFFFFFu);
    EXPECT_EQ(c.mAnchor, 0);

    KC_FONT_DESC d;
    // A description needs a font name, a real node and a font list; missing any of these, fRead
    // returns false.
    EXPECT_FALSE(d.fRead(document.child("w").child("d"), &mList));
    EXPECT_FALSE(d.fRead(pugi::xml_node(), &mList));
    EXPECT_FALSE(d.fRead(document.child("w").child("a"), nullptr));
}
