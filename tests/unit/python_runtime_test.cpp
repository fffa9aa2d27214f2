// The runtime host: each failure that can be arranged, the release at exit, and calls into a
// loaded script. Natively through Debian's CPython; under Wine through the test stand-in of
// python314.dll, which forwards to a CPython on the Linux side (tools/python-standin).
#include "calc/python_runtime.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#endif

#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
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
const bool standardHandlesKept = (keepOwnStandardHandles(), true);

fs::path programFolder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), DWORD(path.size())));
    return fs::path(path).parent_path();
}

void* programInstance() { return GetModuleHandleW(nullptr); }

unsigned long processId() { return GetCurrentProcessId(); }

// A tiny DLL (tests/standin) that exports the entry points up to PyObject_CallOneArg only.
fs::path missingEntryLibrary() { return programFolder() / "standin" / "partial_python.dll"; }
constexpr int firstMissingEntry = 7;

// Windows loads a library from where it lies; each runtime folder gets its own copy.
void placeLibrary(const fs::path& library, const fs::path& target) {
    fs::copy_file(library, target);
}
#else
void keepOwnStandardHandles() {}

fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

void* programInstance() { return nullptr; }

unsigned long processId() { return getpid(); }

// A real shared library without any of the entry points.
fs::path missingEntryLibrary() {
    void* library = dlopen("libm.so.6", RTLD_NOW);
    link_map* map = nullptr;
    if (library == nullptr || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0) return {};
    return map->l_name;
}
constexpr int firstMissingEntry = 1;

void placeLibrary(const fs::path& library, const fs::path& target) {
    fs::create_symlink(fs::canonical(library), target);
}
#endif

// The runtime folder beside the suite: laid out by the native build, and for Wine by
// tools/python-standin (with the stand-in library).
fs::path builtRuntimeLibrary() { return programFolder() / "runtime" / "python314.dll"; }

struct TempFolder {
    fs::path path;

