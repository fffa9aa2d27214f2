// Questions asked inside a running program, through the probe library hooked into its UI thread
// (probe_library.cpp, probe_channel.h): its accessible tree as a screen reader reads it there,
// and the WinEvents it sends.
#pragma once

#include <string>
#include <vector>

#include "probe_channel.h"
#include "remote_window.h"

class Probe {
public:
    // Hooks the probe into the thread of the program's main window; ready() tells whether it is.
    explicit Probe(const Program& program);
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    bool ready() const { return channel != nullptr && hook != nullptr; }
    // The answer to one question, or "! ..." when none came.
    std::wstring ask(const std::wstring& question);

private:
    HWND window;
    HMODULE library = nullptr;
    HHOOK hook = nullptr;
    HANDLE mapping = nullptr;
    ProbeChannel* channel = nullptr;
};

// One object of the tree: an IAccessible of its own, or an element its parent answers for.
struct AccessibleNode {
    int depth = 0;
    bool element = false;
    long role = 0;
    std::wstring name, value;
    RECT place{};  // screen coordinates
    long childId = 0;
};
std::vector<AccessibleNode> accessibleTree(Probe& probe);
// The tree as text, for a failure's message.
std::wstring treeText(const std::vector<AccessibleNode>& tree);

// A WinEvent the program sent, as the probe recorded it.
struct RecordedEvent {
    unsigned long event = 0;
    long object = 0, child = 0;
};
std::vector<RecordedEvent> recordedEvents(Probe& probe);
