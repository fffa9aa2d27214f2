// The main windows of the three programs as a user sees them on an English system: the
// Russian samples, their lists, buttons and painted bands, the payments table switch, the
// language switch and the plan timeline.
#include <algorithm>
#include <numeric>

#include "gui_test.h"
#include "ui/accessible.h"

// After windows.h, which it needs.
#include <commctrl.h>

namespace {

// Colours here are 0xRRGGBB with red in the high byte, as the timeline's green 0x13654D and gold
// 0xC18225 show. A Win32 COLORREF has the opposite order, so a value taken from RGB() would not
// match.
constexpr std::uint32_t accentFace = 0x13654D;
constexpr std::uint32_t plainFace = 0xFFFFFF;
constexpr std::uint32_t disabledFace = 0xE8EBE7;

// The face colour of a main-window button as the picture shows it.
std::string face(const ScreenImage& image, const Program& program, int id) {
    // Returned as hex text, not as a number, so that a failed comparison prints two readable
    // colours.
    return hexColour(buttonFace(image, program.window, id));
}

// The payments tool's table switch: the shown table's button in the accent colour.
void expectTableButtons(const Program& program, int shownTable) {
    // One picture serves both buttons, so the two checks describe the same moment. With shownTable
    // 0 the first button must be accented and the second plain; with 1 it is the other way round.
    const ScreenImage image = captureWindow(program.window);
    EXPECT_EQ(face(image, program, cmdTable1), hexColour(shownTable == 0 ? accentFace : plainFace));
    EXPECT_EQ(face(image, program, cmdTable2), hexColour(shownTable == 1 ? accentFace : plainFace));
}

// A point given in layout units of the main window's client area.
std::uint32_t pixel(const ScreenImage& image, const Program& program, int x, int y) {
    // The picture is indexed by screen coordinates, so the layout units are first scaled to device
    // pixels and then moved by the window's client origin.
    const POINT point = screenPoint(program.window, device(x), device(y));
    return image.at(point.x, point.y);
}

// A point of a list row, in the list's client pixels.
std::uint32_t listPixel(const ScreenImage& image, HWND list, int x, int y) {
    // Unlike pixel(), nothing is scaled here: x and y must already be device pixels, such as those
    // taken from listItemRect or listSubItemRect.
    POINT point{x, y};
    ClientToScreen(list, &point);
    return image.at(point.x, point.y);
}

// The client width in layout units, the inverse of device(): at 144 DPI a client area 1500 pixels
// wide gives 1000. Points measured from the right edge start from this value.
int layoutWidthOf(const Program& program) {
    return MulDiv(clientRect(program.window).right, 96, expectedUiDpi());
}

// Columns spread over the list's client width by weight, never narrower than the weights.
std::vector<int> weightedWidths(HWND list, const std::vector<int>& weights) {
    // The weights double as minimum widths in layout units, and their sum is a divisor, so it must
    // not be zero.
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    // A list narrower than its weights keeps the scaled weights as its widths. With weights 400
    // and 420 at 96 DPI, a client width of 1000 gives a base of 996, while a client width of 600
    // gives 820.
    const int base = std::max(static_cast<int>(clientRect(list).right) - device(4), device(sum));
    std::vector<int> widths;
    // Each width is rounded down by itself and the remainder is not handed out: a base of 996
    // gives 485 and 510, which add up to 995. The tests compare for equality, so another way of
    // rounding would fail. The product is formed in long long to keep it from overflowing an int.
    for (int weight : weights)
        widths.push_back(static_cast<int>(static_cast<long long>(base) * weight / sum));
    return widths;
}

// The real widths in column order. Compared as a whole vector with weightedWidths(), they also
// catch a missing or an extra column.
std::vector<int> columnWidthsOf(HWND list) {
    std::vector<int> widths;
    for (int i = 0, n = listColumnCount(list); i < n; ++i)
        widths.push_back(listColumnWidth(list, i));
    return widths;
}

}  // namespace

