/*
 * Starts another program, drives its windows from outside and reads back what they show, as
 * messages, list contents and screen pixels. Queries go through ask, which throws when no answer
 * comes in time; list messages that carry pointers get them from a RemoteBlock, memory allocated
 * inside the program itself. startProgram fills a Program with a process handle, startTool adds
 * the main window, and waitForExit, which closeProgram ends in, closes the handle and clears both.
 * Button presses, single keys and double clicks are only posted, so a caller has to wait for their
 * effect, usually with waitUntil.
 */
#include "remote_window.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

// The longest wait for one sent message; SMTO_ABORTIFHUNG can end it sooner when the system
// considers the window hung.
constexpr UINT queryTimeoutMs = 15000;

// Gives 0 for a window that is already gone, which matches no started program.
DWORD processOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    return id;
}

// A block of memory inside the program, for the messages whose pointers it dereferences.
struct RemoteBlock {
    // Owned: the destructor frees the memory through this handle and then closes it, in that
    // order.
    HANDLE process = nullptr;
    // An address in the program's address space. Here it serves only for offset arithmetic and as
    // a message parameter; dereferencing it in this process would read unrelated memory or crash.
    // Being a char pointer, it counts offsets in bytes.
    char* address = nullptr;
    std::size_t size = 0;

    RemoteBlock(HWND window, std::size_t bytes) : size(bytes) {
        // VM_OPERATION is needed to allocate and free, the other two rights for read and write.
        process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                              processOf(window));
        if (process == nullptr) throw std::runtime_error("cannot open the program's process");
        address = static_cast<char*>(
            VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        // No destructor runs for an object whose constructor throws, so the handle has to be
        // closed here.
        if (address == nullptr) {
            CloseHandle(process);
            throw std::runtime_error("cannot allocate memory in the program");
        }
    }
    ~RemoteBlock() {
        // MEM_RELEASE demands size 0 and the address VirtualAllocEx returned; it frees the whole
        // allocation.
        VirtualFreeEx(process, address, 0, MEM_RELEASE);
        CloseHandle(process);
    }
    // A copy would free the same memory and close the same handle twice.
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    // The caller keeps offset plus bytes within the block. A failed copy throws, so a test does
    // not go on with a half-written request.
    void write(std::size_t offset, const void* data, std::size_t bytes) {
        if (!WriteProcessMemory(process, address + offset, data, bytes, nullptr))
            throw std::runtime_error("cannot write the program's memory");
    }
    void read(std::size_t offset, void* data, std::size_t bytes) const {
        if (!ReadProcessMemory(process, address + offset, data, bytes, nullptr))
            throw std::runtime_error("cannot read the program's memory");
    }
};

// Capacity of a remote text buffer in wchar_t units, the terminating zero included: a longer
// caption or cell comes back cut to 511 units.
constexpr int textUnits = 512;

// Copies the whole buffer and then cuts it at the first zero. The bounded wcsnlen keeps the length
// at 512 even if no zero is there.
std::wstring readRemoteText(const RemoteBlock& block, std::size_t offset) {
    std::wstring text(textUnits, L'\0');
    block.read(offset, text.data(), textUnits * sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), textUnits));
    return text;
}

// The list takes the request and returns the answer in the same RECT: on the way in its fields
// hold codes (see listItemRect and listSubItemRect), on the way out the list's client coordinates.
RECT remoteRect(HWND list, UINT message, int item, RECT in) {
    RemoteBlock block(list, sizeof(RECT));
    block.write(0, &in, sizeof in);
    if (ask(list, message, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(block.address)) == 0)
        throw std::runtime_error("the list gave no rectangle for item " + std::to_string(item));
    RECT out{};
    block.read(0, &out, sizeof out);
    return out;
}

// Drops the unused top byte of a 32-bit pixel, leaving 0xRRGGBB: 0xFF336699 becomes 0x336699.
std::uint32_t rgbOf(std::uint32_t bgra) { return bgra & 0xFFFFFF; }

