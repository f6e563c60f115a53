/*
 * Checks KC_WSTRING, a growable wide string: its capacity rule, assignment and appends that keep
 * contents (self-append included), comparison that ignores case, searching from a start index, and
 * the narrow copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/util/KC_WSTRING.h"

using KEL::KC_WSTRING;

TEST(KC_WSTRING, GrowthKeepsContentsAndCapacityRule) {
    EXPECT_EQ(KC_WSTRING::fCapacityFor(0), 31);
    EXPECT_EQ(KC_WSTRING::fCapacityFor(100), 156);
    KC_WSTRING text(L"abc");
    EXPECT_EQ(text.fLength(), 3);
    EXPECT_EQ(text.fCapacity(), 31) << "short texts fit the first buffer";
    const std::wstring longer(40, L'x');
    text = longer.c_str();
    // Assigning 40 characters grows the buffer to the rule's capacity for 50, not for 40.
    EXPECT_EQ(text.fCapacity(), KC_WSTRING::fCapacityFor(50));
    text = L"ab";
    text += L"cd";
    text += KC_WSTRING(std::wstring(60, L'y').c_str());
    EXPECT_EQ(text.fLength(), 64);
    EXPECT_EQ(std::wstring(text.fData()).substr(0, 5), L"abcdy");
    // The second half repeats the first, so index 64 holds the leading 'a'.
    text += text;  // appending itself
    EXPECT_EQ(text.fLength(), 128);
    EXPECT_EQ(text.fData()[64], L'a');

    KC_WSTRING joined = KC_WSTRING(L"Ab") + L"C" + KC_WSTRING(L"d");
    // Comparison ignores case ('AbCd' equals 'abcD') but not length, and a null text never
    // matches. The stored text keeps its own case.
    EXPECT_TRUE(joined == L"abcD");
    EXPECT_TRUE(joined != L"abc");
    EXPECT_FALSE(joined == nullptr);
    KC_WSTRING copy(joined);
    copy = copy;
    EXPECT_EQ(std::wstring(copy.fData()), L"AbCd");
}

TEST(KC_WSTRING, FindingFromAStart) {
    KC_WSTRING text(L"one two one");
    EXPECT_EQ(text.fFind(L"one"), 0);
    // Starting at 1 skips the match at 0 and finds the second 'one' at 8. A start past the end or
    // below zero gives -1.
    EXPECT_EQ(text.fFind(L"one", 1), 8);
    EXPECT_EQ(text.fFind(KC_WSTRING(L"two")), 4);
    EXPECT_EQ(text.fFind(L"three"), -1);
    EXPECT_EQ(text.fFind(L"one", 99), -1);
    EXPECT_EQ(text.fFind(L"one", -3), -1);
    EXPECT_EQ(text.fFindChar(L'o', 1), 6);
    EXPECT_EQ(text.fFindChar(L'z'), -1);
    // A start equal to the length, 11, finds nothing.
    EXPECT_EQ(text.fFindChar(L'e', 11), -1);
}

TEST(KC_WSTRING, NarrowCopyIsTerminatedUtf8) {
    KC_WSTRING text(L"Z\u00e9\u4e2d\U0001F600");
    // The narrow copy must equal a fixed byte sequence and end in a terminator. Even an empty
    // string yields a buffer holding one.
    EXPECT_EQ(std::string(text.fToNarrow().get()), "Z\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80");
    KC_WSTRING empty;
    EXPECT_EQ(empty.fToNarrow()[0], '\0');
}