// The fixtures add nothing to GuiTest; they only give each group of tests its own suite name.
class StockWindow : public GuiTest {};
class PaymentsWindow : public GuiTest {};
class PlanWindow : public GuiTest {};
class LanguageSwitch : public GuiTest {};

// Walks through the stock tool as it opens with no file: controls, captions, both lists and the
// column widths. The later steps check that foreign commands leave this state alone.
TEST_F(StockWindow, ShowsTheRussianSampleWithItsReportAndButtons) {
    Program& program = start(ToolKind::Stock);
    EXPECT_EQ(windowText(program.window), stockSampleCaption);
    // The whole ordered list of ids is compared, so an added, missing or moved control fails. The
    // language box and both lists each come right after their label, and the table buttons are
    // absent in this tool.
    EXPECT_EQ(childIds(program.window),
              (std::vector<int>{controlLabelId(idLanguage), idLanguage, cmdNew, cmdOpen, cmdSave,
                                cmdDemo, cmdExport, cmdSafety, cmdAdd, cmdEdit, cmdDelete,
                                controlLabelId(idInputList), idInputList,
                                controlLabelId(idReportList), idReportList}));

    HWND combo = control(program, idLanguage);
    EXPECT_EQ(className(combo), L"ComboBox");
    // The indexes follow the order Russian 0, Kazakh 1, English 2; the language tests below rely
    // on the same order.
    EXPECT_EQ(ask(combo, CB_GETCOUNT), 3);
    EXPECT_EQ(ask(combo, CB_GETCURSEL), 0);
    EXPECT_EQ(sentText(combo), L"Русский");

    const struct {
        int id;
        const wchar_t* text;
    } buttons[] = {
        // clang-format off
        {.id = cmdNew, .text = L"Новый"},
        {.id = cmdOpen, .text = L"Открыть TSV"},
        {.id = cmdSave, .text = L"Сохранить TSV"},
        {.id = cmdDemo, .text = L"Пример"},
        {.id = cmdExport, .text = L"Экспорт в CSV"},
        {.id = cmdSafety, .text = L"Резерв, дней   ·   3"},
        {.id = cmdAdd, .text = L"+  Добавить"},
        {.id = cmdEdit, .text = L"Изменить"},
        {.id = cmdDelete, .text = L"Удалить"},
        // clang-format on
    };
    for (const auto& [id, text] : buttons) {
        EXPECT_EQ(windowText(control(program, id)), text) << "button " << id;
        // Row 0 is selected and table 0 has rows, so every button can be used.
        EXPECT_TRUE(IsWindowEnabled(control(program, id))) << "button " << id;
    }

    // Expected column headers come from the program's own text tables, while button captions and
    // cells are spelled out here. A reworded header therefore needs no change in this test, but a
    // reworded caption does.
    const ToolTexts& russian = texts(ToolKind::Stock, Language::Russian);
    HWND input = control(program, idInputList);
    EXPECT_EQ(listColumns(input), wideList(russian.columns[0]));
    // A wrong count ends the test here, before rows that do not exist are read.
    ASSERT_EQ(listItemCount(input), 3);
    // The input list shows the cells as entered: no digit grouping.
    EXPECT_EQ(listRow(input, 0), (Cells{L"Бумага А4", L"26", L"8", L"4", L"5", L"2400"}));
    EXPECT_EQ(listRow(input, 1), (Cells{L"Ручки", L"82", L"7", L"5", L"10", L"180"}));
    EXPECT_EQ(listRow(input, 2), (Cells{L"Папки", L"14", L"6", L"3", L"12", L"350"}));
    EXPECT_EQ(listSelectedItem(input), 0);

    HWND report = control(program, idReportList);
    EXPECT_EQ(listColumns(report), wideList(russian.resultHeaders));
    ASSERT_EQ(listItemCount(report), 3);
    // The figures agree with a reserve of 3 days: 8 × (4 + 3) = 56 needed, 56 − 26 = 30 short,
    // which is 6 packs of 5, and 30 × 2400 = 72 000. Unlike the input list, the report groups its
    // digits.
    EXPECT_EQ(listRow(report, 0), (Cells{L"Бумага А4", L"56", L"6", L"30", L"72 000"}));
    // Stock of 82 covers the 7 × (5 + 3) = 56 needed, so nothing is to be bought.
    EXPECT_EQ(listRow(report, 1), (Cells{L"Ручки", L"56", L"0", L"0", L"0"}));
    // Packs are rounded up: 6 × (3 + 3) = 36 needed less 14 in stock leaves 22, which takes 2
    // packs of 12, so 24 pieces for 8 400.
    EXPECT_EQ(listRow(report, 2), (Cells{L"Папки", L"36", L"2", L"24", L"8 400"}));

    // One weight for each column: six for the input list and five for the report. A column added
    // to the program needs its weight here too.
    EXPECT_EQ(columnWidthsOf(input), weightedWidths(input, {202, 121, 137, 142, 152, 147}));
    EXPECT_EQ(columnWidthsOf(report), weightedWidths(report, {228, 145, 145, 160, 200}));

    expectStatus(program, sampleName);

    // The table switch belongs to the payments tool: here its ids change nothing.
    ASSERT_TRUE(sendCommand(program.window, cmdTable2));
    ASSERT_TRUE(sendCommand(program.window, cmdTable1));
    EXPECT_EQ(listColumns(input), wideList(russian.columns[0]));
    EXPECT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listSelectedItem(input), 0);
    // closeProgram gives the program's exit code, so the test also requires that the program ends
    // normally.
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(StockWindow, PaintsBandsCardsRowsAndButtonStates) {
    Program& program = start(ToolKind::Stock);
    const int w = layoutWidthOf(program);
    // The height in layout units, from which the footer points are measured, since the footer
    // keeps to the bottom edge.
    const int h = MulDiv(clientRect(program.window).bottom, 96, expectedUiDpi());
    // A picture is a snapshot and does not follow the window, so it is taken again after each
    // change of selection below.
    ScreenImage image = captureWindow(program.window);

    struct Point {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    };
    // The distance from the first card to the second. For a window 1000 units wide it is 968 / 3 =
    // 322, so the second strip is probed at x = 343, the same place within the card as x = 21 in
    // the first, whose strip is probed at 20 and 23.
    const int secondCard = (w - 32) / 3;
    // clang-format off
    const Point points[] = {
        {.what = "header band", .x = 8, .y = 8, .rgb = 0x0C3A2E},
        {.what = "header band, bottom", .x = 8, .y = 84, .rgb = 0x0C3A2E},
        {.what = "toolbar band", .x = 10, .y = 110, .rgb = 0xFFFFFF},
        {.what = "toolbar separator", .x = 10, .y = 141, .rgb = 0xD7E2D9},
        {.what = "window background", .x = 10, .y = 148, .rgb = 0xF6F7F2},
        {.what = "first card's accent strip", .x = 20, .y = 155, .rgb = 0x13654D},
        {.what = "first card's accent strip", .x = 23, .y = 226, .rgb = 0x13654D},
        {.what = "first card", .x = 27, .y = 158, .rgb = 0xE1EFE7},
        {.what = "second card's accent strip", .x = secondCard + 21, .y = 190, .rgb = 0x8FB79E},
        {.what = "footer band", .x = 8, .y = h - 3, .rgb = 0x0C3A2E},
        {.what = "footer band, top", .x = w - 8, .y = h - 34, .rgb = 0x0C3A2E},
    };
    // clang-format on
    for (const Point& point : points)
        EXPECT_EQ(hexColour(pixel(image, program, point.x, point.y)), hexColour(point.rgb))
            << point.what << " at (" << point.x << ", " << point.y << ")";

    for (int id : {cmdExport, cmdAdd})
        EXPECT_EQ(face(image, program, id), hexColour(accentFace)) << "button " << id;
    for (int id : {cmdNew, cmdEdit, cmdDelete})
        EXPECT_EQ(face(image, program, id), hexColour(plainFace)) << "button " << id;
    RECT newButton{};
    GetWindowRect(control(program, cmdNew), &newButton);
    // The corner pixel belongs to the button's border, which differs from its white face.
    // GetWindowRect gives screen coordinates, which the picture takes as they are.
    EXPECT_EQ(hexColour(image.at(newButton.left, newButton.top)), hexColour(0xBACEC5));

    // Rows alternate white and #F4F8F4 (row 0 is drawn selected), away from the left-aligned text.
    HWND input = control(program, idInputList);
    for (int row : {1, 2}) {
        // The probe lies 3 pixels in from the row's right edge and halfway down. Row 1 must be
        // tinted and row 2 white.
        const RECT bounds = listItemRect(input, row);
        EXPECT_EQ(
            hexColour(listPixel(image, input, bounds.right - 3, (bounds.top + bounds.bottom) / 2)),
            hexColour(row % 2 ? 0xF4F8F4 : 0xFFFFFF))
            << "input row " << row;
    }

    // With no row selected, Edit and Delete are disabled and drawn grey.
    ASSERT_TRUE(setListSelection(input, -1, false));
    // An index of -1 stands for no selection, both when setting it and when reading it back.
    EXPECT_EQ(listSelectedItem(input), -1);
    EXPECT_FALSE(IsWindowEnabled(control(program, cmdEdit)));
    EXPECT_FALSE(IsWindowEnabled(control(program, cmdDelete)));
    // Add and Save do not depend on a selected row, so they must stay usable.
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdAdd)));
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdSave)));
    image = captureWindow(program.window);
    for (int id : {cmdEdit, cmdDelete})
        EXPECT_EQ(face(image, program, id), hexColour(disabledFace)) << "button " << id;
    RECT edit{};
    GetWindowRect(control(program, cmdEdit), &edit);
    // A disabled button changes its border as well as its face: 0xD7E2D9 here against 0xBACEC5 for
    // the enabled one above.
    EXPECT_EQ(hexColour(image.at(edit.left, edit.top)), hexColour(0xD7E2D9));
    EXPECT_EQ(face(image, program, cmdAdd), hexColour(accentFace));

    // Selecting a row again must bring both buttons back, in state and in colour.
    ASSERT_TRUE(setListSelection(input, 2, true));
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdEdit)));
    EXPECT_TRUE(IsWindowEnabled(control(program, cmdDelete)));
    image = captureWindow(program.window);
    EXPECT_EQ(face(image, program, cmdEdit), hexColour(plainFace));
    EXPECT_EQ(closeProgram(program), 0);
}

