// Questions asked inside a running program, through the probe library hooked into its UI thread
// (probe_library.cpp, probe_channel.h), about what another process cannot read under Wine: its
// accessible tree as a screen reader reads it there, the WinEvents it sends, the items of an
// open menu and a list item's tooltip.
#pragma once

#include <filesystem>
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

// What a screen reader said since "watch" or the last call, one line a thing said: "focus",
// the focused object's name and value; or "live" and the live element's name. Tabs part them.
std::vector<std::wstring> saidSince(Probe& probe);

// The captions of the menu that shows, in order (a separator is empty); none when no menu
// answers.
std::vector<std::wstring> menuCaptions(Probe& probe);
// The tooltip the list's parent gives for an item through LVN_GETINFOTIPW, asked as the list
// asks when the pointer rests on the item.
std::wstring infoTip(Probe& probe, HWND list, int item);

// Drops the files onto the program's main window as a user drags them there from the desktop
// (posted, from inside the program); true once the drop is on its way.
bool dropFiles(const Program& program, const std::vector<std::filesystem::path>& files);
