#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// Spoils a PNG file's pixels in place: the first image data chunk's bytes
// are overwritten, its length and the header kept, so the picture's size
// still reads and only decoding its pixels fails. False when the file holds
// no such chunk.
inline bool fSpoilPixels(const std::filesystem::path& path) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t chunk = bytes.find("IDAT");
    if (chunk == std::string::npos || chunk < 4) return false;
    uint32_t length = 0;
    for (size_t i = chunk - 4; i < chunk; ++i) length = length << 8 | uint8_t(bytes[i]);
    if (length == 0 || chunk + 4 + length > bytes.size()) return false;
    for (size_t i = chunk + 4; i < chunk + 4 + length; ++i) bytes[i] = char(0xFF);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return true;
}

}  // namespace testsupport
