// The runtime library's entry points that the host calls, listed once: both loaders look them
// up from this list, and the release check of an embeddable archive reads the same names from
// the release facts (app/release_facts.cpp).
#pragma once

#include <cstddef>

// Python objects are only passed through; the program never looks inside them.
using PyRef = void*;

// X(name, result, parameters...) for each, in the order the loaders look them up.
#define ORVEL_PYTHON_ENTRY_POINTS(X)                                   \
    X(Py_InitializeEx, void, int)                                      \
    X(PyRun_SimpleString, int, const char*)                            \
    X(PyImport_AddModule, PyRef, const char*)                          \
    X(PyObject_GetAttrString, PyRef, PyRef, const char*)               \
    X(PyUnicode_FromStringAndSize, PyRef, const char*, std::ptrdiff_t) \
    X(PyObject_CallOneArg, PyRef, PyRef, PyRef)                        \
    X(PyUnicode_AsUTF8AndSize, const char*, PyRef, std::ptrdiff_t*)    \
    X(Py_DecRef, void, PyRef)                                          \
    X(PyErr_Clear, void, void)                                         \
    X(Py_FinalizeEx, int, void)

// Every entry point's address, null until found.
struct PythonEntryPoints {
#define ORVEL_ENTRY_POINTER(name, result, ...) result (*name)(__VA_ARGS__) = nullptr;
    ORVEL_PYTHON_ENTRY_POINTS(ORVEL_ENTRY_POINTER)
#undef ORVEL_ENTRY_POINTER
};

// Looks each up in the list's order, up to the first one the library lacks: false then, and
// those found before it are in entries. find(name) gives the address as void (*)(), or null.
template <class Find>
bool findEntryPoints(PythonEntryPoints& entries, Find find) {
#define ORVEL_FIND_ENTRY(name, ...)                                       \
    entries.name = reinterpret_cast<decltype(entries.name)>(find(#name)); \
    if (entries.name == nullptr) return false;
    ORVEL_PYTHON_ENTRY_POINTS(ORVEL_FIND_ENTRY)
#undef ORVEL_FIND_ENTRY
    return true;
}
