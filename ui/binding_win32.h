// What every Win32 binding file shares: text at the API boundary, colours, and small scopes
// that put back what a handler changed, on every path out of it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

// wchar_t is 16 bits on Windows: UTF-16 text crosses the API boundary by reinterpretation.
inline const wchar_t* wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

inline COLORREF colourOf(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Runs the release when the scope ends; written right beside the acquisition it undoes.
template <typename Release>
struct OnScopeExit {
    Release release;
    explicit OnScopeExit(Release action) : release(std::move(action)) {}
    OnScopeExit(const OnScopeExit&) = delete;
    OnScopeExit& operator=(const OnScopeExit&) = delete;
    ~OnScopeExit() { release(); }
};

// BeginPaint … EndPaint: a paint that fails half-way still validates the window.
struct PaintScope {
    HWND window;
    PAINTSTRUCT paint{};
    HDC dc;
    explicit PaintScope(HWND painted) : window(painted), dc(BeginPaint(painted, &paint)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window, &paint); }
};

// An owner-draw handler gets a DC that others go on using: its font, colours, background mode
// and brush are put back as they were.
struct SavedDc {
    HDC dc;
    int saved;
    explicit SavedDc(HDC drawn) : dc(drawn), saved(SaveDC(drawn)) {}
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;
    ~SavedDc() {
        if (saved != 0) RestoreDC(dc, saved);
    }
};

// No repaint of the window while many changes are made to it; drawing resumes at the end.
struct RedrawOff {
    HWND window;
    explicit RedrawOff(HWND changed) : window(changed) {
        SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;
    ~RedrawOff() { SendMessageW(window, WM_SETREDRAW, TRUE, 0); }
};

// A flag that is set for as long as the scope lasts: a refresh or a command under way.
struct FlagScope {
    bool& flag;
    explicit FlagScope(bool& raised) : flag(raised) { flag = true; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    ~FlagScope() { flag = false; }
};
