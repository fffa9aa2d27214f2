// Printing from the real programs to a printer: the menu's Print…, the print dialog's Print
// button, and a job in the queue. Run only by tools/print-test (tests/print/test_printing.py),
// which gives Wine a private queue whose jobs land as PDF files in ORVEL_PRINT_JOBS and names
// the documents to open in ORVEL_PRINT_DOCUMENTS; that test reads the PDF files back.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "gui_test.h"

namespace {

// The PDF files the queue has written so far.
std::size_t printedJobs(const std::filesystem::path& jobs) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(jobs))
        if (entry.path().extension() == L".pdf") ++count;
    return count;
}

void pressKey(WORD key) {
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Print… from the input list's menu, opened from the keyboard; then Print in the dialog.
void printThroughTheMenu(const Program& program) {
    SetForegroundWindow(program.window);
    ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == program.window; },
                          std::chrono::seconds(5)));
    HWND input = control(program, idInputList);
    PostMessageW(program.window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(input), -1);
    HWND menu = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (menu = findProcessWindow(program.processId, L"#32768")) != nullptr; },
        std::chrono::seconds(10)));
    for (int i = 0; i < 7; ++i) pressKey(VK_DOWN);  // Print…, after the row commands
    pressKey(VK_RETURN);
    HWND dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "no print dialog";
    pressButton(dialog, IDOK);
    ASSERT_TRUE(closed(program, dialog));
}

}  // namespace

class PrintQueue : public GuiTest {};

// Each tool's sample and each document named, printed in turn; every job reaches the queue.
TEST_F(PrintQueue, EachToolPrintsThroughTheMenuAndTheDialog) {
    const char* jobsFolder = std::getenv("ORVEL_PRINT_JOBS");
    const char* documents = std::getenv("ORVEL_PRINT_DOCUMENTS");
    if (jobsFolder == nullptr || documents == nullptr) GTEST_SKIP() << "no print queue";
    const std::filesystem::path jobs = std::filesystem::u8path(jobsFolder);
    std::istringstream named(documents);  // TOOL PATH, one pair after another
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        std::string key, path;
        ASSERT_TRUE(named >> key >> path);
        ASSERT_EQ(key, toolKey(tool));
        for (const std::wstring& arguments :
             {std::wstring(), L"\"" + std::filesystem::u8path(path).wstring() + L"\""}) {
            SCOPED_TRACE(key + (arguments.empty() ? " sample" : " document"));
            const std::size_t before = printedJobs(jobs);
            Program& program = start(tool, arguments);
            printThroughTheMenu(program);
            EXPECT_TRUE(waitUntil([&] { return printedJobs(jobs) == before + 1; },
                                  std::chrono::seconds(60)));
            EXPECT_EQ(closeProgram(program), 0);
        }
    }
}