TEST_F(StockWindow, FitsTheColumnsBesideTheScrollBarOfALongList) {
    // Taller than either list: both show a vertical scroll bar, and the columns still fill
    // exactly the width beside it, with no horizontal scroll bar.
    std::string document = "3\n";
    // Each line has six fields, one for each input column. The leading "3" is a line of its own
    // and not an item, which is why 40 rows are expected below.
    for (int i = 1; i <= 40; ++i) document += "Товар " + std::to_string(i) + "\t1\t1\t1\t1\t1\n";
    Program& program = start(ToolKind::Stock, writeDataFile(L"long.tsv", document));
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    ASSERT_EQ(listItemCount(input), 40);
    for (HWND list : {input, report}) {
        // Windows keeps these style bits in step with the scroll bars it shows, and they can be
        // read from another process.
        const LONG style = GetWindowLongW(list, GWL_STYLE);
        EXPECT_TRUE(style & WS_VSCROLL);
        EXPECT_FALSE(style & WS_HSCROLL);
    }
    // The client width leaves out the scroll bar, so the expected widths shrink with it and the
    // same weights still apply.
    EXPECT_EQ(columnWidthsOf(input), weightedWidths(input, {202, 121, 137, 142, 152, 147}));
    EXPECT_EQ(columnWidthsOf(report), weightedWidths(report, {228, 145, 145, 160, 200}));
    EXPECT_EQ(closeProgram(program), 0);
}

