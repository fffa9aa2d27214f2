// A runtime library that stops short: it exports the entry points up to PyObject_CallOneArg
// and none after, for the test of a missing entry point. Nothing here is ever called.
#include <cstddef>

extern "C" {

__declspec(dllexport) void Py_InitializeEx(int) {}
__declspec(dllexport) int PyRun_SimpleString(const char*) { return -1; }
__declspec(dllexport) void* PyImport_AddModule(const char*) { return nullptr; }
__declspec(dllexport) void* PyObject_GetAttrString(void*, const char*) { return nullptr; }
__declspec(dllexport) void* PyUnicode_FromStringAndSize(const char*, std::ptrdiff_t) {
    return nullptr;
}
__declspec(dllexport) void* PyObject_CallOneArg(void*, void*) { return nullptr; }

}  // extern "C"
