#include "calc/python_runtime.h"
PythonRuntime pythonRuntime;
PythonRuntime::~PythonRuntime() {}
bool loadPythonRuntime(PythonRuntime&, void*) { return false; }
bool loadPythonRuntimeFrom(PythonRuntime&, const std::u16string&, const std::string&) { return false; }