// Follows one input list through both tables and back. The list window is reused for either table,
// so the handle taken at the start stays good after a switch.
TEST_F(PaymentsWindow, SwitchesBetweenInvoicesAndPayments) {
    Program& program = start(ToolKind::Payments);
    EXPECT_EQ(windowText(program.window), paymentsSampleCaption);
    EXPECT_EQ(childIds(program.window),
              (std::vector<int>{controlLabelId(idLanguage), idLanguage, cmdNew, cmdOpen, cmdSave,
                                cmdDemo, cmdExport, cmdTable1, cmdTable2, cmdAdd, cmdEdit,
                                cmdDelete, controlLabelId(idInputList), idInputList,
                                controlLabelId(idReportList), idReportList}));
    // The number in each caption is its table's row count; the same 3 and 6 are checked against
    // the list below.
    EXPECT_EQ(windowText(control(program, cmdTable1)), L"Счета   ·   3");
    EXPECT_EQ(windowText(control(program, cmdTable2)), L"Платежи   ·   6");

    const ToolTexts& russian = texts(ToolKind::Payments, Language::Russian);
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    EXPECT_EQ(listColumns(input), wideList(russian.columns[0]));
    ASSERT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listRow(input, 0), (Cells{L"101", L"85000"}));
    EXPECT_EQ(listRow(input, 2), (Cells{L"103", L"26000"}));
    EXPECT_EQ(columnWidthsOf(input), weightedWidths(input, {400, 420}));

    EXPECT_EQ(listColumns(report), wideList(russian.resultHeaders));
    // Three invoices give four report rows, because a payment for number 109, which has no
    // invoice, gets a row of its own.
    ASSERT_EQ(listItemCount(report), 4);
    EXPECT_EQ(listRow(report, 0), (Cells{L"101", L"85 000", L"85 000", L"0", L"0", L"0"}));
    // 48 000 less 30 000 leaves 18 000. Counting the repeated payment twice would give 60 000,
    // more than the invoice itself.
    EXPECT_EQ(listRow(report, 1), (Cells{L"102", L"48 000", L"30 000", L"18 000", L"0", L"0"}));
    EXPECT_EQ(listRow(report, 3), (Cells{L"109", L"0", L"0", L"0", L"0", L"7 000"}));

    expectTableButtons(program, 0);

    ASSERT_TRUE(showTable(program, 1));
    EXPECT_EQ(listColumns(input), wideList(russian.columns[1]));
    ASSERT_EQ(listItemCount(input), 6);
    EXPECT_EQ(listRow(input, 0), (Cells{L"P1", L"101", L"50000"}));
    // The repeated payment is kept in the table; the report counts it once.
    EXPECT_EQ(listRow(input, 3), (Cells{L"P3", L"102", L"30000"}));
    // Switching tables selects the first row, which keeps Edit and Delete enabled.
    EXPECT_EQ(listSelectedItem(input), 0);
    EXPECT_EQ(columnWidthsOf(input), weightedWidths(input, {270, 260, 290}));
    // Payments can be added while invoices exist.
    for (int id : {cmdAdd, cmdEdit, cmdDelete, cmdSave, cmdExport})
        EXPECT_TRUE(IsWindowEnabled(control(program, id))) << "button " << id;
    // The report covers both tables, so showing the other one must leave it as it was.
    EXPECT_EQ(listRow(report, 1), (Cells{L"102", L"48 000", L"30 000", L"18 000", L"0", L"0"}));
    expectTableButtons(program, 1);

    // Row 4 exists among the six payments but not among the three invoices, so a selection carried
    // over by index would point past the end. After the switch row 0 must be selected.
    ASSERT_TRUE(setListSelection(input, 4, true));
    ASSERT_TRUE(showTable(program, 0));
    EXPECT_EQ(listColumns(input), wideList(russian.columns[0]));
    EXPECT_EQ(listItemCount(input), 3);
    EXPECT_EQ(listSelectedItem(input), 0);
    expectTableButtons(program, 0);
    EXPECT_EQ(closeProgram(program), 0);
}

