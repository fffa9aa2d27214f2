// Print preview in the real programs: the menus' item beside Print…, a modal window captioned
// with the page it shows, the keys, the wheel and Tab, its buttons, and its scale. No printer is
// installed here: the pages are shown on A4 with a note (a preview on a printer's paper, and
// printing from it, are tested in print_test.cpp, where there is one).
#include <string>

#include "gui_test.h"
#include "probe.h"

namespace {

const std::wstring previewItem = L"Предварительный просмотр…";

// A plan of 100 tasks in a chain, with names long enough to fill several pages.
std::wstring writeLargePlan() {
    std::string tasks;
    for (int i = 1; i <= 100; ++i) {
        const std::string id = std::to_string(i);
        tasks += 'T';
        tasks += id;
        tasks += "\tЭтап работ по проекту номер ";
        tasks += id;
        tasks += "\t1\t";
        if (i == 1) {
            tasks += '-';
        } else {
            tasks += 'T';
            tasks += std::to_string(i - 1);
        }
        tasks += '\n';
    }
    return writeDataFile(L"large-plan.tsv", tasks);
}

// The control that has the keyboard focus in the window's thread.
HWND focusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

// Keys pressed on the keyboard with the preview in front.
void press(HWND preview, WORD key) {
    SetForegroundWindow(preview);
    waitUntil([&] { return GetForegroundWindow() == preview; }, std::chrono::seconds(5));
    sendKeys({{key, false}, {key, true}});
}

// The pixels of the preview's client area once it has painted them.
std::vector<std::uint32_t> clientPixels(HWND preview) {
    RECT client = clientRect(preview);
    MapWindowPoints(preview, nullptr, reinterpret_cast<POINT*>(&client), 2);
    captureWindow(preview);
    return captureScreen(client).pixels;
}

}  // namespace

class PrintPreview : public GuiTest {};

