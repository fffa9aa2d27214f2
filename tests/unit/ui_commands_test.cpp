// What every command can do now, decided once for the record: the buttons and keys, and the
// items of both lists' menus, over the document states a user meets; the gate on top of it.
#include "ui/main_window.h"
#include "ui/row_operations.h"
#include "ui/shown.h"
#include "ui_test_support.h"

namespace {

class UiCommands : public SessionTest {};

// A menu's items as a line: "+" an item that can act, "-" one that cannot, " " a separator.
std::string shape(const std::vector<MenuItem>& items) {
    std::string line;
    for (const MenuItem& item : items) line += item.command == 0 ? ' ' : item.enabled ? '+' : '-';
    return line;
}

// The window's commands that cannot act; every other one it has can.
std::vector<int> disabled(const Shown& shown) {
    std::vector<int> ids;
    for (const ShownCommand& command : shown.commands.window)
        if (!command.enabled) ids.push_back(command.id);
    return ids;
}

TEST_F(UiCommands, EachCommandsStateInTheStatesAUserMeets) {
    struct Case {
        const char* state;
        std::function<void()> arrive;
        CommandContext context;
        std::vector<int> disabled;  // of the window's commands
        // Undo Redo | Copy row, Copy table, Paste | Add Edit Delete | Print, Print preview
        std::string inputMenu;
        // Undo Redo | Copy row, Copy table, Explain | Print, Print preview
        std::string reportMenu;
    };
    const Case cases[] = {
        {.state = "a new stock document",
         .arrive = [] { loadSample(ToolKind::Stock), loadDocument("", u"", false); },
         .context = {.clipboardHasText = true},
         .disabled = {cmdSave, cmdExport, cmdEdit, cmdDelete, cmdUndo, cmdRedo},
         .inputMenu = "-- --+ +-- --",
         .reportMenu = "-- --- --"},
        {.state = "the stock sample, rows selected",
         .arrive = [] { loadSample(ToolKind::Stock); },
         .context = {.inputRow = 1, .reportRow = 0},
         .disabled = {cmdUndo, cmdRedo},
         .inputMenu = "-- ++- +++ ++",
         .reportMenu = "-- +++ ++"},
        {.state = "one task left after a deletion, nothing selected",
         .arrive =
             [] {
                 loadSample(ToolKind::Plan);
                 documentState.currentDocument.tables[0].resize(2);
                 deleteRow(0);
             },
         .context = {.clipboardHasText = true},
         .disabled = {cmdEdit, cmdDelete, cmdRedo},
         .inputMenu = "+- -++ +-- ++",
         .reportMenu = "+- -+- ++"},
        {.state = "the payments shown, one selected, the deletion undone",
         .arrive =
             [] {
                 loadSample(ToolKind::Payments);
                 setCurrentTable(1);
                 deleteRow(0);
                 undoChange(false);
             },
         .context = {.inputRow = 4, .reportRow = 20},
         .disabled = {cmdUndo},
         .inputMenu = "-+ ++- +++ ++",
         .reportMenu = "-+ -+- ++"},
        {.state = "the payments shown with no invoice",
         .arrive =
             [] {
                 loadSample(ToolKind::Payments), loadDocument("", u"", false);
                 setCurrentTable(1);
             },
         .context = {.clipboardHasText = true},
         .disabled = {cmdSave, cmdExport, cmdAdd, cmdEdit, cmdDelete, cmdUndo, cmdRedo},
         .inputMenu = "-- --+ --- --",
         .reportMenu = "-- --- --"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.arrive();
        const Shown shown = buildShown(c.context);
        EXPECT_EQ(disabled(shown), c.disabled);
        EXPECT_EQ(shape(menuItems(shown, false)), c.inputMenu);
        EXPECT_EQ(shape(menuItems(shown, true)), c.reportMenu);
        // The window has every button of the tool, the selector, Undo and Redo.
        std::size_t controls = 0;
        for (int id = cmdNew; id <= cmdSafety; ++id) controls += controlExists(id) ? 1 : 0;
        EXPECT_EQ(shown.commands.window.size(), controls + 3);
        // Nothing passes while a refresh or another command runs, whatever its state.
        for (const ShownCommand& command : shown.commands.window)
            EXPECT_FALSE(commandPassesGate(command.id, CommandSource::Window, true, true));
        for (const MenuItem& item : menuItems(shown, false))
            EXPECT_FALSE(
                commandPassesGate(item.command, CommandSource::ListMenu, true, item.enabled));
    }
}

TEST(UiCommandStates, SaveExportAddEditAndDeleteFollowTheRowsAndTheSelection) {
    struct Case {
        ToolKind tool;
        std::size_t rows0, rows1 = 0;
        int table = 0, selected;
        std::array<bool, 5> expected;  // save, export, add, edit, delete
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .rows0 = 3, .selected = 1, .expected = {true, true, true, true, true}},
        {.tool = ToolKind::Stock, .rows0 = 0, .selected = -1, .expected = {false, false, true, false, false}},
        {.tool = ToolKind::Stock, .rows0 = 499, .selected = -1, .expected = {true, true, true, false, false}},
        {.tool = ToolKind::Stock, .rows0 = 500, .selected = 0, .expected = {true, true, false, true, true}},
        {.tool = ToolKind::Plan, .rows0 = 99, .selected = -1, .expected = {true, true, true, false, false}},
        {.tool = ToolKind::Plan, .rows0 = 100, .selected = -1, .expected = {true, true, false, false, false}},
        // No payment before an invoice exists.
        {.tool = ToolKind::Payments, .rows0 = 0, .table = 1, .selected = -1, .expected = {false, false, false, false, false}},
        {.tool = ToolKind::Payments, .rows0 = 0, .selected = -1, .expected = {false, false, true, false, false}},
        {.tool = ToolKind::Payments, .rows0 = 1, .table = 1, .selected = -1, .expected = {true, true, true, false, false}},
        {.tool = ToolKind::Payments, .rows0 = 1, .rows1 = 500, .table = 1, .selected = 4, .expected = {true, true, false, true, true}},
        {.tool = ToolKind::Payments, .rows0 = 500, .rows1 = 3, .table = 1, .selected = -1, .expected = {true, true, true, false, false}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ToolScope scope(c.tool);
        StateScope state;
        documentState.currentDocument.tables[0] = rowsOf(c.rows0);
        documentState.currentDocument.tables[1] = rowsOf(c.rows1, 3);
        documentState.currentTable = c.table;
        const Shown shown = buildShown({.inputRow = c.selected});
        const std::array<bool, 5> states = {
            commandEnabled(shown, cmdSave), commandEnabled(shown, cmdExport),
            commandEnabled(shown, cmdAdd), commandEnabled(shown, cmdEdit),
            commandEnabled(shown, cmdDelete)};
        EXPECT_EQ(states, c.expected) << toolKey(c.tool) << " " << c.rows0 << "/" << c.rows1
                                      << " table " << c.table << " selected " << c.selected;
    }
}

}  // namespace
