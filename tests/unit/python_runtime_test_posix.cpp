// The runtime host on POSIX: the program's own folder, a library without the entry points,
// and the environment the runtime ignores.
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>

#include <cstdlib>

#include "python_runtime_test.h"

void keepOwnStandardHandles() {}

fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

void* programInstance() { return nullptr; }

// A real shared library without any of the entry points.
fs::path missingEntryLibrary() {
    void* library = dlopen("libm.so.6", RTLD_NOW);
    link_map* map = nullptr;
    if (library == nullptr || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0) return {};
    return map->l_name;
}
const int firstMissingEntry = 1;

void placeLibrary(const fs::path& library, const fs::path& target) {
    fs::create_symlink(fs::canonical(library), target);
}

int openCaptureFile(const fs::path& path) {
    return open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
}

namespace {

TEST(PythonRuntime, PythonEnvironmentVariablesDoNotReachTheRuntime) {
    // The embeddable distribution ignores them because of its ._pth file; so does this build.
    TempFolder shadow;
    writeBytes(shadow.path / "re.py", "raise ImportError('the environment reached the runtime')\n");
    const char* previous = std::getenv("PYTHONPATH");
    const std::string kept = previous ? previous : "";
    setenv("PYTHONPATH", shadow.path.c_str(), 1);
    bool loaded = false;
    {
        TempRuntime folder;
        PythonRuntime runtime;
        loaded = loadPythonRuntimeFrom(runtime, folder.text(),
                                       "import re\ndef calculate(text):\n    return text\n");
    }
    if (previous)
        setenv("PYTHONPATH", kept.c_str(), 1);
    else
        unsetenv("PYTHONPATH");
    EXPECT_TRUE(loaded);
}

}  // namespace
