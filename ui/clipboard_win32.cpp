// The system clipboard, opened for one exchange at a time by the main window.
#include "ui/clipboard_win32.h"

#include <cstring>

#include "model/helpers.h"
#include "ui/binding_win32.h"

namespace {

// The clipboard open for the main window; another program holding it is told to the user,
// who may try again: it is asked once, with no wait.
struct OpenClipboardScope {
    OpenClipboardScope() {
        if (OpenClipboard(ui->mainWindow) == FALSE) failWith("clipboardBusy");
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
    ~OpenClipboardScope() { CloseClipboard(); }
};

// Movable memory holding the bytes, for the clipboard to own once it takes it.
struct GlobalCopy {
    HGLOBAL memory = nullptr;
    GlobalCopy(const void* data, std::size_t bytes) : memory(GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        require(memory != nullptr, "no memory for the clipboard");
        void* target = GlobalLock(memory);
        require(target != nullptr, "clipboard memory not locked");
        std::memcpy(target, data, bytes);
        GlobalUnlock(memory);
    }
    GlobalCopy(const GlobalCopy&) = delete;
    GlobalCopy& operator=(const GlobalCopy&) = delete;
    ~GlobalCopy() {
        if (memory != nullptr) GlobalFree(memory);
    }
    // The clipboard owns the memory it took.
    void giveTo(UINT format) {
        require(SetClipboardData(format, memory) != nullptr, "clipboard data not set");
        memory = nullptr;
    }
};

}  // namespace

bool clipboardHasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }

void putOnClipboard(const CopiedRows& copied) {
    const UINT htmlFormat = RegisterClipboardFormatW(L"HTML Format");
    require(htmlFormat != 0, "HTML clipboard format not registered");
    // Both with their terminating NUL, made before the clipboard is touched.
    GlobalCopy text(copied.text.c_str(), (copied.text.size() + 1) * sizeof(char16_t));
    GlobalCopy html(copied.html.c_str(), copied.html.size() + 1);
    const OpenClipboardScope open;
    require(EmptyClipboard() != FALSE, "clipboard not emptied");
    text.giveTo(CF_UNICODETEXT);
    html.giveTo(htmlFormat);
}

std::u16string clipboardText() {
    const OpenClipboardScope open;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data == nullptr) return {};
    const auto* units = static_cast<const char16_t*>(GlobalLock(data));
    if (units == nullptr) return {};
    const OnScopeExit unlock([data] { GlobalUnlock(data); });
    // The text ends at its NUL, or at the end of its memory if a program left none.
    const std::size_t capacity = GlobalSize(data) / sizeof(char16_t);
    std::size_t length = 0;
    while (length < capacity && units[length] != u'\0') ++length;
    return std::u16string(units, length);
}