// The first top-level window that matches, or null.
HWND findTopLevel(const std::function<bool(HWND)>& matches) {
    // A lambda passed as a Windows callback cannot capture, so the predicate and the result travel
    // through LPARAM. The reference stays valid because EnumWindows returns before this frame
    // ends.
    struct Search {
        const std::function<bool(HWND)>& matches;
        HWND found = nullptr;
    } search{matches};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (!s.matches(window)) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

// The call's own return value tells whether an answer came, the answer itself arrives in result. A
// legitimate answer of 0 is therefore not taken for a failure.
LRESULT ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, queryTimeoutMs,
                            &result) == 0)
        throw std::runtime_error("the program did not answer message " + std::to_string(message));
    return static_cast<LRESULT>(result);
}

// The folder of the running test executable; startTool expects the programs beside it.
std::filesystem::path buildRoot() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

// Changes this process's own environment, which startProgram hands down by passing no environment
// block. It reaches only programs started afterwards.
void setProgramsLocalData(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    if (!SetEnvironmentVariableW(L"LOCALAPPDATA", folder.c_str()))
        throw std::runtime_error("cannot set LOCALAPPDATA");
}

std::filesystem::path programsLocalData() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", folder, MAX_PATH);
    // 0 means unset or empty; MAX_PATH or more means the value did not fit and the number is the
    // size needed.
    if (length == 0 || length >= MAX_PATH) throw std::runtime_error("no LOCALAPPDATA");
    return folder;
}

// Indexed by the enumerator's number, so the names must stay in the order of ToolKind and a new
// tool needs its entry here.
const wchar_t* programFileName(ToolKind tool) {
    static const wchar_t* const names[] = {L"OrvelStockPy.exe", L"OrvelPaymentsPy.exe",
                                           L"OrvelPlanPy.exe"};
    return names[static_cast<int>(tool)];
}

// On failure the returned Program has a null process and GetLastError holds the reason. On success
// the caller owns the handle and gives it up through waitForExit.
Program startProgram(const std::filesystem::path& exe, const std::wstring& arguments,
                     const std::filesystem::path& folder) {
    // The quotes keep a path with spaces together as the first argument.
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    Program program;
    // The environment is the test's own: the shell harness fixes LANG, the display and the
    // stand-in's port, since a Wine child takes its locale from the Wine parent anyway; the
    // local data folder is the one setProgramsLocalData chose.
    // Wine now and then loses a new process before it is running (the start then fails with
    // ERROR_INTERNAL_ERROR when the loader could not set up its address space); such a start is
    // tried again, a few times, before the test sees the failure.
    for (int attempt = 1;; ++attempt) {
        // CreateProcessW may write into the command line, hence the mutable buffer from data().
        if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder.c_str(), &startup, &info))
            break;
        const DWORD error = GetLastError();
        // Four attempts at most, with three pauses of 250 ms between them; any other error ends
        // the loop at once.
        if (error != ERROR_INTERNAL_ERROR || attempt == 4) {
            SetLastError(error);
            return program;
        }
        std::fprintf(stderr, "process start failed (%lu), trying again\n",
                     static_cast<unsigned long>(error));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Only the process handle is kept; closing the thread's handle does not affect the running
    // thread.
    CloseHandle(info.hThread);
    program.process = info.hProcess;
    program.processId = info.dwProcessId;
    return program;
}

// There are three outcomes to tell apart: no process (the start failed), a process without a
// window (it ended early or showed none in time), and both. The handle has to be released in the
// last two.
Program startTool(ToolKind tool, const std::wstring& arguments) {
    const std::filesystem::path root = buildRoot();
    Program program = startProgram(root / programFileName(tool), arguments, root);
    if (program.process == nullptr) return program;
    const wchar_t* windowClass = reinterpret_cast<const wchar_t*>(windowClassName(tool));
    // Watching the process as well ends the wait early when the program dies during its start.
    waitUntil([&] {
        program.window = findProcessWindow(program.processId, windowClass);
        return program.window != nullptr || !isRunning(program);
    });
    if (program.window != nullptr) settle(program.window);
    return program;
}

// Hidden windows are passed over, so a window counts as found only once it is shown.
HWND findProcessWindow(DWORD processId, const wchar_t* windowClass) {
    return findTopLevel([&](HWND window) {
        return processOf(window) == processId && IsWindowVisible(window) &&
               className(window) == windowClass;
    });
}

