// Work kept at the end of a session on POSIX: a copy in a folder that cannot be changed.
#include <unistd.h>

#include "recovery_test.h"

namespace fs = std::filesystem;

bool makeUnremovable(const fs::path& copy) {
    if (::geteuid() == 0) return false;  // root changes any folder regardless of permissions
    fs::permissions(copy.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    return true;
}

void makeRemovable(const fs::path& copy) {
    fs::permissions(copy.parent_path(), fs::perms::owner_all);
}