// Checks the timeline twice: first as cell text, then as painted bars whose expected places are
// worked out again from the day numbers in that text.
TEST_F(PlanWindow, DrawsTheTimelineInGreenAndGold) {
    Program& program = start(ToolKind::Plan);
    EXPECT_EQ(
        childIds(program.window),
        (std::vector<int>{controlLabelId(idLanguage), idLanguage, cmdNew, cmdOpen, cmdSave, cmdDemo,
                          cmdExport, cmdAdd, cmdEdit, cmdDelete, controlLabelId(idInputList),
                          idInputList, controlLabelId(idReportList), idReportList}));
    HWND report = control(program, idReportList);
    std::vector<std::wstring> headers =
        wideList(texts(ToolKind::Plan, Language::Russian).resultHeaders);
    // The timeline's header is not among the result headers in the text tables, so it is added as
    // the sixth column.
    headers.push_back(L"График");
    EXPECT_EQ(listColumns(report), headers);
    ASSERT_EQ(listItemCount(report), 5);
    // The timeline's cells hold a text for a list proxy, which the bars are drawn over.
    const std::vector<Cells> rows{
        {L"A", L"Бриф", L"1", L"2", L"0", L"дни 1–2 · критическая"},
        {L"B", L"Дизайн", L"3", L"6", L"0", L"дни 3–6 · критическая"},
        {L"C", L"Тексты", L"3", L"5", L"6", L"дни 3–5 · запас 6"},
        {L"D", L"Разработка", L"7", L"11", L"0", L"дни 7–11 · критическая"},
        {L"E", L"Запуск", L"12", L"12", L"0", L"день 12 · критическая"}};
    // The slack agrees with the dates: C ends on day 5 but could end on day 11, just before E
    // starts on day 12, which leaves 6 days.
    for (int r = 0; r < 5; ++r) EXPECT_EQ(listRow(report, r), rows[r]) << "report row " << r;
    EXPECT_EQ(columnWidthsOf(report), weightedWidths(report, {77, 182, 114, 143, 145, 181}));

    // Each bar covers its days on a 12-day scale: green on the critical path, gold with slack.
    const ScreenImage image = captureWindow(program.window);
    // The last day of the plan, when row E ends. It must change together with the expected rows.
    const int duration = 12;
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE("timeline of row " + std::to_string(r));
        const RECT cell = listSubItemRect(report, r, 5);
        // The track is the cell less a margin of 7 units at the sides and 8 above and below. These
        // margins must match the program's drawing, or the bar positions below shift.
        const RECT track{cell.left + device(7), cell.top + device(8), cell.right - device(7),
                         cell.bottom - device(8)};
        // An empty track would make the pixel checks meaningless, so the test stops here if the
        // cell is too small.
        ASSERT_LT(track.left, track.right);
        ASSERT_LT(track.top, track.bottom);
        const int left = track.left, width = track.right - track.left;
        // std::stoi stops at the first character that is not a digit, so this works only while the
        // days are below 1000: a grouped "1 030" would be read as 1.
        const int first = std::stoi(rows[r][2]), last = std::stoi(rows[r][3]);
        // Days count from 1 and the last one is included, so a bar runs from the start of its
        // first day to the end of its last. On a track 240 pixels wide, days 3 to 5 cover 40 to
        // 100.
        const int barLeft = left + MulDiv(first - 1, width, duration);
        // However short its task, a bar is at least 2 pixels wide.
        const int barRight = std::max(left + MulDiv(last, width, duration), barLeft + 2);
        const int middle = (track.top + track.bottom) / 2;
        // The slack column decides the colour: "0" means the critical path.
        const std::uint32_t bar = rows[r][4] == L"0" ? 0x13654D : 0xC18225;
        EXPECT_EQ(hexColour(listPixel(image, report, (barLeft + barRight) / 2, middle)),
                  hexColour(bar));
        // Picks a point on the bare track beside the bar, on the right where there is room. Row E
        // reaches the track's right end, so it is probed 3 pixels to the left of its bar instead.
        const int outside = barRight + 3 < track.right ? barRight + 2 : barLeft - 3;
        EXPECT_EQ(hexColour(listPixel(image, report, outside, middle)), hexColour(0xE3ECE1));
        // Two pixels into the cell lies in the margin outside the track, where the row's own
        // background shows. Row 0 is expected white, so the report does not paint it as selected.
        EXPECT_EQ(hexColour(listPixel(image, report, cell.left + 2, middle)),
                  hexColour(r % 2 ? 0xF4F8F4 : 0xFFFFFF));
    }
    EXPECT_EQ(closeProgram(program), 0);
}

