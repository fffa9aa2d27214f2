// Every dialog, message box and menu runs a modal loop of its own, which hands the program
// whatever arrives meanwhile: a command or a close that arrives then is dropped, not run inside
// it. (The print dialog's loop is tested where there is a printer, in print_test.cpp; the
// recovery question's and its message's where work was kept, in session_end_test.cpp.)
#include <functional>

#include "gui_test.h"

namespace {

// The stock file that each loop is opened over, before and after the changed safety days.
constexpr const char* stockFile =
    "2\n"
    "Бумага А4\t10\t8\t4\t5\t2400\n"
    "Скрепки\t0\t3\t2\t100\t5\n";

struct ModalLoop {
    const char* name;
    // Opens the loop and returns its window; null when nothing showed.
    std::function<HWND(const Program&)> open;
    // Leaves it so that the document stays as it was.
    std::function<void(const Program&, HWND)> leave;
};

void leaveWith(const Program& program, HWND window, int button) {
    pressButton(window, button);
    EXPECT_TRUE(closed(program, window)) << "it stayed open";
}

}  // namespace

class ModalLoops : public GuiTest {};

TEST_F(ModalLoops, ACommandOrACloseArrivingMeanwhileIsDropped) {
    const std::filesystem::path wrong = freshPath(L"modal.txt");
    Program& program = start(ToolKind::Stock, writeDataFile(L"modal.tsv", stockFile));
    const std::filesystem::path file = testFolder() / L"modal.tsv";
    ASSERT_NO_FATAL_FAILURE(changeSafetyDays(program, L"5"));
    const std::wstring changed = caption(stockTitle, L"modal.tsv", Changes::Unsaved);
    ASSERT_EQ(windowText(program.window), changed);

    auto cancelled = [](const Program& p, HWND window) { leaveWith(p, window, IDCANCEL); };
    auto confirmed = [](const Program& p, HWND window) { leaveWith(p, window, IDOK); };
    const ModalLoop loops[] = {
        {"the row dialog", [](const Program& p) { return click(p, cmdAdd); }, cancelled},
        {"the delete question", [](const Program& p) { return click(p, cmdDelete); },
         [](const Program& p, HWND box) { leaveWith(p, box, IDNO); }},
        {"the question of New", [](const Program& p) { return click(p, cmdNew); }, cancelled},
        {"the question of Open", [](const Program& p) { return click(p, cmdOpen); }, cancelled},
        {"the question of Example", [](const Program& p) { return click(p, cmdDemo); }, cancelled},
        {"the question of closing", [](const Program& p) { return closeWindow(p); }, cancelled},
        {"the Open dialog",
         [](const Program& p) -> HWND {
             // No drops the changes only once a file has been loaded.
             if (answer(p, click(p, cmdOpen), IDNO).starts_with(L"(")) return nullptr;
             return opened(p);
         },
         cancelled},
        {"the Save dialog", [](const Program& p) { return click(p, cmdSave); }, cancelled},
        {"the Export dialog", [](const Program& p) { return click(p, cmdExport); }, cancelled},
        {"the warning of a failed save",
         [&wrong](const Program& p) -> HWND {
             HWND dialog = click(p, cmdSave);
             if (dialog == nullptr) return nullptr;
             choosePath(p, dialog, wrong);
             return opened(p);
         },
         confirmed},
        {"the input list's context menu",
         [](const Program& p) { return rightClickMenu(p, control(p, idInputList), 0); },
         [](const Program& p, HWND menu) { EXPECT_TRUE(dismiss(p, menu)) << "it stayed open"; }},
        {"the refusal of a paste",
         [](const Program& p) -> HWND {
             putText(L"Item\tmany\t1\t2\t10\t5\r\n");
             HWND menu = rightClickMenu(p, control(p, idInputList), 0);
             if (menu == nullptr || !choose(p, menu, L"Вставить строки")) return nullptr;
             return opened(p);
         },
         confirmed},
        {"the message that no printer is installed",
         [](const Program& p) -> HWND {
             HWND menu = rightClickMenu(p, control(p, idReportList), 0);
             if (menu == nullptr || !choose(p, menu, L"Печать…")) return nullptr;
             return opened(p);
         },
         confirmed},
        {"the print preview",
         [](const Program& p) {
             return openPreview(p, control(p, idReportList), L"Предварительный просмотр…");
         },
         cancelled},
        {"the warning over the row dialog",
         [](const Program& p) -> HWND {
             HWND dialog = click(p, cmdSafety);
             if (dialog == nullptr) return nullptr;
             type(dialog, {L"400"});
             pressButton(dialog, IDOK);
             return waitForOwnedWindow(p.processId, dialog);
         },
         [](const Program& p, HWND warning) {
             HWND dialog = GetWindow(warning, GW_OWNER);
             leaveWith(p, warning, IDOK);
             leaveWith(p, dialog, IDCANCEL);
         }},
    };
    for (const ModalLoop& loop : loops) {
        SCOPED_TRACE(loop.name);
        HWND window = loop.open(program);
        ASSERT_NE(window, nullptr) << "nothing showed";
        ASSERT_NO_FATAL_FAILURE(expectPostsDropped(program, window));
        loop.leave(program, window);
        EXPECT_EQ(showing(program), nullptr);
        EXPECT_EQ(windowText(program.window), changed);
        EXPECT_EQ(windowText(control(program, cmdSafety)), L"Резерв, дней   ·   5");
    }
    EXPECT_FALSE(std::filesystem::exists(wrong));
    EXPECT_EQ(fileBytes(file), stockFile);

    // Afterwards the commands run as before.
    EXPECT_EQ(answer(program, click(program, cmdDemo), IDNO),
              L"Сохранить изменения перед продолжением?");
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

// The warning about a file named on the command line shows before the message loop starts.
TEST_F(ModalLoops, TheWarningAtStartDropsThemToo) {
    Program& program = start(ToolKind::Stock, writeDataFile(L"start.tsv", "3\r\n"));
    HWND warning = opened(program);
    ASSERT_NE(warning, nullptr) << "no warning about the file";
    ASSERT_NO_FATAL_FAILURE(expectPostsDropped(program, warning));
    EXPECT_EQ(answer(program, warning, IDOK), L"Проверьте формат и значения в файле TSV.");
    EXPECT_EQ(showing(program), nullptr);
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}