    TempFolder() {
        static int made = 0;
        path = fs::temp_directory_path() /
               ("orvel-runtime-test-" + std::to_string(processId()) + "-" + std::to_string(++made));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

void writeFile(const fs::path& path, std::string_view content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

enum class Entry { File, Missing, Folder };

// A runtime folder with each of its three names present as a file, missing, or a folder.
// Declare it before the PythonRuntime: the library is released before the folder goes.
struct TempRuntime {
    TempFolder folder;

    explicit TempRuntime(Entry pth = Entry::File, Entry zip = Entry::File,
                         Entry library = Entry::File,
                         const fs::path& libraryFile = builtRuntimeLibrary()) {
        place(pth, "python314._pth",
              [&](const fs::path& p) { writeFile(p, "python314.zip\n.\n"); });
        place(zip, "python314.zip", [&](const fs::path& p) { writeFile(p, ""); });
        place(library, "python314.dll", [&](const fs::path& p) { placeLibrary(libraryFile, p); });
    }

    template <class Make>
    void place(Entry entry, const char* name, Make make) {
        if (entry == Entry::File) make(folder.path / name);
        if (entry == Entry::Folder) fs::create_directory(folder.path / name);
    }

    // With a trailing separator, as the loader takes it.
    std::u16string text() const { return (folder.path / "").u16string(); }
};

const char* const answeringScript =
    "calls = 0\n"
    "def calculate(text):\n"
    "    global calls\n"
    "    calls += 1\n"
    "    if text == 'raise':\n"
    "        raise ValueError('rejected')\n"
    "    if text == 'number':\n"
    "        return 42\n"
    "    return str(calls) + ':' + text.upper()\n";

// One call of calculate as the calculation path makes it. Nothing when a step failed; the
// runtime's error indicator is then left as the failing step set it.
std::optional<std::string> call(const PythonRuntime& runtime, std::string_view input) {
    PyRef argument = runtime.PyUnicode_FromStringAndSize(input.data(), input.size());
    if (argument == nullptr) return std::nullopt;
    PyRef result = runtime.PyObject_CallOneArg(runtime.calculateFunction, argument);
    runtime.Py_DecRef(argument);
    if (result == nullptr) return std::nullopt;
    std::ptrdiff_t size = 0;
    const char* text = runtime.PyUnicode_AsUTF8AndSize(result, &size);
    std::optional<std::string> answer;
    if (text != nullptr) answer.emplace(text, size);
    runtime.Py_DecRef(result);
    return answer;
}

// What the record holds: which states of the load were reached.
struct Reached {
    bool library;
    bool entryPoints;  // the five kept for the calculation path
    bool initialised;
    bool calculate;
};

void expectReached(const PythonRuntime& runtime, Reached reached) {
    EXPECT_EQ(runtime.module != nullptr, reached.library);
    EXPECT_EQ(runtime.PyUnicode_FromStringAndSize != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.PyObject_CallOneArg != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.PyUnicode_AsUTF8AndSize != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.Py_DecRef != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.PyErr_Clear != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.Py_FinalizeEx != nullptr, reached.initialised);
    EXPECT_EQ(runtime.calculateFunction != nullptr, reached.calculate);
}

TEST(PythonRuntime, EachFailureStopsTheLoadWhereItArises) {
    const Reached nothing{false, false, false, false};
    const Reached initialised{true, true, true, false};
    const struct {
        const char* name;
        Entry pth, zip, library;
        const char* script;
        bool loads;
        Reached reached;
    } cases[] = {
        {"no ._pth", Entry::Missing, Entry::File, Entry::File, answeringScript, false, nothing},
        // The library is not even loaded when the zip is missing.
        {"no zip", Entry::File, Entry::Missing, Entry::File, answeringScript, false, nothing},
        {"no library", Entry::File, Entry::File, Entry::Missing, answeringScript, false, nothing},
        {"._pth is a folder",
         Entry::Folder,
         Entry::File,
         Entry::File,
         answeringScript,
         true,
         {true, true, true, true}},
        {"syntax error", Entry::File, Entry::File, Entry::File, "def calculate(:\n", false,
         initialised},
        {"raising script", Entry::File, Entry::File, Entry::File, "raise ValueError('no')\n", false,
         initialised},
        {"no calculate", Entry::File, Entry::File, Entry::File,
         "def calc(text):\n    return text\n", false, initialised},
        {"empty script", Entry::File, Entry::File, Entry::File, "", false, initialised},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempRuntime folder(c.pth, c.zip, c.library);
        PythonRuntime runtime;
        EXPECT_EQ(loadPythonRuntimeFrom(runtime, folder.text(), c.script), c.loads);
        expectReached(runtime, c.reached);
    }
}

TEST(PythonRuntime, MissingEntryPointKeepsTheOnesFoundBeforeIt) {
    const fs::path library = missingEntryLibrary();
    ASSERT_TRUE(fs::exists(library)) << library;
    TempRuntime folder(Entry::File, Entry::File, Entry::File, library);
    PythonRuntime runtime;
    EXPECT_FALSE(loadPythonRuntimeFrom(runtime, folder.text(), answeringScript));
    EXPECT_NE(runtime.module, nullptr);
    // Entries 5 to 9 are kept as they are found, up to the missing one.
    EXPECT_EQ(runtime.PyUnicode_FromStringAndSize != nullptr, firstMissingEntry > 5);
    EXPECT_EQ(runtime.PyObject_CallOneArg != nullptr, firstMissingEntry > 6);
    EXPECT_EQ(runtime.PyUnicode_AsUTF8AndSize != nullptr, firstMissingEntry > 7);
    EXPECT_EQ(runtime.Py_DecRef != nullptr, firstMissingEntry > 8);
    EXPECT_EQ(runtime.PyErr_Clear != nullptr, firstMissingEntry > 9);
    EXPECT_EQ(runtime.Py_FinalizeEx, nullptr);  // never initialised
    EXPECT_EQ(runtime.calculateFunction, nullptr);
}

// The release goes through the record's entry points; these note each call and pass it on.
std::vector<std::string> releaseCalls;
PyRef watchedCalculate = nullptr;
void (*realDecRef)(PyRef) = nullptr;
int (*realFinalize)() = nullptr;

void noteDecRef(PyRef object) {
    releaseCalls.push_back(object == watchedCalculate ? "Py_DecRef(calculate)" : "Py_DecRef");
    realDecRef(object);
}

int noteFinalize() {
    releaseCalls.push_back("Py_FinalizeEx");
    return realFinalize();
}

void watchRelease(PythonRuntime& runtime) {
    watchedCalculate = runtime.calculateFunction;
    realDecRef = runtime.Py_DecRef;
    realFinalize = runtime.Py_FinalizeEx;
    if (runtime.Py_DecRef != nullptr) runtime.Py_DecRef = noteDecRef;
    if (runtime.Py_FinalizeEx != nullptr) runtime.Py_FinalizeEx = noteFinalize;
}

TEST(PythonRuntime, ReleaseUndoesWhatWasReachedInOrder) {
    const struct {
        const char* script;
        std::vector<std::string> calls;
    } cases[] = {
        {answeringScript, {"Py_DecRef(calculate)", "Py_FinalizeEx"}},
        {"def calculate(:\n", {"Py_FinalizeEx"}},  // a failed script still finalises
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        releaseCalls.clear();
        {
            TempRuntime folder;
            PythonRuntime runtime;
            loadPythonRuntimeFrom(runtime, folder.text(), c.script);
            watchRelease(runtime);
        }
        EXPECT_EQ(releaseCalls, c.calls);
    }
}

TEST(PythonRuntime, CalculateAnswersThroughTheEntryPoints) {
    TempRuntime folder;
    PythonRuntime runtime;
    ASSERT_TRUE(loadPythonRuntimeFrom(runtime, folder.text(), answeringScript));
    EXPECT_EQ(call(runtime, "abc"), "1:ABC");
    // Bytes pass unchanged both ways, a NUL and multi-byte characters included; the
    // module's state stays between calls.
    using namespace std::string_literals;
    EXPECT_EQ(call(runtime, "tenge \xE2\x82\xB8\0x"s), "2:TENGE \xE2\x82\xB8\0X"s);
    EXPECT_EQ(call(runtime, ""), "3:");
}

TEST(PythonRuntime, FailedCallsGiveNullUntilTheErrorIsCleared) {
    TempRuntime folder;
    PythonRuntime runtime;
    ASSERT_TRUE(loadPythonRuntimeFrom(runtime, folder.text(), answeringScript));

    // A raising calculate: the call fails, and so does the next one while the error stands.
    EXPECT_EQ(call(runtime, "raise"), std::nullopt);
    EXPECT_EQ(call(runtime, "abc"), std::nullopt);
    runtime.PyErr_Clear();
    EXPECT_TRUE(call(runtime, "abc").value_or("").ends_with(":ABC"));

    // A result that is not a string: the conversion fails.
    PyRef argument = runtime.PyUnicode_FromStringAndSize("number", 6);
    PyRef result = runtime.PyObject_CallOneArg(runtime.calculateFunction, argument);
    ASSERT_NE(result, nullptr);
    std::ptrdiff_t size = 0;
    EXPECT_EQ(runtime.PyUnicode_AsUTF8AndSize(result, &size), nullptr);
    runtime.Py_DecRef(result);
    runtime.Py_DecRef(argument);
    runtime.PyErr_Clear();

    // Input that is not UTF-8 makes no string.
    EXPECT_EQ(runtime.PyUnicode_FromStringAndSize("\xC3\x28", 2), nullptr);
    runtime.PyErr_Clear();
    EXPECT_TRUE(call(runtime, "abc").value_or("").ends_with(":ABC"));
}

TEST(PythonRuntime, LoadsTheProgramsOwnScriptFromBesideTheProgram) {
    PythonRuntime runtime;
    ASSERT_TRUE(loadPythonRuntime(runtime, programInstance()));
    // The stock script (the suite's tool) answers with its header line first.
    const std::string answer = call(runtime, "3\nPens\t10\t2\t5\t10\t100").value_or("(failed)");
    EXPECT_EQ(answer.substr(0, answer.find('\n')), "Item\tTarget\tPacks\tUnits\tCost_KZT");
}

// Descriptors 1 and 2 of the program into one file while it lives.
struct CapturedOutput {
    TempFolder folder;
    int saved[2];
    int file;

    CapturedOutput() {
        std::fflush(stdout);
        std::fflush(stderr);
        file = open((folder.path / "output").string().c_str(),
                    O_RDWR | O_CREAT | O_TRUNC | O_BINARY, 0600);
        saved[0] = dup(1);
        saved[1] = dup(2);
        dup2(file, 1);
        dup2(file, 2);
        keepOwnStandardHandles();
    }

    std::string finish() {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(saved[0], 1);
        dup2(saved[1], 2);
        close(saved[0]);
        close(saved[1]);
        close(file);
        keepOwnStandardHandles();
        return readFile(folder.path / "output");
    }
};

TEST(PythonRuntime, RuntimePrintsNothingWhileTheProgramStillDoes) {
    const char* noisyScript =
        "import os, sys, warnings\n"
        "print('script stdout')\n"
        "sys.stderr.write('script stderr\\n')\n"
        "os.write(1, b'script descriptor 1\\n')\n"
        "os.write(2, b'script descriptor 2\\n')\n"
        "warnings.warn('script warning')\n"
        "def calculate(text):\n"
        "    print('calculate stdout')\n"
        "    sys.stderr.write('calculate stderr\\n')\n"
        "    return text\n";
    const char* failingScript = "print('before')\nraise ValueError('a traceback for nobody')\n";
    bool noisyLoaded = false;
    bool failingLoaded = true;
    std::optional<std::string> answer;
    // No test assertion may print while the output is captured.
    CapturedOutput captured;
    {
        TempRuntime folder;
        PythonRuntime runtime;
        noisyLoaded = loadPythonRuntimeFrom(runtime, folder.text(), noisyScript);
        if (noisyLoaded) answer = call(runtime, "answer");
        std::printf("program stdout\n");
        std::fflush(stdout);
        std::fprintf(stderr, "program stderr\n");
    }
    {
        TempRuntime folder;
        PythonRuntime runtime;
        failingLoaded = loadPythonRuntimeFrom(runtime, folder.text(), failingScript);
    }
    const std::string output = captured.finish();
    EXPECT_TRUE(noisyLoaded);
    EXPECT_EQ(answer, "answer");
    EXPECT_FALSE(failingLoaded);
    EXPECT_EQ(output, "program stdout\nprogram stderr\n");
}

#ifdef _WIN32
template <class Function>
Function procedure(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

TEST(PythonRuntime, MissingScriptResourceStopsBeforeTheRuntimeStarts) {
    PythonRuntime runtime;
    // A module without resource 301.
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
    writeFile(files.path / "in", "x");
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
    EXPECT_EQ(readFile(names[1]), "before");
    EXPECT_EQ(readFile(names[2]), "before");
}
#else
TEST(PythonRuntime, PythonEnvironmentVariablesDoNotReachTheRuntime) {
    // The embeddable distribution ignores them because of its ._pth file; so does this build.
    TempFolder shadow;
    writeFile(shadow.path / "re.py", "raise ImportError('the environment reached the runtime')\n");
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
#endif

}  // namespace
