// The runtime host on Windows: the embeddable CPython from runtime\ beside the executable.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/python_runtime.h"
#include "product.h"

PythonRuntime pythonRuntime;

namespace {

// Null when the library lacks the function.
template <class Function>
Function procedure(HMODULE library, const char* name) {
    // Through void (*)(): a cast between unrelated function types would be warned about.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

using StreamFunction = void* (*)(unsigned);
using ReopenFunction = int (*)(void**, const wchar_t*, const wchar_t*, void*);

// The steps from the file tests on. The script comes from the script resource of instance
// when none is given.
bool load(PythonRuntime& runtime, const std::wstring& folder, HMODULE instance,
          const std::string* givenScript) {
    for (const wchar_t* name : {L"python314._pth", L"python314.zip", L"python314.dll"}) {
        if (GetFileAttributesW((folder + name).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    }

    // The Python library writes to the universal runtime's streams; they go to the null
    // device before it loads. The program's own streams are its C runtime's, not these.
    HMODULE crt = LoadLibraryExW(L"ucrtbase.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    runtime.module = crt;
    if (crt == nullptr) return false;
    auto stream = procedure<StreamFunction>(crt, "__acrt_iob_func");
    auto reopen = procedure<ReopenFunction>(crt, "_wfreopen_s");
    if (stream == nullptr || reopen == nullptr) return false;
    for (unsigned number = 0; number < 3; ++number) {
        void* file = nullptr;
        if (reopen(&file, L"NUL", number == 0 ? L"r" : L"w", stream(number)) != 0) return false;
    }

    // Its dependencies only from its own folder and the system folder.
    HMODULE python =
        LoadLibraryExW((folder + L"python314.dll").c_str(), nullptr,
                       LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    runtime.module = python;
    FreeLibrary(crt);  // the Python library holds it now, and with it the redirection
    if (python == nullptr) return false;

    PythonEntryPoints entries;
    const bool complete = findEntryPoints(
        entries, [python](const char* name) { return procedure<void (*)()>(python, name); });
    keepEntryPoints(runtime, entries);
    if (!complete) return false;

    std::string script;
    if (givenScript != nullptr) {
        script = *givenScript;
    } else {
        HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(ORVEL_ID_SCRIPT), RT_RCDATA);
        if (found == nullptr) return false;
        HGLOBAL loaded = LoadResource(instance, found);
        if (loaded == nullptr) return false;
        const void* data = LockResource(loaded);
        if (data == nullptr) return false;
        script.assign(static_cast<const char*>(data), SizeofResource(instance, found));
    }

    entries.Py_InitializeEx(0);  // no signal handlers
    runtime.Py_FinalizeEx = entries.Py_FinalizeEx;
    // A failing script's traceback went to the null device.
    if (entries.PyRun_SimpleString(script.c_str()) != 0) return false;
    PyRef mainModule = entries.PyImport_AddModule("__main__");  // borrowed
    if (mainModule == nullptr) return false;
    runtime.calculateFunction = entries.PyObject_GetAttrString(mainModule, "calculate");
    return runtime.calculateFunction != nullptr;
}

std::wstring toWindows(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

PythonRuntime::~PythonRuntime() {
    if (calculateFunction != nullptr) Py_DecRef(calculateFunction);
    if (Py_FinalizeEx != nullptr) Py_FinalizeEx();
    if (module != nullptr) FreeLibrary(static_cast<HMODULE>(module));
}

bool loadPythonRuntime(PythonRuntime& runtime, void* instance) {
    try {
        std::vector<wchar_t> buffer(32768);
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0 || length > 32767) return false;
        const std::wstring_view path(buffer.data(), length);
        const std::size_t separator = path.find_last_of(L"\\/");
        std::wstring folder(separator == path.npos ? L"" : path.substr(0, separator + 1));
        return load(runtime, folder + L"runtime\\", static_cast<HMODULE>(instance), nullptr);
    } catch (const std::exception&) {
        return false;  // no memory
    }
}

bool loadPythonRuntimeFrom(PythonRuntime& runtime, const std::u16string& runtimeFolder,
                           const std::string& script) {
    try {
        return load(runtime, toWindows(runtimeFolder), nullptr, &script);
    } catch (const std::exception&) {
        return false;
    }
}
