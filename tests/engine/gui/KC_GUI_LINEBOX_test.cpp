// The line box driven as the window drives it: clicks give it the keyboard,
// key-downs edit its text through the input's key-to-text conversion.
#include "WidgetFixture.h"

#include "SERVICE/KS_ENGINE_GLOBALS.h"
#include "engine/gui/KC_GUI_LINEBOX.h"

using namespace KEL;

namespace {

constexpr int32_t kSHIFT = 16, kBACKSPACE = 8, kLEFT = 37, kRIGHT = 39, kDELETE = 46;

class LineboxTest : public guitest::WidgetFixture {
protected:
    // A 100 x 30 box at (200, 100): with the default margins its input
    // area is 92 wide, room for 8 characters (one more must fit twice).
    KC_GUI_LINEBOX* fBox() {
        // Id 2. The fixture font advances 10 pixels a character, and the width limits checked
        // below rely on that.
        auto* box = fAdd<KC_GUI_LINEBOX>(2, "box.png", "page.png", "font.xml");
        box->fSetPosition(200, 100, 0);
        // Loading resources builds the box. Text set before this is dropped, while alignment and
        // margins set before it are applied by the build, as later tests show.
        mRoot->fReloadResources();
        // The click gives the box the keyboard, so each test can type at once.
        fClick(200, 100);
        return box;
    }
    int32_t fType(const std::string& keys) {
        int32_t code = 0;
        // Letter keys are reported by their upper-case code, and without Shift they type lower
        // case, so "abc" becomes L"abc". The code returned is the last key's event code.
        for (char c : keys) code = fKey(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return code;
    }
    int32_t fShifted(int32_t key) {
        // Shift is released and a step is run after the key, so the shift state does not carry
        // into later keys.
        mInput->fOnKeyDown(kSHIFT);
        const int32_t code = fKey(key);
        mInput->fOnKeyUp(kSHIFT);
        fStep();
        return code;
    }
};

TEST_F(LineboxTest, TypingStopsAtTheWidthAndAtTheMaximumLength) {
    KC_GUI_LINEBOX* box = fBox();
    EXPECT_TRUE(box->fIsActive());
    // Eight characters take 80 of the 92 pixels. Typing a ninth needs its width twice, 80 + 20 =
    // 100 > 92, so it is refused with code 0; fSetText below still accepts nine.
    EXPECT_EQ(fType("abcdefgh"), KS_GUI_EVENT::kVALUE_CHANGED);
    EXPECT_EQ(box->fGetText(), L"abcdefgh");
    EXPECT_EQ(fType("i"), 0) << "the area is full";
    EXPECT_EQ(box->fGetText(), L"abcdefgh");

    box->fClear();
    // A limit of three stops typing at "xyz" although the area has room. Setting the limit to zero
    // means no limit at all.
    box->fSetMaxChars(3);
    fType("xyz");
    EXPECT_EQ(fType("w"), 0);
    EXPECT_EQ(box->fGetText(), L"xyz");
    box->fSetMaxChars(0);
    EXPECT_EQ(box->fGetMaxChars(), KC_GUI_LINEBOX::kNO_LIMIT);
    EXPECT_EQ(fType("w"), KS_GUI_EVENT::kVALUE_CHANGED);
}

TEST_F(LineboxTest, RefusedCharactersAndKeysWithoutTextInsertNothing) {
    KC_GUI_LINEBOX* box = fBox();
    box->fSetRefused(L" \\*/");
    // Each of these keys would type one of the refused characters, and none of them reaches the
    // text.
    EXPECT_EQ(fKey(0x6A), 0) << "the keypad's *";
    EXPECT_EQ(fKey(0xDC), 0) << "backslash";
    EXPECT_EQ(fKey(0x6F), 0) << "the keypad's /";
    EXPECT_EQ(fKey(' '), 0);
    // Keys that yield no text, F5 and a mouse button code among them, return 0.
    for (int32_t key : {9, 13, 27, 0x74 /* F5 */, 2 /* right button */}) EXPECT_EQ(fKey(key), 0) << key;
    EXPECT_FALSE(box->fIsAllowed(L'\x01')) << "control characters are never text";
    EXPECT_TRUE(box->fGetText().empty());
    // Shift makes the first letter "A". The B pressed below without Shift gives "b".
    EXPECT_EQ(fShifted('A'), KS_GUI_EVENT::kVALUE_CHANGED);

    // A text key and a key without text in the same step: one character.
    fPress('B');
    fPress(0x74);
    fStep();
    EXPECT_EQ(box->fGetText(), L"Ab");
}

// Text as the desktop's layout types it: with the key that typed it, or on
// its own (a composed letter). Every letter the font draws goes in; control
// characters, refused ones and letters without a glyph do not.
TEST_F(LineboxTest, TypedLettersOfTheFontGoInAndControlsDoNot) {
    // Adds glyphs to the fixture font for four accented letters and two control codes. The control
    // codes are then refused for being controls, not for lacking a glyph.
    std::string xml = fFontXml();
    std::string extra;
    for (int code : {0xE9, 0xEB, 0x141, 0x17A, 0x7F, 0x85})
        extra += "<char id=\"" + std::to_string(code) +
                 "\" x=\"0\" y=\"0\" width=\"8\" height=\"16\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/>";
    xml.insert(xml.find("</chars>"), extra);
    fWrite("latin.xml", xml);
    fMount();
    auto* box = fAdd<KC_GUI_LINEBOX>(2, "box.png", "page.png", "latin.xml");
    box->fSetPosition(200, 100, 0);
    mRoot->fReloadResources();
    fClick(200, 100);
    box->fSetRefused(L" \\*/");

    auto typed = [&](int32_t key, wchar_t text) {
        // A key-down carrying the text the layout produced. The event the root's fMouseDown hands
        // back is reduced to its code.
        mInput->fOnKeyDown(key, text);
        const int32_t code = fCode(mRoot->fMouseDown());
        fRelease(key);
        fStep();
        return code;
    };
    auto composed = [&](wchar_t text) {
        // A character that arrives with no key-down, as a composed letter does.
        mInput->fOnChar(text);
        const int32_t code = fCode(mRoot->fMouseDown());
        fStep();
        return code;
    };
    EXPECT_EQ(typed('Z', L'Z'), KS_GUI_EVENT::kVALUE_CHANGED);
    EXPECT_EQ(typed('O', L'o'), KS_GUI_EVENT::kVALUE_CHANGED);
    EXPECT_EQ(composed(L'\u00EB'), KS_GUI_EVENT::kVALUE_CHANGED) << "a letter with no key of its own";
    EXPECT_EQ(box->fGetText(), L"Zo\u00EB");
    EXPECT_EQ(typed(0xBA, L'\u0141'), KS_GUI_EVENT::kVALUE_CHANGED) << "the layout, not the key, says which";
    EXPECT_EQ(typed('Q', 0), 0) << "a key that typed nothing";
    EXPECT_EQ(box->fGetText(), L"Zo\u00EB\u0141");

    EXPECT_EQ(typed(0xBF, L'/'), 0) << "refused";
    EXPECT_EQ(composed(L'\\'), 0) << "refused";
    EXPECT_EQ(composed(L'\x7F'), 0) << "DEL, even with a glyph";
    EXPECT_EQ(composed(L'\x85'), 0) << "a C1 control, even with a glyph";
    EXPECT_EQ(composed(L'\x1B'), 0);
    EXPECT_EQ(composed(L'\u0436'), 0) << "a letter the font cannot draw";
    EXPECT_EQ(box->fGetText(), L"Zo\u00EB\u0141");

    // A composed letter right after Backspace is typed, not a second erase.
    mInput->fOnKeyDown(kBACKSPACE, 0);
    // Backspace erases the Ł, leaving "Zoë". The composed ź that follows must be appended, not
    // taken as a second erase.
    mRoot->fMouseDown();
    EXPECT_EQ(composed(L'\u017A'), KS_GUI_EVENT::kVALUE_CHANGED);
    EXPECT_EQ(box->fGetText(), L"Zo\u00EB\u017A");
}

TEST_F(LineboxTest, EditingKeysMoveAndEraseQuietlyAtBothEnds) {
    KC_GUI_LINEBOX* box = fBox();
    // Trace: the caret is 3 after "abc", and Delete and Right at the end do nothing. Four Lefts
    // stop at 0, then Right gives 1. Typing x there gives "axbc" with the caret at 2; Delete takes
    // the b and Backspace the x.
    fType("abc");
    EXPECT_EQ(box->fGetCaret(), 3u);
    EXPECT_EQ(fKey(kDELETE), 0);
    EXPECT_EQ(fKey(kRIGHT), 0);
    EXPECT_EQ(box->fGetCaret(), 3u);
    for (int i = 0; i < 4; ++i) fKey(kLEFT);
    EXPECT_EQ(box->fGetCaret(), 0u);
    // Editing keys return 0 even when they change the text. Only typed characters report
    // kVALUE_CHANGED.
    EXPECT_EQ(fKey(kBACKSPACE), 0);
    EXPECT_EQ(box->fGetText(), L"abc");
    fKey(kRIGHT);
    fType("x");
    EXPECT_EQ(box->fGetText(), L"axbc");
    EXPECT_EQ(fKey(kDELETE), 0);
    EXPECT_EQ(box->fGetText(), L"axc");
    EXPECT_EQ(fKey(kBACKSPACE), 0);
    EXPECT_EQ(box->fGetText(), L"ac");
    EXPECT_EQ(box->fGetCaret(), 1u);
    // fSetCaret clamps into 0..length, here 0..2.
    box->fSetCaret(-5);
    EXPECT_EQ(box->fGetCaret(), 0u);
    box->fSetCaret(50);
    EXPECT_EQ(box->fGetCaret(), 2u);
}

TEST_F(LineboxTest, AClickElsewhereTakesTheKeyboardAndTheCaretAway) {
    KC_GUI_LINEBOX* box = fBox();
    // Each poll advances 0.3 s. At 0.3 the caret shows. At 0.9 the half-second flip has passed but
    // the next one has not, so the caret is hidden.
    kfFRAME_DELTA = 0.3f;
    mRoot->fPollEvent();
    EXPECT_TRUE(box->fIsCaretVisible());
    mRoot->fPollEvent();
    mRoot->fPollEvent();
    EXPECT_FALSE(box->fIsCaretVisible()) << "the caret blinks every half second";
    fKey('A');
    EXPECT_TRUE(box->fIsCaretVisible()) << "a key shows it at once";

    // A click outside the box takes its keyboard. The B then goes nowhere, and further polls leave
    // the caret hidden.
    fClick(400, 400);
    EXPECT_FALSE(box->fIsActive());
    EXPECT_EQ(fKey('B'), 0);
    mRoot->fPollEvent();
    EXPECT_FALSE(box->fIsCaretVisible());
    EXPECT_EQ(box->fGetText(), L"a");
}

TEST_F(LineboxTest, TextIsSetOnlyWhenBuiltAndWhenItFits) {
    auto* box = fAdd<KC_GUI_LINEBOX>(2, "box.png", "page.png", "font.xml");
    // The box is not built before its resources load, so this text is dropped.
    box->fSetText(L"early");
    EXPECT_TRUE(box->fGetText().empty());
    mRoot->fReloadResources();
    // Unlike typing, fSetText only checks that the whole text fits in 92 pixels: nine characters
    // (90) fit, ten (100) do not, and a refused text leaves the old one in place.
    box->fSetText(L"abcdefghi");
    EXPECT_EQ(box->fGetText(), L"abcdefghi") << "nine characters are 90 pixels";
    box->fSetText(L"abcdefghij");
    EXPECT_EQ(box->fGetText(), L"abcdefghi") << "ten are wider than the area";
    // With a four-character limit, a five-character text is refused. The nine characters already
    // there stay, so the limit does not shorten existing text.
    box->fSetMaxChars(4);
    box->fSetText(L"abcde");
    EXPECT_EQ(box->fGetText(), L"abcdefghi");
    // Format-like sequences are stored as written, and setting text puts the caret at 0.
    box->fSetText(L"%s%n");
    EXPECT_EQ(box->fGetText(), L"%s%n");
    EXPECT_EQ(box->fGetCaret(), 0u);
}

TEST_F(LineboxTest, MarginsPlaceTheInputAreaAndAlignmentWaitsForTheBuild) {
    auto* box = fAdd<KC_GUI_LINEBOX>(2, "box.png", "page.png", "font.xml");
    box->fSetPosition(200, 100, 0);
    box->fSetAlignment(KC_GUI_LINEBOX::kALIGN_RIGHT);
    // The first and third margins are the left and right ones. The 100-wide box centred on x 200
    // spans 150..250, so margins of 10 and 30 leave 160..220.
    box->fSetMargins(10, 4, 30, 4);
    mRoot->fReloadResources();
    EXPECT_EQ(box->fGetAlignment(), KC_GUI_LINEBOX::kALIGN_RIGHT);
    // The area is 60 wide, from x 160 to 220.
    const KS_HIT_AREA& area = box->fGetInputArea();
    EXPECT_TRUE(area.fContains(162, 100));
    EXPECT_TRUE(area.fContains(218, 100));
    EXPECT_FALSE(area.fContains(225, 100));
    EXPECT_FALSE(area.fContains(158, 100));
    // Right alignment puts the text origin on the area's right edge, 220. Alignment 0 moves it to
    // the left edge, 160, and the unknown value 9 falls back to left.
    EXPECT_FLOAT_EQ(box->fGetTextTransform().fGetAbsolute().mPosition.x, 220.0f);
    box->fSetAlignment(0);
    EXPECT_FLOAT_EQ(box->fGetTextTransform().fGetAbsolute().mPosition.x, 160.0f);
    box->fSetAlignment(9);
    EXPECT_EQ(box->fGetAlignment(), KC_GUI_LINEBOX::kALIGN_LEFT);

    // One margin for all four sides, applied at once to a built box.
    box->fSetMargin(2);  // 96 wide, from x 152 to 248
    EXPECT_TRUE(box->fGetInputArea().fContains(153, 100));
    EXPECT_TRUE(box->fGetInputArea().fContains(247, 100));
    EXPECT_FALSE(box->fGetInputArea().fContains(150, 100));
}

TEST_F(LineboxTest, TextColourReachesTheBuiltFontAndTheCaretIsDrawn) {
    auto* box = fAdd<KC_GUI_LINEBOX>(2, "box.png", "page.png", "font.xml");
    // A colour set before the build is applied when the font is built. A later change reaches the
    // built font's quad at once.
    box->fSetTextColor(0xFF112233u);
    mRoot->fReloadResources();
    EXPECT_EQ(box->fGetFont()->fGetQuad()->fGetVertexColor(0), 0xFF112233u);
    box->fSetTextColor(0xFFFF0000u);
    EXPECT_EQ(box->fGetFont()->fGetQuad()->fGetVertexColor(0), 0xFFFF0000u);
    box->fSetText(L"ab");
    // fDrawnQuads counts the quads submitted while the lambda draws.
    EXPECT_EQ(fDrawnQuads([&] { box->fDraw(); }), 1u + 2u + 1u) << "background, two glyphs, caret";
}

TEST_F(LineboxTest, ReleaseAndReloadGiveBackAndTakeBothTextures) {
    // After the build the box holds its background texture and the font's page texture, but hands
    // the font description back. Release and reload move both counts 1, 0, 1.
    fAdd<KC_GUI_LINEBOX>(2, "box.png", "page.png", "font.xml");
    mRoot->fReloadResources();
    EXPECT_EQ(fUses("box.png"), 1);
    EXPECT_EQ(fUses("page.png"), 1);
    EXPECT_EQ(fUses("font.xml"), 0) << "the description is handed back";
    mRoot->fReleaseResources();
    EXPECT_EQ(fUses("box.png"), 0);
    EXPECT_EQ(fUses("page.png"), 0);
    mRoot->fReloadResources();
    EXPECT_EQ(fUses("box.png"), 1);
    EXPECT_EQ(fUses("page.png"), 1);
}

}  // namespace
