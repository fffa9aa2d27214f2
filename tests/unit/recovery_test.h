// The recovery tests' platform helpers.
#pragma once

#include <filesystem>

// Makes the copy one this process cannot remove, in the way the system allows; false when no
// way holds here.
bool makeUnremovable(const std::filesystem::path& copy);
// Undoes that, so that the test's folder can go.
void makeRemovable(const std::filesystem::path& copy);
