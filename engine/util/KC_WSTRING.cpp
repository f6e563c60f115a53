/*
 * A growable wide string that keeps its text terminated in a unique_ptr buffer along with its
 * length and capacity. Every assignment goes through fAssign and every concatenation through
 * fAppend. Both grow the buffer to fCapacityFor's size only when the text plus its terminator no
 * longer fits; otherwise they copy in place with wmemmove, so a source inside the buffer itself
 * still works.
 */
#include "engine/util/KC_WSTRING.h"

#include <cwchar>
#include <cwctype>
#include <string>

#include "engine/util/KF_UTF8.h"

namespace KEL {

// The quarter is added before truncation: n = 0 gives 31, and n = 100 gives (130 + 25) + 1 = 156.
int32_t KC_WSTRING::fCapacityFor(int32_t n) { return static_cast<int32_t>((n + 30) + n * 0.25) + 1; }

KC_WSTRING::KC_WSTRING() {
    mCapacity = fCapacityFor(0);
    mBuffer = std::make_unique<wchar_t[]>(size_t(mCapacity));
}

KC_WSTRING::KC_WSTRING(const wchar_t* text) : KC_WSTRING() { *this = text; }

KC_WSTRING::KC_WSTRING(const KC_WSTRING& other) : KC_WSTRING() { *this = other; }

void KC_WSTRING::fAssign(const wchar_t* text, int32_t length) {
    // The source may live in our own buffer: copy before letting it go.
    if (length + 1 > mCapacity) {
        // Ten characters of slack on top of fCapacityFor's margin, so a 40-character text gets
        // fCapacityFor(50) = 93.
        const int32_t capacity = fCapacityFor(length + 10);
        auto buffer = std::make_unique_for_overwrite<wchar_t[]>(size_t(capacity));
        std::wmemcpy(buffer.get(), text, length);
        // The old buffer is freed only here, after the copy, so a source pointing into it was
        // still readable.
        mBuffer = std::move(buffer);
        mCapacity = capacity;
    } else {
        std::wmemmove(mBuffer.get(), text, length);
    }
    mLength = length;
    mBuffer[mLength] = 0;
}

void KC_WSTRING::fAppend(const wchar_t* text, int32_t length) {
    const int32_t total = mLength + length;
    if (total + 1 > mCapacity) {
        const int32_t capacity = fCapacityFor(total);
        auto buffer = std::make_unique_for_overwrite<wchar_t[]>(size_t(capacity));
        // Both copies read the old buffer before it is replaced, which also lets a string be
        // appended to itself.
        std::wmemcpy(buffer.get(), mBuffer.get(), mLength);
        std::wmemcpy(buffer.get() + mLength, text, length);
        mBuffer = std::move(buffer);
        mCapacity = capacity;
    } else {
        std::wmemmove(mBuffer.get() + mLength, text, length);
    }
    mLength = total;
    mBuffer[mLength] = 0;
}

KC_WSTRING& KC_WSTRING::operator=(const KC_WSTRING& other) {
    if (this != &other) fAssign(other.mBuffer.get(), other.mLength);
    return *this;
}

KC_WSTRING& KC_WSTRING::operator=(const wchar_t* text) {
    if (!text) text = L"";
    fAssign(text, static_cast<int32_t>(std::wcslen(text)));
    return *this;
}

KC_WSTRING& KC_WSTRING::operator+=(const KC_WSTRING& other) {
    fAppend(other.mBuffer.get(), other.mLength);
    return *this;
}

KC_WSTRING& KC_WSTRING::operator+=(const wchar_t* text) {
    if (text) fAppend(text, static_cast<int32_t>(std::wcslen(text)));
    return *this;
}

KC_WSTRING KC_WSTRING::operator+(const KC_WSTRING& other) const {
    KC_WSTRING result(*this);
    result += other;
    return result;
}

KC_WSTRING KC_WSTRING::operator+(const wchar_t* text) const {
    KC_WSTRING result(*this);
    result += text;
    return result;
}

bool KC_WSTRING::operator==(const wchar_t* text) const {
    if (!text) return false;
    // Case-insensitive, so L"Abc" equals L"aBC"; a null text is never equal, which makes != true.
    return wcscasecmp(mBuffer.get(), text) == 0;
}

int32_t KC_WSTRING::fFind(const wchar_t* text, int32_t start) const {
    // start may equal mLength, which searches the empty tail; wcsstr matches an empty text at
    // once, so fFind(L"", k) gives k.
    if (!text || start < 0 || start > mLength) return -1;
    const wchar_t* found = std::wcsstr(mBuffer.get() + start, text);
    return found ? static_cast<int32_t>(found - mBuffer.get()) : -1;
}

int32_t KC_WSTRING::fFind(const KC_WSTRING& text, int32_t start) const { return fFind(text.mBuffer.get(), start); }

int32_t KC_WSTRING::fFindChar(wchar_t character, int32_t start) const {
    // Unlike fFind, start == mLength gives -1, and only the characters before the terminator are
    // searched, so looking for 0 finds nothing.
    if (start < 0 || start >= mLength) return -1;
    const wchar_t* found = std::wmemchr(mBuffer.get() + start, character, static_cast<size_t>(mLength - start));
    return found ? static_cast<int32_t>(found - mBuffer.get()) : -1;
}

std::unique_ptr<char[]> KC_WSTRING::fToNarrow() const {
    // Only mLength characters are converted; the result is copied into a new terminated array that
    // the caller owns.
    const std::string out = fToUtf8(std::wstring(mBuffer.get(), static_cast<size_t>(mLength)));
    auto narrow = std::make_unique<char[]>(out.size() + 1);
    out.copy(narrow.get(), out.size());
    narrow[out.size()] = 0;
    return narrow;
}

}  // namespace KEL
