// A Python runtime without Python, for the calculation and everything built on it. Its
// calculate returns the given answer, or else what the scripts return for a valid document:
// one report row per input record (the record's key and "1") and totals that count the records.
// It can raise or return a result that is no text instead. Objects are heap strings whose
// references are counted; the last input, the calls and the cleared errors are recorded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/python_runtime.h"
#include "test_support.h"

struct FakeScript {
    std::optional<std::string> answer;  // none: a report row per record
    bool raises = false;                // calculate raises: the call gives null
    bool returnsNonString = false;      // the result converts to no text
    std::string lastInput;
    int calls = 0;
    int liveObjects = 0;
    int errorClears = 0;
};

inline FakeScript fakeScript;

namespace fakeDetail {

inline int calculateMarker;

struct FakeObject {
    std::string text;
    bool isString = true;
};

inline PyRef make(std::string text, bool isString = true) {
    ++fakeScript.liveObjects;
    return new FakeObject{std::move(text), isString};
}

inline std::string answerPerRecord(const std::string& input) {
    std::vector<std::string> records = split(input, '\n');
    if (currentTool == ToolKind::Stock) records.erase(records.begin());  // the safety days
    std::string answer = "header";
    const std::size_t keyCell = currentTool == ToolKind::Payments ? 1 : 0;  // after the mark
    for (const std::string& record : records) {
        answer += '\n';
        answer += split(record, '\t')[keyCell];
        answer += "\t1";
    }
    answer += "\nTOTAL";
    const std::string count = std::to_string(records.size());
    for (std::size_t i = 0; i < currentToolTexts().totalLabels.size(); ++i) {
        answer += '\t';
        answer += count;
    }
    return answer;
}

inline PyRef fromString(const char* data, std::ptrdiff_t length) {
    return make(std::string(data, static_cast<std::size_t>(length)));
}

inline PyRef call(PyRef function, PyRef argument) {
    EXPECT_EQ(function, &calculateMarker);
    ++fakeScript.calls;
    fakeScript.lastInput = static_cast<FakeObject*>(argument)->text;
    if (fakeScript.raises) return nullptr;
    return make(fakeScript.answer ? *fakeScript.answer : answerPerRecord(fakeScript.lastInput),
                !fakeScript.returnsNonString);
}

inline const char* asUtf8(PyRef object, std::ptrdiff_t* length) {
    auto* fake = static_cast<FakeObject*>(object);
    if (!fake->isString) return nullptr;
    *length = static_cast<std::ptrdiff_t>(fake->text.size());
    return fake->text.data();
}

inline void decRef(PyRef object) {
    --fakeScript.liveObjects;
    delete static_cast<FakeObject*>(object);
}

inline void errClear() { ++fakeScript.errorClears; }

}  // namespace fakeDetail

// Puts the fake into a runtime record for as long as it lives, with a fresh script: into a
// record of its own, or into the process-wide one for the code that calls that. Every object
// must be released by then; nothing of the fake is released as a real runtime would be.
struct FakeRuntime {
    PythonRuntime own;
    PythonRuntime& runtime;
    FakeScript& script = fakeScript;

    FakeRuntime() : FakeRuntime(own) {}
    explicit FakeRuntime(PythonRuntime& target) : runtime(target) {
        script = FakeScript{};
        EXPECT_EQ(runtime.calculateFunction, nullptr) << "a real runtime is loaded";
        runtime.calculateFunction = &fakeDetail::calculateMarker;
        runtime.PyUnicode_FromStringAndSize = fakeDetail::fromString;
        runtime.PyObject_CallOneArg = fakeDetail::call;
        runtime.PyUnicode_AsUTF8AndSize = fakeDetail::asUtf8;
        runtime.Py_DecRef = fakeDetail::decRef;
        runtime.PyErr_Clear = fakeDetail::errClear;
    }
    ~FakeRuntime() {
        EXPECT_EQ(script.liveObjects, 0);
        runtime.calculateFunction = nullptr;
        runtime.PyUnicode_FromStringAndSize = nullptr;
        runtime.PyObject_CallOneArg = nullptr;
        runtime.PyUnicode_AsUTF8AndSize = nullptr;
        runtime.Py_DecRef = nullptr;
        runtime.PyErr_Clear = nullptr;
    }
    FakeRuntime(const FakeRuntime&) = delete;
    FakeRuntime& operator=(const FakeRuntime&) = delete;
};
