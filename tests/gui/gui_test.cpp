/*
 * Starts the programs under test, drives their dialogs and compares what they paint with what the
 * layout predicts. The fixture keeps started programs in one list, from which TearDown ends them
 * and closes their handles. The painting checks turn layout units into screen pixels through
 * device(), capture the window and compare the right end of the ink with the measured width of the
 * expected text. The folder for programs' local data must be set before a test's SetUp runs, since
 * SetUp deletes a subfolder of it.
 */
#include "gui_test.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "probe.h"

Program& GuiTest::start(ToolKind tool, const std::wstring& arguments) {
    // Adopted before the checks below, so that TearDown finds the program even when one of them
    // throws.
    Program& program = adopt(startTool(tool, arguments));
    // Thrown, so that the test stops here as an assertion would: the test framework reports it
    // as the test's failure, and TearDown ends what was started.
    if (program.process == nullptr)
        throw std::runtime_error("CreateProcessW failed: " + std::to_string(GetLastError()));
    if (program.window == nullptr) throw std::runtime_error("no main window appeared");
    return program;
}

// remove_all does nothing when the folder does not exist, as on a first run.
void GuiTest::SetUp() { std::filesystem::remove_all(programsLocalData() / L"Orvel-1"); }

// Stores a copy and returns a reference to it, so a window set later through that reference is
// seen by the fixture too. The fixture closes the process handle; a caller must not.
Program& GuiTest::adopt(Program program) {
    programs.push_back(program);
    return programs.back();
}

// May be called early from a test body: the list is empty afterwards, so the framework's own call
// finds nothing to do. LibrarySearch relies on this to end the programs before the planted copies
// are deleted.
void GuiTest::TearDown() {
    for (Program& program : programs) {
        // Covers a program that never started, which has no handle, and one that has ended, whose
        // handle still has to be closed.
        if (!isRunning(program)) {
            if (program.process != nullptr) CloseHandle(program.process);
            continue;
        }
        // A test that failed halfway may leave a message box open: end the program.
        TerminateProcess(program.process, 99);
        // TerminateProcess returns before the process is gone; the wait, 5 seconds at most, lets
        // it release its files before the next test clears folders.
        WaitForSingleObject(program.process, 5000);
        CloseHandle(program.process);
    }
    programs.clear();
}

int screenDpi() {
    HDC screen = GetDC(nullptr);
    // Gives the real figure because main() declares the process DPI aware first; otherwise Windows
    // would report 96.
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

int expectedUiDpi() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The size of the work area counts as well as the DPI, so the result can differ from
    // screenDpi() on a small screen. Pixel expectations must therefore go through this function.
    return chooseUiDpi(screenDpi(), work.right - work.left, work.bottom - work.top);
}

// MulDiv rounds to the nearest integer: at 144 DPI, 34 units give 51 pixels and 23 units give 35
// (from 34.5).
int device(int layoutUnits) { return MulDiv(layoutUnits, expectedUiDpi(), 96); }

