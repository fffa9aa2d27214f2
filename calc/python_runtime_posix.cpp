// The runtime host on Linux: Debian's CPython shared library, laid out under the Windows file
// name in runtime/ beside the program, opened with dlopen.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "calc/python_runtime.h"
#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/tools.h"

// Generated at build time from scripts/*.py.
std::string builtInScript(int tool);

PythonRuntime pythonRuntime;

namespace {

// Points descriptors 0, 1 and 2 at /dev/null while it lives, and gives the host its own back
// afterwards. The runtime shares them with the host, and some of its writes (start-up
// warnings, a late message at finalisation) go to them directly.
struct QuietStandardStreams {
    int saved[3];

    QuietStandardStreams() {
        std::fflush(stdout);
        std::fflush(stderr);
        for (int fd = 0; fd < 3; ++fd) saved[fd] = fcntl(fd, F_DUPFD_CLOEXEC, 3);
        int null = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null < 0) return;
        for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
        if (null > 2) close(null);
    }

    ~QuietStandardStreams() {
        std::fflush(stdout);
        std::fflush(stderr);
        for (int fd = 0; fd < 3; ++fd) {
            if (saved[fd] < 0) {
                close(fd);  // it was closed before
                continue;
            }
            dup2(saved[fd], fd);
            close(saved[fd]);
        }
    }

    QuietStandardStreams(const QuietStandardStreams&) = delete;
    QuietStandardStreams& operator=(const QuietStandardStreams&) = delete;
};

// The streams the runtime made on descriptors 0 to 2 would write to the host's; its sys
// streams are replaced by the null device for good, as the Windows build's are.
const char* const quietSysStreams =
    "def _quiet():\n"
    "    import os, sys\n"
    "    sys.stdin = sys.__stdin__ = open(os.devnull, encoding='utf-8')\n"
    "    sys.stdout = sys.__stdout__ = open(os.devnull, 'w', encoding='utf-8', errors='replace')\n"
    "    sys.stderr = sys.__stderr__ = open(os.devnull, 'w', encoding='utf-8', errors='replace')\n"
    "_quiet()\n"
    "del _quiet\n";

// Starts the runtime as the embeddable distribution starts with its ._pth file: isolated,
// environment ignored, no site. A flag this library does not have is left alone.
void setStartFlags(void* library) {
    for (const char* name : {"Py_IsolatedFlag", "Py_IgnoreEnvironmentFlag", "Py_NoSiteFlag"}) {
        if (auto* flag = static_cast<int*>(dlsym(library, name))) *flag = 1;
    }
}

bool exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// The steps from the file tests on; the built-in script of currentTool when none is given.
bool load(PythonRuntime& runtime, const std::string& folder, const std::string* givenScript) {
    for (const char* name : {"python314._pth", "python314.zip", "python314.dll"}) {
        if (!exists(folder + name)) return false;
    }
    // RTLD_GLOBAL: extension modules of the standard library resolve against it.
    runtime.module = dlopen((folder + "python314.dll").c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (runtime.module == nullptr) return false;

    PythonEntryPoints entries;
    void* library = runtime.module;
    const bool complete = findEntryPoints(entries, [library](const char* name) {
        return reinterpret_cast<void (*)()>(dlsym(library, name));
    });
    keepEntryPoints(runtime, entries);
    if (!complete) return false;

    const std::string script = givenScript ? *givenScript : builtInScript(int(currentTool));

    setStartFlags(runtime.module);
    {
        QuietStandardStreams quiet;
        entries.Py_InitializeEx(0);
        runtime.Py_FinalizeEx = entries.Py_FinalizeEx;
        if (entries.PyRun_SimpleString(quietSysStreams) != 0) return false;
        if (entries.PyRun_SimpleString(script.c_str()) != 0) return false;
    }
    PyRef mainModule = entries.PyImport_AddModule("__main__");
    if (mainModule == nullptr) return false;
    runtime.calculateFunction = entries.PyObject_GetAttrString(mainModule, "calculate");
    return runtime.calculateFunction != nullptr;
}

}  // namespace

PythonRuntime::~PythonRuntime() {
    if (calculateFunction != nullptr || Py_FinalizeEx != nullptr) {
        QuietStandardStreams quiet;
        if (calculateFunction != nullptr) Py_DecRef(calculateFunction);
        if (Py_FinalizeEx != nullptr) Py_FinalizeEx();
    }
    if (module != nullptr) dlclose(module);
}

bool loadPythonRuntime(PythonRuntime& runtime, void*) {
    try {
        std::vector<char> path(32768);
        ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length <= 0 || length >= ssize_t(path.size())) return false;
        std::string folder(path.data(), length);
        folder.erase(folder.rfind('/') + 1);  // npos + 1 is 0: no folder at all
        return load(runtime, folder + "runtime/", nullptr);
    } catch (const std::exception&) {
        return false;  // no memory
    }
}

bool loadPythonRuntimeFrom(PythonRuntime& runtime, const std::u16string& runtimeFolder,
                           const std::string& script) {
    try {
        return load(runtime, toUtf8(runtimeFolder), &script);
    } catch (const std::exception&) {
        return false;
    } catch (const UserError&) {
        return false;  // a folder name that is not valid UTF-16
    }
}
