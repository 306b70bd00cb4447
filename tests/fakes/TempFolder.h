/*
 * Gives tests a private folder on disk and helpers to write files, read them back whole and pick
 * integers out of the bytes. The folder lasts as long as its object, so that object must outlive
 * any use of the paths it hands out.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace brixa::testing {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brixa-test-XXXXXX").string();
        // mkdtemp overwrites the X's in the string's own buffer, so afterwards the pattern is the
        // real folder name. On failure path_ stays empty and the destructor removes nothing.
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time, while the other object might still be
    // using it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty vector, just like an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Little-endian fields of a byte buffer.
inline uint32_t u32At(const std::vector<uint8_t>& bytes, std::size_t at) {
    // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of int. Bytes
    // 78 56 34 12 give 0x12345678; at() throws when the field runs past the end.
    return uint32_t(bytes.at(at)) | uint32_t(bytes.at(at + 1)) << 8 |
           uint32_t(bytes.at(at + 2)) << 16 | uint32_t(bytes.at(at + 3)) << 24;
}
inline uint16_t u16At(const std::vector<uint8_t>& bytes, std::size_t at) {
    return uint16_t(bytes.at(at) | bytes.at(at + 1) << 8);
}

} // namespace brixa::testing