// A plan of 100 tasks: the input list's menu offers Print preview… right after Print…; it opens
// a modal window over the disabled main window at the first of several pages on A4, which the
// note explains. Page Down and Page Up, End and Home move through the pages, the caption naming
// each; + shows the page's width and − the whole page again; the wheel turns a whole page; Tab
// goes from Print… to Close and back; Escape closes it, and the document is as it was.
TEST_F(PrintPreview, MovesThroughThePagesOfALargePlan) {
    Program& program = start(ToolKind::Plan, writeLargePlan());
    const std::wstring before = windowText(program.window);
    HWND menu = keyboardMenu(program, control(program, idInputList));
    ASSERT_NE(menu, nullptr) << "no menu";
    const std::vector<std::wstring> items = menuItems(program);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[items.size() - 2], L"Печать…");
    EXPECT_EQ(items.back(), previewItem);
    ASSERT_TRUE(choose(program, menu, previewItem));
    HWND preview = waitForOwnedWindow(program.processId, program.window, previewClass);
    ASSERT_NE(preview, nullptr) << "no preview";

    const std::wstring title = planTitle + L"   ·   Страница ";
    const std::wstring first = windowText(preview);
    ASSERT_TRUE(first.starts_with(title + L"1 из ")) << first;
    const int pages = std::stoi(first.substr((title + L"1 из ").size()));
    EXPECT_GE(pages, 3);
    EXPECT_FALSE(IsWindowEnabled(program.window));
    EXPECT_EQ(sentText(GetDlgItem(preview, previewNote)),
              L"Принтер не установлен, поэтому страницы показаны на бумаге A4.");
    EXPECT_EQ(sentText(GetDlgItem(preview, previewPrint)), L"Печать…");
    EXPECT_EQ(sentText(GetDlgItem(preview, previewClose)), L"Закрыть");

    const auto shows = [&](int page) {
        const std::wstring expected =
            title + std::to_wstring(page) + L" из " + std::to_wstring(pages);
        waitUntil([&] { return windowText(preview) == expected; }, std::chrono::seconds(10));
        settle(preview);
        return windowText(preview) == expected;
    };
    press(preview, VK_NEXT);
    EXPECT_TRUE(shows(2));
    press(preview, VK_NEXT);
    EXPECT_TRUE(shows(3));
    {
        // A screen reader says where the user is: the page and the count are the window's name.
        Program inPreview = program;
        inPreview.window = preview;
        Probe probe(inPreview);
        ASSERT_TRUE(probe.ready());
        const std::vector<AccessibleNode> tree = accessibleTree(probe);
        ASSERT_FALSE(tree.empty());
        EXPECT_EQ(tree.front().name, title + L"3 из " + std::to_wstring(pages)) << treeText(tree);
    }
    press(preview, VK_END);
    EXPECT_TRUE(shows(pages));
    press(preview, VK_NEXT);
    EXPECT_TRUE(shows(pages));
    press(preview, VK_PRIOR);
    EXPECT_TRUE(shows(pages - 1));
    press(preview, VK_HOME);
    EXPECT_TRUE(shows(1));

    // The page's width shows another picture of the same page; the whole page the first again.
    const std::vector<std::uint32_t> whole = clientPixels(preview);
    press(preview, VK_ADD);
    EXPECT_TRUE(shows(1));
    EXPECT_NE(clientPixels(preview), whole);
    press(preview, VK_SUBTRACT);
    EXPECT_TRUE(shows(1));
    EXPECT_EQ(clientPixels(preview), whole);

    // A whole page turns with a notch of the wheel.
    PostMessageW(preview, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_TRUE(shows(2));
    PostMessageW(preview, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    EXPECT_TRUE(shows(1));

    EXPECT_EQ(focusOf(preview), GetDlgItem(preview, previewPrint));
    press(preview, VK_TAB);
    EXPECT_TRUE(waitUntil([&] { return focusOf(preview) == GetDlgItem(preview, previewClose); }));
    press(preview, VK_TAB);
    EXPECT_TRUE(waitUntil([&] { return focusOf(preview) == GetDlgItem(preview, previewPrint); }));

    press(preview, VK_ESCAPE);
    EXPECT_TRUE(closed(program, preview));
    EXPECT_TRUE(IsWindowEnabled(program.window));
    EXPECT_EQ(windowText(program.window), before);
    EXPECT_EQ(closeProgram(program), 0);
}

// From the report list too. Print… with no printer says so over the preview, which stays;
// Close closes it; the window's size follows the user's, the page staying in its middle.
TEST_F(PrintPreview, PrintWithoutAPrinterSaysSoAndCloseCloses) {
    Program& program = start(ToolKind::Stock);
    HWND preview = openPreview(program, control(program, idReportList), previewItem);
    ASSERT_NE(preview, nullptr) << "no preview";
    EXPECT_EQ(windowText(preview), stockTitle + L"   ·   Страница 1 из 1");

    RECT frame{};
    GetWindowRect(preview, &frame);
    MoveWindow(preview, frame.left, frame.top, device(600), device(500), TRUE);
    settle(preview);
    const RECT client = clientRect(preview);
    RECT close = childRect(preview, GetDlgItem(preview, previewClose));
    EXPECT_EQ(close.bottom - close.top, device(33));
    EXPECT_LE(close.right, client.right);

    ASSERT_TRUE(clickButton(GetDlgItem(preview, previewPrint)));
    HWND box = waitForOwnedWindow(program.processId, preview);
    EXPECT_EQ(answer(program, box, IDOK),
              L"Принтер не установлен. Добавьте принтер в параметрах Windows и повторите печать.");
    EXPECT_TRUE(IsWindowVisible(preview));
    ASSERT_TRUE(clickButton(GetDlgItem(preview, previewClose)));
    EXPECT_TRUE(closed(program, preview));
    expectStockSample(program);
    EXPECT_EQ(closeProgram(program), 0);
}

// In Kazakh, the caption, the item, the buttons and the note speak Kazakh.
TEST_F(Kazakh, ThePrintPreviewSpeaksKazakh) {
    Program& program = start(ToolKind::Stock);
    HWND preview = openPreview(program, control(program, idInputList), L"Алдын ала қарау…");
    ASSERT_NE(preview, nullptr) << "no preview";
    EXPECT_EQ(windowText(preview), L"Қойма және сатып алу   ·   Бет 1 / 1");
    EXPECT_EQ(sentText(GetDlgItem(preview, previewPrint)), L"Басып шығару…");
    EXPECT_EQ(sentText(GetDlgItem(preview, previewClose)), L"Жабу");
    EXPECT_EQ(sentText(GetDlgItem(preview, previewNote)),
              L"Принтер орнатылмаған, сондықтан беттер A4 қағазында көрсетілген.");
    pressButton(preview, previewClose);
    EXPECT_TRUE(closed(program, preview));
    EXPECT_EQ(closeProgram(program), 0);
}

// At 144 DPI the preview's buttons are one and a half times their size.
TEST_F(HighDpi, ScalesThePrintPreview) {
    Program& program = start(ToolKind::Payments);
    HWND preview = openPreview(program, control(program, idInputList), previewItem);
    ASSERT_NE(preview, nullptr) << "no preview";
    for (int id : {previewPrint, previewClose}) {
        const RECT button = childRect(preview, GetDlgItem(preview, id));
        EXPECT_EQ(button.bottom - button.top, 50) << id;
        EXPECT_EQ(button.top, 15) << id;
    }
    pressButton(preview, previewClose);
    EXPECT_TRUE(closed(program, preview));
    EXPECT_EQ(closeProgram(program), 0);
}