// Names that look like numbers, 2024 and 1000, must stay as typed, while day numbers from 1000 up
// are grouped.
TEST_F(PlanWindow, ShowsTaskNamesAsTheyAreAndGroupsTheDays) {
    const std::wstring file = writeDataFile(L"tasks.tsv",
                                            "A\t2024\t365\t-\n"
                                            "B\tЭтап 2\t365\tA\n"
                                            "C\t1000\t300\tB\n"
                                            "D\tОтчёт\t5\tA\n");
    Program& program = start(ToolKind::Plan, file);
    EXPECT_EQ(windowText(program.window), caption(planTitle, L"tasks.tsv"));
    HWND input = control(program, idInputList);
    EXPECT_EQ(listRow(input, 0), (Cells{L"A", L"2024", L"365", L"-"}));
    EXPECT_EQ(listRow(input, 2), (Cells{L"C", L"1000", L"300", L"B"}));
    HWND report = control(program, idReportList);
    ASSERT_EQ(listItemCount(report), 4);
    EXPECT_EQ(listRow(report, 0),
              (Cells{L"A", L"2024", L"1", L"365", L"0", L"дни 1–365 · критическая"}));
    // The tasks follow one another: A takes days 1 to 365, B 366 to 730, and C 731 to 1 030. The
    // name 1000 and the day 1 030 in one row show both rules together.
    EXPECT_EQ(listRow(report, 2),
              (Cells{L"C", L"1000", L"731", L"1 030", L"0", L"дни 731–1 030 · критическая"}));
    // D ends on day 370 of a plan that ends on day 1 030, which leaves a slack of 660 days.
    EXPECT_EQ(listRow(report, 3),
              (Cells{L"D", L"Отчёт", L"366", L"370", L"660", L"дни 366–370 · запас 660"}));
    EXPECT_EQ(closeProgram(program), 0);
}

