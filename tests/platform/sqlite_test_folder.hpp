#pragma once
// Test support for the SQLite profile: a fresh folder per test, removed after, and direct looks at files.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/sqlite/profile_open.hpp"

namespace yearling::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "yearling-profile-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Opens the profile in folder and expects it to open; the store, or null after a failed expectation.
inline std::unique_ptr<SqliteProfileStore> open_store(const std::filesystem::path& folder,
                                                      const std::string& vfs = {}) {
    ProfileOpenResult result = open_profile_store({folder, vfs});
    EXPECT_EQ(result.status, ProfileOpenResult::Status::Opened) << result.message;
    return std::move(result.store);
}

} // namespace yearling::testing
