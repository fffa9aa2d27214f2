// Work kept at the end of a session on POSIX: a copy in a folder that cannot be changed.
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "files/recovery.h"
#include "files/tsv.h"
#include "recovery_test.h"
#include "ui_test_support.h"

namespace fs = std::filesystem;

bool makeUnremovable(const fs::path& copy) {
    if (::geteuid() == 0) return false;  // root changes any folder regardless of permissions
    fs::permissions(copy.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    return true;
}

void makeRemovable(const fs::path& copy) {
    fs::permissions(copy.parent_path(), fs::perms::owner_all);
}

namespace {

// Two programs of one tool ending together, as at the end of a session: released at once, both
// keep their copy in the same second. Each copy is its own, whole, with its own path or none,
// and both are offered, one start after the other. Many rounds, since the moment must meet.
TEST(RecoveryTwoPrograms, EndingTogetherEachKeepsItsOwnCopy) {
    const ToolScope tool{ToolKind::Stock, Language::English};
    const StateScope state;
    TempFolder temp;
    const std::u16string folder = (temp.path / "Recovered").u16string();
    documentState.currentDocument = parseDocument(currentToolTexts().sample);
    const LocalTime moment{2026, 12, 20, 15, 30, 45};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        pid_t programs[2];
        for (int i = 0; i < 2; ++i) {
            programs[i] = ::fork();
            ASSERT_NE(programs[i], -1);
            if (programs[i] == 0) {
                ::close(start[1]);
                documentState.currentDocument.safetyDays = std::to_string(i + 1);
                documentState.currentPath = i == 0 ? u"/data/first.tsv" : u"";
                char go;
                const bool released = ::read(start[0], &go, 1) == 0;
                bool kept = false;
                try {
                    kept = released && !keepRecoveryCopy(folder, moment).empty();
                } catch (...) {
                }
                ::_exit(kept ? 0 : 1);
            }
        }
        ::close(start[0]);
        ::close(start[1]);  // both go
        for (const pid_t program : programs) {
            int status = 0;
            ASSERT_EQ(::waitpid(program, &status, 0), program);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::set<std::string> found;
        for (int next = 0; next < 2; ++next) {
            const std::optional<RecoveryCopy> copy = findRecoveryCopy(folder);
            ASSERT_TRUE(copy.has_value());
            const std::string bytes = readBytes(copy->copyPath);
            found.insert(bytes.substr(0, 1) + " " + toUtf8(copy->originalPath));
            ASSERT_TRUE(removeRecoveryCopy(copy->copyPath));
        }
        EXPECT_EQ(found, (std::set<std::string>{"1 /data/first.tsv", "2 "}));
        EXPECT_EQ(findRecoveryCopy(folder), std::nullopt);
        EXPECT_TRUE(fs::is_empty(fs::path(folder)));
    }
}

}  // namespace
