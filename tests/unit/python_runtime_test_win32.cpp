// The runtime host on the Win32 API: the program's own folder and resources, a library without
// the entry points, and the C runtime's streams.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "python_runtime_test.h"

// The suite is a console program whose C runtime writes to the process's standard handles.
// The runtime host reopens ucrtbase's streams on NUL, and ucrtbase closes the handles they
// had, which are the same ones: the suite's own output would go with them. ucrtbase takes
// the standard handles when it loads, so they are made duplicates of the suite's own here,
// at start and whenever the suite points its streams elsewhere.
void keepOwnStandardHandles() {
    for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        HANDLE own = GetStdHandle(which);
        HANDLE duplicate = nullptr;
        if (own != nullptr && own != INVALID_HANDLE_VALUE &&
            DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &duplicate, 0, FALSE,
                            DUPLICATE_SAME_ACCESS))
            SetStdHandle(which, duplicate);
    }
}
static const bool standardHandlesKept = (keepOwnStandardHandles(), true);

fs::path programFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return fs::path(path).parent_path();
}

void* programInstance() { return GetModuleHandleW(nullptr); }

// A tiny DLL (tests/standin) that exports the entry points up to PyObject_CallOneArg only.
fs::path missingEntryLibrary() { return programFolder() / "standin" / "partial_python.dll"; }
const int firstMissingEntry = 7;

// Windows loads a library from where it lies; each runtime folder gets its own copy.
void placeLibrary(const fs::path& library, const fs::path& target) {
    fs::copy_file(library, target);
}

int openCaptureFile(const fs::path& path) {
    return _wopen(path.c_str(), _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}

namespace {

template <class Function>
Function procedure(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

TEST(PythonRuntime, MissingScriptResourceStopsBeforeTheRuntimeStarts) {
    PythonRuntime runtime;
    // A module without the script resource.
    EXPECT_FALSE(loadPythonRuntime(runtime, GetModuleHandleW(L"kernel32.dll")));
    expectReached(runtime, {true, true, false, false});
}

TEST(PythonRuntime, UcrtbaseStreamsGoToTheNullDevice) {
    // Held here as the real Python library holds it, so its streams outlive the load.
    HMODULE crt = LoadLibraryExW(L"ucrtbase.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ASSERT_NE(crt, nullptr);
    auto stream = procedure<void* (*)(unsigned)>(crt, "__acrt_iob_func");
    auto reopen =
        procedure<int (*)(void**, const wchar_t*, const wchar_t*, void*)>(crt, "_wfreopen_s");
    auto put = procedure<int (*)(const char*, void*)>(crt, "fputs");
    auto flush = procedure<int (*)(void*)>(crt, "fflush");
    auto get = procedure<int (*)(void*)>(crt, "fgetc");
    ASSERT_TRUE(stream && reopen && put && flush && get);

    TempFolder files;
    writeBytes(files.path / "in", "x");
    const fs::path names[] = {files.path / "in", files.path / "out", files.path / "err"};
    for (unsigned number = 0; number < 3; ++number) {
        void* file = nullptr;
        ASSERT_EQ(reopen(&file, names[number].c_str(), number == 0 ? L"r" : L"w", stream(number)),
                  0);
    }
    for (unsigned number : {1u, 2u}) {
        put("before", stream(number));
        flush(stream(number));
    }
    int read = 0;
    {
        TempRuntime folder;
        PythonRuntime runtime;
        ASSERT_TRUE(loadPythonRuntimeFrom(runtime, folder.text(), answeringScript));
        for (unsigned number : {1u, 2u}) {
            put("after", stream(number));
            flush(stream(number));
        }
        read = get(stream(0));
    }
    FreeLibrary(crt);
    EXPECT_EQ(read, EOF);
    EXPECT_EQ(readBytes(names[1]), "before");
    EXPECT_EQ(readBytes(names[2]), "before");
}

}  // namespace
