// Printing from the real programs to a printer: the menu's Print…, the print dialog's Print
// button, and a job in the queue; and the print preview on the printer's paper, with its own
// Print… button. Run only by tools/print-test (tests/print/test_printing.py),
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

// Print… from the input list's menu, opened from the keyboard; then Print in the dialog.
void printThroughTheMenu(const Program& program) {
    HWND menu = keyboardMenu(program, control(program, idInputList));
    ASSERT_NE(menu, nullptr) << "no menu";
    ASSERT_TRUE(choose(program, menu, L"Печать…"));
    HWND dialog = waitForOwnedWindow(program.processId, program.window);
    ASSERT_NE(dialog, nullptr) << "no print dialog";
    // The print dialog's own loop drops what arrives meanwhile, as every modal loop does.
    ASSERT_NO_FATAL_FAILURE(expectPostsDropped(program, dialog));
    pressButton(dialog, IDOK);
    ASSERT_TRUE(closed(program, dialog));
}

// Print preview… from the report list's menu: the default printer's paper, with no note; then
// its Print… button and Print in the dialog, after which the preview closes.
void printThroughThePreview(const Program& program) {
    HWND preview =
        openPreview(program, control(program, idReportList), L"Предварительный просмотр…");
    ASSERT_NE(preview, nullptr) << "no preview";
    EXPECT_TRUE(windowText(preview).ends_with(L"   ·   Страница 1 из 1")) << windowText(preview);
    EXPECT_EQ(sentText(GetDlgItem(preview, previewNote)), L"");
    ASSERT_TRUE(clickButton(GetDlgItem(preview, previewPrint)));
    HWND dialog = waitForOwnedWindow(program.processId, preview);
    ASSERT_NE(dialog, nullptr) << "no print dialog";
    pressButton(dialog, IDOK);
    ASSERT_TRUE(closed(program, dialog));
    EXPECT_TRUE(closed(program, preview));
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

// Each tool's sample printed from its preview; every job reaches the queue.
TEST_F(PrintQueue, EachToolPrintsFromItsPreview) {
    const char* jobsFolder = std::getenv("ORVEL_PRINT_JOBS");
    if (jobsFolder == nullptr) GTEST_SKIP() << "no print queue";
    const std::filesystem::path jobs = std::filesystem::u8path(jobsFolder);
    for (ToolKind tool : {ToolKind::Stock, ToolKind::Payments, ToolKind::Plan}) {
        SCOPED_TRACE(toolKey(tool));
        const std::size_t before = printedJobs(jobs);
        Program& program = start(tool);
        printThroughThePreview(program);
        EXPECT_TRUE(
            waitUntil([&] { return printedJobs(jobs) == before + 1; }, std::chrono::seconds(60)));
        EXPECT_EQ(closeProgram(program), 0);
    }
}
