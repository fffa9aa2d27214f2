// The runtime host tests' runtime folders and the platform helpers they share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "calc/python_runtime.h"
#include "test_support.h"

namespace fs = std::filesystem;

fs::path programFolder();

// What loadPythonRuntime takes for the program's own script.
void* programInstance();

// A library that lacks entry points, and the first of the nine entry points (numbered from 1)
// that it lacks.
fs::path missingEntryLibrary();
extern const int firstMissingEntry;

// Puts the runtime library into a runtime folder.
void placeLibrary(const fs::path& library, const fs::path& target);

// A new file for the captured output, opened for reading and writing as bytes.
int openCaptureFile(const fs::path& path);

// The program's standard handles follow descriptors 0 to 2 again (Windows); nothing elsewhere.
void keepOwnStandardHandles();

// The runtime folder beside the suite: laid out by the native build, and for Wine by
// tools/python-standin (with the stand-in library).
inline fs::path builtRuntimeLibrary() { return programFolder() / "runtime" / "python314.dll"; }

enum class Entry { File, Missing, Folder };

// A runtime folder with each of its three names present as a file, missing, or a folder.
// Declare it before the PythonRuntime: the library is released before the folder goes.
struct TempRuntime {
    TempFolder folder;

    explicit TempRuntime(Entry pth = Entry::File, Entry zip = Entry::File,
                         Entry library = Entry::File,
                         const fs::path& libraryFile = builtRuntimeLibrary()) {
        place(pth, "python314._pth",
              [&](const fs::path& p) { writeBytes(p, "python314.zip\n.\n"); });
        place(zip, "python314.zip", [&](const fs::path& p) { writeBytes(p, ""); });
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

inline const char* const answeringScript =
    "calls = 0\n"
    "def calculate(text):\n"
    "    global calls\n"
    "    calls += 1\n"
    "    if text == 'raise':\n"
    "        raise ValueError('rejected')\n"
    "    if text == 'number':\n"
    "        return 42\n"
    "    return str(calls) + ':' + text.upper()\n";

// What the record holds: which states of the load were reached.
struct Reached {
    bool library;
    bool entryPoints;  // the five kept for the calculation path
    bool initialised;
    bool calculate;
};

inline void expectReached(const PythonRuntime& runtime, Reached reached) {
    EXPECT_EQ(runtime.module != nullptr, reached.library);
    EXPECT_EQ(runtime.PyUnicode_FromStringAndSize != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.PyObject_CallOneArg != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.PyUnicode_AsUTF8AndSize != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.Py_DecRef != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.PyErr_Clear != nullptr, reached.entryPoints);
    EXPECT_EQ(runtime.Py_FinalizeEx != nullptr, reached.initialised);
    EXPECT_EQ(runtime.calculateFunction != nullptr, reached.calculate);
}