// Row 1 is selected first because row 0 is the selection at the start: only another row can show
// that a switch keeps the selection and does not reset it.
TEST_F(LanguageSwitch, RereadsTheSampleAndKeepsTheSelectedRow) {
    Program& program = start(ToolKind::Stock);
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    HWND combo = control(program, idLanguage);
    ASSERT_TRUE(setListSelection(input, 1, true));
    ASSERT_EQ(listSelectedItem(input), 1);

    // Only a changed selection switches: another notification of the combo box does not.
    ask(combo, CB_SETCURSEL, 2);
    // CB_SETCURSEL sends no notification of its own, so the program hears only of the drop-down.
    // The box already stands at English, yet the window must stay Russian.
    ASSERT_TRUE(
        sendCommand(program.window, idLanguage, CBN_DROPDOWN, reinterpret_cast<LPARAM>(combo)));
    EXPECT_EQ(windowText(program.window), stockSampleCaption);
    EXPECT_EQ(listRow(input, 0)[0], L"Бумага А4");

    ASSERT_TRUE(chooseLanguage(program, Language::English));
    EXPECT_EQ(windowText(program.window), caption(L"Inventory and purchasing", L"Example data"));
    const ToolTexts& english = texts(ToolKind::Stock, Language::English);
    EXPECT_EQ(listColumns(input), wideList(english.columns[0]));
    EXPECT_EQ(listColumns(report), wideList(english.resultHeaders));
    // The item names change with the language because the sample itself is read again in English;
    // its numbers are the same.
    EXPECT_EQ(listRow(input, 0), (Cells{L"A4 paper", L"26", L"8", L"4", L"5", L"2400"}));
    // English groups digits with a comma, where Russian and Kazakh use a space.
    EXPECT_EQ(listRow(report, 0), (Cells{L"A4 paper", L"56", L"6", L"30", L"72,000"}));
    EXPECT_EQ(listRow(report, 2), (Cells{L"Folders", L"36", L"2", L"24", L"8,400"}));
    EXPECT_EQ(listSelectedItem(input), 1);
    EXPECT_EQ(ask(combo, CB_GETCURSEL), 2);
    EXPECT_EQ(sentText(combo), L"English");
    EXPECT_EQ(windowText(control(program, cmdAdd)), L"+  Add");
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Safety days   ·   3");
    EXPECT_EQ(windowText(control(program, cmdExport)), L"Export CSV");
    expectStatus(program, L"Example data");

    // A second switch, from a language other than the one at the start, must keep the selected row
    // as well.
    ASSERT_TRUE(chooseLanguage(program, Language::Kazakh));
    EXPECT_EQ(windowText(program.window), caption(L"Қойма және сатып алу", L"Үлгі деректер"));
    EXPECT_EQ(listRow(input, 0), (Cells{L"А4 қағазы", L"26", L"8", L"4", L"5", L"2400"}));
    EXPECT_EQ(listRow(report, 0), (Cells{L"А4 қағазы", L"56", L"6", L"30", L"72 000"}));
    EXPECT_EQ(listSelectedItem(input), 1);
    EXPECT_EQ(ask(combo, CB_GETCURSEL), 1);
    EXPECT_EQ(closeProgram(program), 0);
}

