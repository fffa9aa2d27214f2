// The channel between a window test and the probe library it hooks into a program's UI thread
// (probe_library.cpp): a named shared memory block per program process. The test writes a
// question, raises `asked` and posts probeMessageName to the program's window; the probe takes
// the message out of the queue on that thread, answers in `answer` and sets `answered` to
// `asked`. Questions are a word and optional arguments separated by tabs:
//
//   tree           the main window's accessible tree, one object a line (probe_library.cpp)
//   watch          from now on, record the WinEvents of the process
//   events         the events recorded since "watch" or the last "events", one a line
//   said           what a screen reader says since "watch" or the last "said": on a focus the
//                  object's name and value, on a live region's change the element's name
//   state WINDOW   the state of the window's client object, hexadecimal
//   lines WINDOW   the widest line of the window's text in its own font, and its client width
//   navigate DIR ID  where a reader's next or previous step (DIR) leads from the main window's
//                  child ID: the element's name, value and child id
//   menu           the captions of the popup menu that shows, one a line (a separator empty)
//   tip LIST ROW   the tooltip the list's parent gives for the row (LIST: the handle, decimal)
//   drop PATH...   posts the main window a drop of those files (WM_DROPFILES), as the desktop
//                  delivers one; answers "dropped" once it is posted
//
// Test support, never shipped.
#pragma once

#include <windows.h>

#include <string>

inline constexpr const wchar_t* probeMessageName = L"OrvelProbeQuestion";
inline constexpr const char* probeHookName = "probeHook";

struct ProbeChannel {
    volatile LONG asked;
    volatile LONG answered;
    wchar_t question[4096];
    wchar_t answer[256 * 1024];
};

// The shared block's name for a program process.
inline std::wstring probeChannelName(DWORD processId) {
    return L"OrvelProbeChannel." + std::to_wstring(processId);
}