std::vector<HWND> processWindows(DWORD processId) {
    std::vector<HWND> windows;
    findTopLevel([&](HWND window) {
        if (processOf(window) == processId && IsWindowVisible(window)) windows.push_back(window);
        // Never reporting a match makes the search visit all top-level windows; its null result is
        // ignored.
        return false;
    });
    return windows;
}

// Read again at each pause of waitUntil, so it sets how finely all waits here are spaced.
std::chrono::milliseconds pollInterval{50};

// The condition is tested before the clock, so it runs at least once even with a zero timeout. The
// wait can overrun by one pause plus the time the condition itself takes.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

// A process handle becomes signalled when the process ends, so a zero wait that times out means it
// still runs. Unlike the exit code, this cannot confuse an exit with 259 (STILL_ACTIVE) with
// running.
bool isRunning(const Program& program) {
    return program.process != nullptr && WaitForSingleObject(program.process, 0) == WAIT_TIMEOUT;
}

// Returns the exit code, or -1 when there was no process or it had to be terminated. Either way
// the handle is closed and cleared, so a second call just returns -1; processId keeps its value.
long waitForExit(Program& program, std::chrono::milliseconds timeout) {
    if (program.process == nullptr) return -1;
    long code = -1;
    if (WaitForSingleObject(program.process, static_cast<DWORD>(timeout.count())) ==
        WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        GetExitCodeProcess(program.process, &exitCode);
        code = static_cast<long>(exitCode);
    } else {
        TerminateProcess(program.process, 99);
        // TerminateProcess only starts the end of the process; this gives it up to five seconds to
        // be really gone.
        WaitForSingleObject(program.process, 5000);
    }
    CloseHandle(program.process);
    program.process = nullptr;
    program.window = nullptr;
    return code;
}

long closeProgram(Program& program) {
    if (program.process == nullptr) return -1;
    // Posted, so a program that answers the close with a question does not block the test here. If
    // it stays open, waitForExit terminates it at the timeout.
    if (program.window != nullptr) PostMessageW(program.window, WM_CLOSE, 0, 0);
    return waitForExit(program);
}

// An answer to WM_NULL shows that the window's thread has come back to handling messages. Sent
// messages overtake posted ones, so it does not prove that an earlier PostMessage has been
// handled.
bool settle(HWND window) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, queryTimeoutMs, &result) !=
           0;
}

// Returns once the handler has finished. A command that opens a modal dialog keeps the call
// waiting until the dialog closes or the timeout passes. False means that no answer came, not that
// the command was refused.
bool sendCommand(HWND window, int id, int notification, LPARAM lParam) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_COMMAND, MAKEWPARAM(id, notification), lParam,
                               SMTO_ABORTIFHUNG, queryTimeoutMs, &result) != 0;
}

