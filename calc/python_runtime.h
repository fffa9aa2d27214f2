// The embedded CPython runtime: loaded once at start-up, released at process exit.
#pragma once

#include <cstddef>
#include <string>

#include "calc/python_entry_points.h"

struct PythonRuntime {
    void* module = nullptr;             // the loaded library (ucrtbase first, then Python)
    PyRef calculateFunction = nullptr;  // owned reference to the script's calculate
    int (*Py_FinalizeEx)() = nullptr;   // set once the runtime is initialised
    PyRef (*PyUnicode_FromStringAndSize)(const char*, std::ptrdiff_t) = nullptr;
    PyRef (*PyObject_CallOneArg)(PyRef, PyRef) = nullptr;
    const char* (*PyUnicode_AsUTF8AndSize)(PyRef, std::ptrdiff_t*) = nullptr;
    void (*Py_DecRef)(PyRef) = nullptr;
    void (*PyErr_Clear)() = nullptr;

    PythonRuntime() = default;
    PythonRuntime(const PythonRuntime&) = delete;
    PythonRuntime& operator=(const PythonRuntime&) = delete;
    ~PythonRuntime();  // releases what was reached: calculate, the runtime, the library
};

// Takes the entry points of the calculation path into the record, also when the library
// lacked a later one.
inline void keepEntryPoints(PythonRuntime& runtime, const PythonEntryPoints& entries) {
    runtime.PyUnicode_FromStringAndSize = entries.PyUnicode_FromStringAndSize;
    runtime.PyObject_CallOneArg = entries.PyObject_CallOneArg;
    runtime.PyUnicode_AsUTF8AndSize = entries.PyUnicode_AsUTF8AndSize;
    runtime.Py_DecRef = entries.Py_DecRef;
    runtime.PyErr_Clear = entries.PyErr_Clear;
}

// An owned reference, released through the runtime when the handle goes out of scope.
struct OwnedRef {
    const PythonRuntime& runtime;
    PyRef object;
    OwnedRef(const PythonRuntime& owner, PyRef owned) : runtime(owner), object(owned) {}
    OwnedRef(const OwnedRef&) = delete;
    OwnedRef& operator=(const OwnedRef&) = delete;
    ~OwnedRef() {
        if (object != nullptr) runtime.Py_DecRef(object);
    }
};

// The one runtime of the process.
extern PythonRuntime pythonRuntime;

// Loads the runtime from the "runtime" folder beside the executable and runs the tool's
// script. Windows: instance is the module holding the script resource. POSIX: instance is unused
// and the script built in for currentTool is run. Never throws; false on any failure.
bool loadPythonRuntime(PythonRuntime& runtime, void* instance);

// The same load from a given runtime folder (ending in a separator) with a given script;
// loadPythonRuntime calls it. Tests use it to arrange failures.
bool loadPythonRuntimeFrom(PythonRuntime& runtime, const std::u16string& runtimeFolder,
                           const std::string& script);
