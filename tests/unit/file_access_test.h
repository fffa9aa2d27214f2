// The file access tests' folder and the platform helpers they share.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "files/file_access.h"
#include "test_support.h"

namespace fs = std::filesystem;

// A symbolic link; an error when the system or its runtime makes none.
std::error_code makeSymlink(const fs::path& target, const fs::path& link);

bool isLink(const fs::path& path);

inline std::set<std::u16string> namesIn(const fs::path& folder) {
    std::set<std::u16string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().u16string());
    return names;
}

inline void makeReadOnly(const fs::path& path, bool readOnly) {
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, readOnly ? write : fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

// 20 December 2026, 15:30:45.1234567 UTC, counted as fileWriteTime counts.
inline constexpr long long eveningWriteTime = 134422542451234567LL;

// Gives the file that write time, or one so many hours before it, through the system's own call.
void setEveningWriteTime(const fs::path& path, int hoursBefore = 0);

// Each test gets its own empty folder; what a test made read-only is writable again before the
// folder goes.
class FileAccess : public ::testing::Test {
protected:
    TempFolder temp;
    const fs::path& folder = temp.path;

    void TearDown() override {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (!entry.is_symlink()) makeReadOnly(entry.path(), false);
    }
    std::u16string at(const fs::path& name) const { return temp.at(name); }
};