// The counterpart of the sample: a user's own data must not be translated. Only the program's
// texts and the digit grouping follow the language.
TEST_F(LanguageSwitch, KeepsTheValuesOfALoadedFile) {
    Program& program = start(ToolKind::Stock, writeItemsFile());
    ASSERT_TRUE(chooseLanguage(program, Language::English));
    EXPECT_EQ(windowText(program.window), caption(L"Inventory and purchasing", L"items.tsv"));
    HWND input = control(program, idInputList);
    HWND report = control(program, idReportList);
    EXPECT_EQ(listRow(input, 0), (Cells{L"Бумага А4", L"10", L"8", L"4", L"5", L"2400"}));
    // With the reserve of 2 days shown below, 8 × (4 + 2) = 48 are needed and 38 are short, which
    // rounds up to 8 packs of 5: 40 pieces for 96,000.
    EXPECT_EQ(listRow(report, 0), (Cells{L"Бумага А4", L"48", L"8", L"40", L"96,000"}));
    EXPECT_EQ(listRow(report, 1), (Cells{L"Скрепки", L"12", L"1", L"100", L"500"}));
    // The reserve is the loaded file's 2 days, not the sample's 3, and the switch must not reset
    // it.
    EXPECT_EQ(windowText(control(program, cmdSafety)), L"Safety days   ·   2");
    // With a file loaded, the status line no longer speaks of example data.
    expectStatus(program, L"Data stays on this computer");
    EXPECT_EQ(closeProgram(program), 0);
}