// For another process's window the system returns the caption it stores, without asking the
// program. This works on a busy program, but does not fetch the contents of an edit field;
// sentText does.
std::wstring windowText(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

// Lets the control answer WM_GETTEXT itself. The system carries this message's buffer between
// processes, so a local array will do. As in windowText, at most 1023 units come back.
std::wstring sentText(HWND window) {
    wchar_t text[1024] = {};
    ask(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Direct children only, in Z order from the top.
std::vector<int> childIds(HWND window) {
    std::vector<int> ids;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        ids.push_back(GetDlgCtrlID(child));
    return ids;
}

RECT childRect(HWND parent, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // Treats the RECT as two points, its corners, and maps both from the screen to the parent's
    // client area.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Left and top are 0, so right and bottom are the width and height.
RECT clientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

int listItemCount(HWND list) { return static_cast<int>(ask(list, LVM_GETITEMCOUNT, 0, 0)); }

int listColumnCount(HWND list) {
    HWND header = reinterpret_cast<HWND>(ask(list, LVM_GETHEADER, 0, 0));
    return header == nullptr ? 0 : static_cast<int>(ask(header, HDM_GETITEMCOUNT, 0, 0));
}

// The block holds the request first and the text buffer right behind it; both the pointer in the
// request and the message parameter are addresses in the program.
std::wstring listColumnText(HWND list, int column) {
    RemoteBlock block(list, sizeof(LVCOLUMNW) + textUnits * sizeof(wchar_t));
    LVCOLUMNW request{};
    request.mask = LVCF_TEXT;
    // The structure has this process's layout and pointer size, so the test and the program must
    // be built for the same bitness.
    request.pszText = reinterpret_cast<wchar_t*>(block.address + sizeof(LVCOLUMNW));
    request.cchTextMax = textUnits;
    block.write(0, &request, sizeof request);
    // Starts the buffer as an empty string, in case the list writes no text.
    const wchar_t nothing = 0;
    block.write(sizeof(LVCOLUMNW), &nothing, sizeof nothing);
    if (ask(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column),
            reinterpret_cast<LPARAM>(block.address)) == 0)
        throw std::runtime_error("no column " + std::to_string(column));
    return readRemoteText(block, sizeof(LVCOLUMNW));
}

std::vector<std::wstring> listColumns(HWND list) {
    std::vector<std::wstring> columns;
    for (int i = 0, n = listColumnCount(list); i < n; ++i)
        columns.push_back(listColumnText(list, i));
    return columns;
}

std::wstring listCellText(HWND list, int item, int subItem) {
    RemoteBlock block(list, sizeof(LVITEMW) + textUnits * sizeof(wchar_t));
    LVITEMW request{};
    request.iSubItem = subItem;
    request.pszText = reinterpret_cast<wchar_t*>(block.address + sizeof(LVITEMW));
    request.cchTextMax = textUnits;
    block.write(0, &request, sizeof request);
    // The returned length is not looked at: if the list writes nothing, as for a row that does not
    // exist, the text reads as empty because VirtualAllocEx hands out zeroed memory.
    ask(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(block.address));
    return readRemoteText(block, sizeof(LVITEMW));
}

// The number of cells comes from the header, so a list without one gives an empty row.
std::vector<std::wstring> listRow(HWND list, int item) {
    std::vector<std::wstring> row;
    for (int j = 0, n = listColumnCount(list); j < n; ++j)
        row.push_back(listCellText(list, item, j));
    return row;
}

int listSelectedItem(HWND list) {
    // Starting from -1 searches from the first row. The answer is the lowest selected index, or -1
    // when nothing is selected.
    return static_cast<int>(ask(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

int listColumnWidth(HWND list, int column) {
    return static_cast<int>(ask(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

// Sets or clears selection and focus together; the mask leaves the item's other state bits alone.
// An item of -1 addresses all rows. In a list with multiple selection, other selected rows stay
// selected.
bool setListSelection(HWND list, int item, bool selected) {
    RemoteBlock block(list, sizeof(LVITEMW));
    LVITEMW request{};
    request.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    request.state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    block.write(0, &request, sizeof request);
    return ask(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item),
               reinterpret_cast<LPARAM>(block.address)) != 0;
}

RECT listItemRect(HWND list, int item) {
    RECT in{};
    // On input, left selects which part to measure; LVIR_BOUNDS is the entire row.
    in.left = LVIR_BOUNDS;
    return remoteRect(list, LVM_GETITEMRECT, item, in);
}

RECT listSubItemRect(HWND list, int item, int subItem) {
    RECT in{};
    // On input, top carries the column. For column 0 the bounds are those of the whole row, not
    // just of its first cell.
    in.top = subItem;
    in.left = LVIR_BOUNDS;
    return remoteRect(list, LVM_GETSUBITEMRECT, item, in);
}

// #32770 is the class of every standard dialog, so this finds the topmost visible dialog of the
// process, whether or not it is a message box.
HWND findMessageBox(DWORD processId) { return findProcessWindow(processId, L"#32770"); }

std::wstring messageBoxText(HWND box) {
    // The message is the static control with id 0xFFFF in the system's message box.
    HWND text = GetDlgItem(box, 0xFFFF);
    return text == nullptr ? std::wstring() : windowText(text);
}

// Imitates the notification the OK button would send, its handle included. Posting returns before
// the box closes, so the caller waits for it to vanish.
void pressOk(HWND box) {
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

// The owner must match exactly, which tells a dialog of one window from a like dialog of another.
HWND findOwnedWindow(DWORD processId, HWND owner, const wchar_t* windowClass) {
    return findTopLevel([&](HWND window) {
        return processOf(window) == processId && IsWindowVisible(window) &&
               GetWindow(window, GW_OWNER) == owner && className(window) == windowClass;
    });
}

HWND waitForOwnedWindow(DWORD processId, HWND owner, const wchar_t* windowClass) {
    HWND found = nullptr;
    // The condition stores its find as it tests it; after a timeout the last find, null, is
    // returned.
    waitUntil([&] { return (found = findOwnedWindow(processId, owner, windowClass)) != nullptr; });
    return found;
}

// Goes straight to the dialog, past the button, so it works even when the button is disabled.
// clickButton respects that state.
void pressButton(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// True means only that the click was queued. BM_CLICK makes the button notify its parent itself,
// as for a real click.
bool clickButton(HWND button) {
    if (button == nullptr || !IsWindowEnabled(button)) return false;
    return PostMessageW(button, BM_CLICK, 0, 0) != 0;
}

// The system copies WM_SETTEXT's string across processes, so no RemoteBlock is needed.
void setControlText(HWND control, const std::wstring& text) {
    ask(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void postKey(HWND window, UINT key) {
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    // The low word is the repeat count, bits 16 to 23 the scan code; bits 30 and 31 mark a key
    // that was down and is now released. Enter, scan code 0x1C, gives 0x001C0001 down and
    // 0xC01C0001 up. Posted keys do not change the keyboard state, so combinations with Ctrl or
    // Shift need sendKeys.
    PostMessageW(window, WM_KEYDOWN, key, 1 | (scan << 16));
    PostMessageW(window, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

// The flag is true for a release: Ctrl+A is Ctrl false, A false, A true, Ctrl true. The input goes
// to whichever window has the keyboard focus, and one SendInput call keeps other input from
// slipping in between.
void sendKeys(const std::vector<std::pair<WORD, bool>>& keys) {
    std::vector<INPUT> inputs;
    for (const auto& [key, up] : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void rightClickAt(POINT screen) {
    // The button events carry no position and act where the pointer is, so it must be moved first.
    SetCursorPos(screen.x, screen.y);
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Delivers the double-click message alone, without the presses and releases that surround a real
// one.
void postDoubleClick(HWND window, POINT client) {
    PostMessageW(window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.x, client.y));
}

HWND fileNameField(HWND dialog) {
    // The explorer-style dialog's file-name combo box (cmb13); else its first edit field.
    if (HWND combo = GetDlgItem(dialog, 0x47C)) return combo;
    return FindWindowExW(dialog, nullptr, L"Edit", nullptr);
}

// Takes screen coordinates; right and bottom are exclusive. With an area starting at (100, 50) and
// 20 wide, the point (103, 52) is x 3, y 2 and reads pixel 2 * 20 + 3 = 43.
std::uint32_t ScreenImage::at(int screenX, int screenY) const {
    const int width = area.right - area.left;
    const int x = screenX - area.left, y = screenY - area.top;
    if (x < 0 || y < 0 || x >= width || y >= area.bottom - area.top)
        throw std::out_of_range("pixel outside the captured area");
    return pixels[static_cast<std::size_t>(y) * width + x];
}

ScreenImage captureScreen(const RECT& area) {
    ScreenImage image;
    image.area = area;
    const int width = area.right - area.left, height = area.bottom - area.top;
    // An empty area gives an image without pixels, for which at() always throws.
    if (width <= 0 || height <= 0) return image;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first in memory, the order that at() and writeBitmap
    // rely on.
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    // GDI may batch drawing calls; the bits can be read directly only after the copy has been
    // carried out.
    GdiFlush();
    const auto* source = static_cast<const std::uint32_t*>(bits);
    // The bits belong to the bitmap and must be copied before DeleteObject. Rows of 32-bit pixels
    // have no padding, so the image is one continuous run.
    image.pixels.assign(source, source + static_cast<std::size_t>(width) * height);
    // BitBlt leaves no dependable value in the top byte; clearing it lets images and colours be
    // compared with plain equality.
    for (auto& pixel : image.pixels) pixel = rgbOf(pixel);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

ScreenImage captureWindow(HWND window) {
    settle(window);
    // Nothing is invalidated here: only painting already due, children included, is done now.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    settle(window);
    // The program hands its drawing to the X server on its own schedule: take the picture
    // once two captures in a row agree.
    RECT area{};
    GetWindowRect(window, &area);
    ScreenImage last = captureScreen(area);
    // The first comparison comes without a pause, later ones are pollInterval apart. If the
    // picture never holds still, the latest capture is returned after five seconds. The pixels
    // come from the screen, so a window lying on top appears in them too.
    waitUntil(
        [&] {
            ScreenImage next = captureScreen(area);
            const bool same = next.pixels == last.pixels;
            last = std::move(next);
            return same;
        },
        std::chrono::seconds(5));
    return last;
}

bool writeBitmap(const ScreenImage& image, const std::filesystem::path& file) {
    const int width = image.area.right - image.area.left;
    const int height = image.area.bottom - image.area.top;
    // Bitmap rows must fill multiples of four bytes, which 32-bit pixels always do. A 3 by 2 image
    // has rows of 12 bytes and a file of 14 + 40 + 24 = 78 bytes.
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(width) * 4;
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER infoHeader{};
    infoHeader.biSize = sizeof infoHeader;
    infoHeader.biWidth = width;
    infoHeader.biHeight = -height;
    infoHeader.biPlanes = 1;
    infoHeader.biBitCount = 32;
    infoHeader.biCompression = BI_RGB;
    // Stored low byte first, this is the "BM" that opens a bitmap file.
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof fileHeader + sizeof infoHeader;
    fileHeader.bfSize = fileHeader.bfOffBits + rowBytes * height;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
    out.write(reinterpret_cast<const char*>(&infoHeader), sizeof infoHeader);
    out.write(reinterpret_cast<const char*>(image.pixels.data()),
              static_cast<std::streamsize>(image.pixels.size() * 4));
    return static_cast<bool>(out);
}

// Scans columns from the right edge inwards and returns the screen x of the first pixel that
// differs, or -1 when all match. The area must lie within the image, or at() throws, and
// background must be 0xRRGGBB with a zero top byte.
int inkRight(const ScreenImage& image, const RECT& area, std::uint32_t background) {
    for (int x = area.right - 1; x >= area.left; --x)
        for (int y = area.top; y < area.bottom; ++y)
            if (image.at(x, y) != background) return x;
    return -1;
}

POINT screenPoint(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

int textWidth(const std::wstring& text, int heightPixels, int weight) {
    // A negative height asks for the size of the characters rather than of the line cell, which
    // adds internal leading.
    HFONT font =
        CreateFontW(-heightPixels, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, L"Segoe UI");
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ previous = SelectObject(memory, font);
    SIZE size{};
    GetTextExtentPoint32W(memory, text.c_str(), static_cast<int>(text.size()), &size);
    // A font still selected into a device context must not be deleted, so the old one goes back
    // first.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return size.cx;
}

// Measures instead of calculating: a list view with one row, given the same image height and font,
// shows which row height the platform's own control chooses.
int referenceRowHeight(int imageHeight, int fontPixels) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // Created without WS_VISIBLE, so it does not appear. It belongs to this process, so its
    // messages can take local pointers.
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_REPORT, 0, 0, 400, 300,
                                nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HFONT font =
        CreateFontW(-fontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, L"Segoe UI");
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // A one-pixel-wide image is enough: its height is what can push the row beyond the font's
    // height.
    HIMAGELIST images = ImageList_Create(1, imageHeight, ILC_COLOR32, 1, 1);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"x");
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    DestroyWindow(list);
    ImageList_Destroy(images);
    DeleteObject(font);
    return rect.bottom - rect.top;
}

// Copies unit by unit: wchar_t is 16 bits wide on Windows, so surrogate pairs survive.
std::wstring toWideString(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

std::string hexColour(std::uint32_t rgb) {
    // Room for the sign, six digits and the terminating zero; the mask keeps it to six digits.
    // 0x1A2B becomes "#001A2B".
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}
