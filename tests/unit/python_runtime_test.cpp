// The runtime host: each failure that can be arranged, the release at exit, and calls into a
// loaded script. Natively through Debian's CPython; under Wine through the test stand-in of
// python314.dll, which forwards to a CPython on the Linux side (tools/python-standin).
#include "python_runtime_test.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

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

TEST(PythonRuntime, EachFailureStopsTheLoadWhereItArises) {
    const Reached nothing{false, false, false, false};
    const Reached initialised{true, true, true, false};
    // clang-format off
    const struct {
        const char* name;
        Entry pth = Entry::File, zip = Entry::File, library = Entry::File;
        const char* script = answeringScript;
        bool loads = false;
        Reached reached;
    } cases[] = {
        {.name = "no ._pth", .pth = Entry::Missing, .reached = nothing},
        // The library is not even loaded when the zip is missing.
        {.name = "no zip", .zip = Entry::Missing, .reached = nothing},
        {.name = "no library", .library = Entry::Missing, .reached = nothing},
        {.name = "._pth is a folder", .pth = Entry::Folder, .loads = true, .reached = {true, true, true, true}},
        {.name = "syntax error", .script = "def calculate(:\n", .reached = initialised},
        {.name = "raising script", .script = "raise ValueError('no')\n", .reached = initialised},
        {.name = "no calculate", .script = "def calc(text):\n    return text\n", .reached = initialised},
        {.name = "empty script", .script = "", .reached = initialised},
    };
    // clang-format on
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
    // clang-format off
    const struct {
        const char* script;
        std::vector<std::string> calls;
    } cases[] = {
        {.script = answeringScript, .calls = {"Py_DecRef(calculate)", "Py_FinalizeEx"}},
        {.script = "def calculate(:\n", .calls = {"Py_FinalizeEx"}},  // a failed script still finalises
    };
    // clang-format on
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
        file = openCaptureFile(folder.path / "output");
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
        return readBytes(folder.path / "output");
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

}  // namespace