std::filesystem::path testFolder() {
    // Emptied and created at the first call in this process; later calls return the same folder
    // with the files of earlier tests still in it.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = buildRoot() / L"gui-test-files";
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::wstring writeDataFile(const std::wstring& name, const std::string& bytes) {
    const std::filesystem::path path = testFolder() / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is handed out. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return L"\"" + path.wstring() + L"\"";
}

std::wstring writeItemsFile() {
    return writeDataFile(L"items.tsv",
                         "2\n"
                         "Бумага А4\t10\t8\t4\t5\t2400\n"
                         "Скрепки\t0\t3\t2\t100\t5\n");
}

std::filesystem::path freshPath(const wchar_t* name) {
    const std::filesystem::path path = testFolder() / name;
    std::filesystem::remove(path);
    return path;
}

// A failed ASSERT here leaves this helper alone; the calling test goes on unless it checks for the
// failure.
void changeSafetyDays(const Program& program, const wchar_t* days) {
    HWND dialog = click(program, cmdSafety);
    ASSERT_NE(dialog, nullptr) << "the safety days opened no dialog";
    type(dialog, {days});
    ASSERT_EQ(apply(program, dialog), L"");
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    ASSERT_EQ(windowText(program.window).rfind(L"* ", 0), 0u) << "no unsaved mark";
}

std::wstring proposedName(HWND dialog) {
    HWND edit = nullptr;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM found) -> BOOL {
            if (className(child) != L"Edit") return TRUE;
            *reinterpret_cast<HWND*>(found) = child;
            // Stops the enumeration at the first edit control, so a later one cannot replace it.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&edit));
    return edit == nullptr ? L"(no name field)" : sentText(edit);
}

void choosePath(const Program& program, HWND dialog, const std::filesystem::path& path) {
    HWND name = fileNameField(dialog);
    ASSERT_NE(name, nullptr) << "the file dialog has no name field";
    setControlText(name, path.wstring());
    pressButton(dialog, IDOK);
    ASSERT_TRUE(closed(program, dialog)) << "the file dialog stayed open";
}

const ToolTexts& texts(ToolKind tool, Language language) { return toolTexts(tool, language); }

std::vector<std::wstring> wideList(const std::vector<std::u16string>& items) {
    std::vector<std::wstring> result;
    for (const auto& item : items) result.push_back(toWideString(item));
    return result;
}

// Unsaved stock data without a name gives "* Склад и закупки   —   Орвел-1 · Python". The header's
// caption constants call this during static initialization, so it may use familyName, which is
// defined ahead of them, but nothing initialized later.
std::wstring caption(const std::wstring& title, const std::wstring& shown, Changes changes) {
    std::wstring caption = changes == Changes::Unsaved ? L"* " + title : title;
    if (!shown.empty()) caption += L"   ·   " + shown;
    return caption + L"   —   " + familyName;
}

std::uint32_t buttonFace(const ScreenImage& image, HWND window, int id) {
    RECT rect{};
    GetWindowRect(GetDlgItem(window, id), &rect);
    // Inside the 1-pixel border, outside the focus rectangle (inset by 3 layout units).
    return image.at(rect.left + 2, rect.top + 2);
}

namespace {

// The status line's box in screen pixels: (20, H - 34, W / 2 + 80, 34) in layout units.
RECT statusArea(HWND window) {
    const RECT client = clientRect(window);
    const int dpi = expectedUiDpi();
    // The client size goes back to layout units before the box is computed. At 144 DPI a 1200 x
    // 900 client is 800 x 600 units; the box from (20, 566) to (500, 600) becomes (30, 849) to
    // (750, 900) in client pixels.
    const int w = MulDiv(client.right, 96, dpi), h = MulDiv(client.bottom, 96, dpi);
    const POINT topLeft = screenPoint(window, device(20), device(h - 34));
    const POINT bottomRight = screenPoint(window, device(20 + w / 2 + 80), device(h));
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

int statusInkRight(HWND window) {
    const ScreenImage image = captureWindow(window);
    return inkRight(image, statusArea(window), 0x0C3A2E);
}

bool statusInkHas(HWND window, std::uint32_t rgb) {
    const ScreenImage image = captureWindow(window);
    const RECT area = statusArea(window);
    // The right and bottom edges are exclusive, as usual for a RECT.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (image.at(x, y) == rgb) return true;
    return false;
}

int expectedStatusRight(HWND window, const std::wstring& status) {
    // Starts from the same left edge as the captured area, so both results are screen x
    // coordinates and can be compared directly.
    return statusArea(window).left + textWidth(status, device(14), FW_NORMAL);
}

namespace {

// A card's value box in screen pixels: (x0 + 34, 181, f - 28, 39) in layout units.
RECT cardValueArea(HWND window, int card, int cards) {
    const int dpi = expectedUiDpi();
    const int w = MulDiv(clientRect(window).right, 96, dpi);
    const int x0 = card * (w - 32) / cards;
    // The width is the difference of two rounded-down edges, so neighbouring cards meet without
    // gaps. With w = 810 and 3 cards the edges are 0, 259, 518 and 778, and the last card is 260
    // wide instead of 259.
    const int f = (card + 1) * (w - 32) / cards - x0;
    const POINT topLeft = screenPoint(window, device(x0 + 34), device(181));
    const POINT bottomRight = screenPoint(window, device(x0 + 34 + f - 28), device(181 + 39));
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

int cardInkRight(HWND window, int card, int cards) {
    const ScreenImage image = captureWindow(window);
    return inkRight(image, cardValueArea(window, card, cards), 0xE1EFE7);
}

int expectedCardRight(HWND window, int card, int cards, const std::wstring& value) {
    return cardValueArea(window, card, cards).left + textWidth(value, device(23), FW_BOLD);
}

void expectStatus(const Program& program, const std::wstring& status) {
    EXPECT_NEAR(statusInkRight(program.window), expectedStatusRight(program.window, status), 3)
        << "status " << testing::PrintToString(status);
}

void expectCard(const Program& program, int card, int cards, const std::wstring& value) {
    EXPECT_NEAR(cardInkRight(program.window, card, cards),
                expectedCardRight(program.window, card, cards, value), 3)
        << "card " << card << " of " << cards << ", " << testing::PrintToString(value);
}

// Termination bypasses the message loop, so no question can appear. The handle stays with the
// fixture, which closes it in TearDown.
void endChanged(Program& program) { TerminateProcess(program.process, 0); }

void expectStockSample(const Program& program) {
    EXPECT_EQ(windowText(program.window), stockSampleCaption);
    HWND input = control(program, idInputList);
    ASSERT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listRow(input, 0), (Cells{L"Бумага А4", L"26", L"8", L"4", L"5", L"2400"}));
    EXPECT_EQ(listRow(input, 1), (Cells{L"Ручки", L"82", L"7", L"5", L"10", L"180"}));
    HWND report = control(program, idReportList);
    ASSERT_EQ(listItemCount(report), 3);
    // The figures agree with the input row and the 3 safety days: 8 x (4 + 3) = 56, 56 - 26 = 30,
    // and 30 x 2400 = 72 000.
    EXPECT_EQ(listRow(report, 0), (Cells{L"Бумага А4", L"56", L"6", L"30", L"72 000"}));
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   3");
    expectCard(program, 0, 3, L"80 400 ₸");
    expectStatus(program, sampleName);
}

namespace {

// What a command or a close run inside a modal loop would change.
struct Seen {
    std::vector<HWND> windows;
    std::wstring caption;
    std::vector<Cells> rows;
};

Seen seen(const Program& program) {
    Seen now{processWindows(program.processId), windowText(program.window), {}};
    // Sorted so that the same windows listed in another order still compare equal.
    std::sort(now.windows.begin(), now.windows.end());
    HWND input = control(program, idInputList);
    for (int i = 0, n = listItemCount(input); i < n; ++i) now.rows.push_back(listRow(input, i));
    return now;
}

// Posted messages are handled in turn: once a mark posted after them has taken effect, the loop
// has handled them. The mark is a button of the loop's window shown pressed, then released.
bool postedMessagesHandled(const Program& program, HWND loop) {
    HWND button = nullptr;
    // Takes the first that exists, since a box need not have all three: a Yes/No box has no
    // Cancel.
    for (int id : {IDCANCEL, IDNO, IDOK})
        if (button == nullptr) button = GetDlgItem(loop, id);
    // A loop without a button (a menu's): the probe's question, posted after them, is answered
    // once the loop has taken everything before it from the queue.
    if (button == nullptr) {
        Probe probe(program);
        return !probe.ask(L"menu").starts_with(L"!");
    }
    for (const bool pressed : {true, false}) {
        // Posted, not sent, because a sent message would overtake the queue. This works as long as
        // the button and the main window belong to one thread and so share a queue.
        PostMessageW(button, BM_SETSTATE, pressed, 0);
        if (!waitUntil([&] {
                // If a posted command closed the loop, the button is gone, the wait runs out and
                // the function returns false.
                return IsWindow(button) &&
                       ((ask(button, BM_GETSTATE) & BST_PUSHED) != 0) == pressed;
            }))
            return false;
    }
    return true;
}

}  // namespace

void expectPostsDropped(const Program& program, HWND loop) {
    ASSERT_NE(loop, nullptr) << "no modal loop shows";
    static const std::filesystem::path dropped = [] {
        const std::filesystem::path path = testFolder() / L"dropped-meanwhile.tsv";
        std::ofstream(path, std::ios::binary) << "1\r\nDropped\t1\t1\t1\t1\t1\r\n";
        return path;
    }();
    // Taken before anything is posted, with the modal loop's own window already in the list.
    const Seen before = seen(program);
    PostMessageW(program.window, WM_COMMAND, cmdNew, 0);
    PostMessageW(program.window, WM_COMMAND, cmdDemo, 0);
    PostMessageW(program.window, WM_CLOSE, 0, 0);
    // A file dropped onto the window meanwhile, as a user drags one there.
    ASSERT_TRUE(dropFiles(program, {dropped})) << "the drop was not posted";
    ASSERT_TRUE(postedMessagesHandled(program, loop)) << "the loop did not handle what was posted";
    // Checked before the second snapshot, which needs the program's windows to read from.
    ASSERT_TRUE(isRunning(program)) << "the posted close ended the program";
    const Seen after = seen(program);
    EXPECT_EQ(after.windows, before.windows) << "another window shows";
    EXPECT_EQ(after.caption, before.caption);
    EXPECT_EQ(after.rows, before.rows);
}

std::filesystem::path recoveryFolder() { return programsLocalData() / L"Orvel-1" / L"Recovered"; }

std::vector<std::filesystem::path> recoveryFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code a folder that does not exist yields an empty list instead of an
    // exception.
    for (std::filesystem::directory_iterator entry(recoveryFolder(), error), end;
         !error && entry != end; entry.increment(error))
        files.push_back(entry->path().filename());
    // Directory order is unspecified; sorting lets tests compare the list directly.
    std::sort(files.begin(), files.end());
    return files;
}

std::string fileBytes(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Kazakh::SetUp() {
    GuiTest::SetUp();
    // A fatal failure in SetUp makes the framework skip the test body; TearDown still runs.
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_KAZAK)
        << "run this group under LANG=kk_KZ.UTF-8";
}

void HighDpi::SetUp() {
    GuiTest::SetUp();
    ASSERT_EQ(screenDpi(), 144) << "run this group in a prefix set to 144 DPI";
    // Needed besides the check above, because the programs may choose a smaller scale than the
    // screen's DPI.
    ASSERT_EQ(expectedUiDpi(), 144) << "the screen's work area is too small for 144 DPI";
}

HWND clipboardOwner() {
    // Created once, at the first call, and never shown. A real window is needed: after
    // OpenClipboard with a null window, EmptyClipboard leaves no owner and SetClipboardData fails.
    static HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    return window;
}

bool openClipboard() {
    // OpenClipboard fails while another window has the clipboard open, so it is retried for up to
    // 5 seconds.
    return waitUntil([] { return OpenClipboard(clipboardOwner()) != FALSE; },
                     std::chrono::seconds(5));
}

void putText(const std::wstring& text) {
    ASSERT_TRUE(openClipboard());
    EmptyClipboard();
    // Includes the terminating null that CF_UNICODETEXT requires: "ab" takes 6 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // On success the system owns the memory, so it must not be freed or written here afterwards.
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    CloseClipboard();
}
