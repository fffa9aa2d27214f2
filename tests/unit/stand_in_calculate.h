// A stand-in for the script's calculate in the process-wide runtime, for the tests of the
// session and the row operations: one report row per input record (its key and "1") and totals
// that count the records, or a rejection as the scripts give it. The view refresh is recorded.
#pragma once

#include <string>
#include <vector>

#include "calc/python_runtime.h"
#include "test_support.h"
#include "ui/session.h"

struct StandInCalculate {
    std::string rejection;  // answered with "!" in front when not empty
    int calls = 0;
    int liveObjects = 0;
};

inline StandInCalculate standIn;
inline std::vector<int> refreshes;  // the rows of every refresh, in order
inline int standInMarker;

namespace standInDetail {

inline PyRef fromString(const char* data, std::ptrdiff_t length) {
    ++standIn.liveObjects;
    return new std::string(data, static_cast<std::size_t>(length));
}

inline PyRef call(PyRef, PyRef argument) {
    ++standIn.calls;
    ++standIn.liveObjects;
    if (!standIn.rejection.empty()) return new std::string("!" + standIn.rejection);
    std::vector<std::string> records = split(*static_cast<std::string*>(argument), '\n');
    if (currentTool == ToolKind::Stock) records.erase(records.begin());  // the safety days
    std::string answer = "header";
    for (const std::string& record : records)
        answer += "\n" + split(record, '\t')[currentTool == ToolKind::Payments ? 1 : 0] + "\t1";
    answer += "\nTOTAL";
    for (std::size_t i = 0; i < currentToolTexts().totalLabels.size(); ++i)
        answer += "\t" + std::to_string(records.size());
    return new std::string(answer);
}

inline const char* asUtf8(PyRef object, std::ptrdiff_t* length) {
    auto* text = static_cast<std::string*>(object);
    *length = static_cast<std::ptrdiff_t>(text->size());
    return text->data();
}

inline void decRef(PyRef object) {
    --standIn.liveObjects;
    delete static_cast<std::string*>(object);
}

inline void errClear() {}

inline void noteRefresh(int row) { refreshes.push_back(row); }

}  // namespace standInDetail

// Puts the stand-in into the global runtime for one test, and takes it out again.
struct StandInScope {
    void (*savedRefresh)(int) = refreshView;

    StandInScope() {
        standIn = StandInCalculate{};
        refreshes.clear();
        refreshView = standInDetail::noteRefresh;
        EXPECT_EQ(pythonRuntime.calculateFunction, nullptr) << "a real runtime is loaded";
        pythonRuntime.calculateFunction = &standInMarker;
        pythonRuntime.PyUnicode_FromStringAndSize = standInDetail::fromString;
        pythonRuntime.PyObject_CallOneArg = standInDetail::call;
        pythonRuntime.PyUnicode_AsUTF8AndSize = standInDetail::asUtf8;
        pythonRuntime.Py_DecRef = standInDetail::decRef;
        pythonRuntime.PyErr_Clear = standInDetail::errClear;
    }

    ~StandInScope() {
        EXPECT_EQ(standIn.liveObjects, 0);
        // Nothing of the stand-in may be released at exit.
        pythonRuntime.calculateFunction = nullptr;
        pythonRuntime.PyUnicode_FromStringAndSize = nullptr;
        pythonRuntime.PyObject_CallOneArg = nullptr;
        pythonRuntime.PyUnicode_AsUTF8AndSize = nullptr;
        pythonRuntime.Py_DecRef = nullptr;
        pythonRuntime.PyErr_Clear = nullptr;
        refreshView = savedRefresh;
    }
};
