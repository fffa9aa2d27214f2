// The command gate: which ids reach a command.
#include "ui/main_window.h"
#include "ui_test_support.h"

namespace {

// Three things decide: no refresh is running, the id is a command that the current tool has, and
// its control is enabled. The language selector skips only the last of these, so it passes while
// disabled but not during a refresh.
TEST(UiCommands, TheGatePassesOnlyEnabledControlsOfThisToolAndNeverDuringARefresh) {
    struct Case {
        ToolKind tool;
        int id;
        bool refreshing, enabled, passes;
    };
    // The first three cases start from a Save that passes and turn one flag at a time. The lists'
    // ids and the unknown ids 100 and 0 are refused although enabled is true.
    const Case cases[] = {
        {ToolKind::Stock, cmdSave, false, true, true},
        {ToolKind::Stock, cmdSave, false, false, false},  // Ctrl+S with an empty table
        {ToolKind::Stock, cmdSave, true, true, false},
        {ToolKind::Stock, cmdSafety, false, true, true},
        {ToolKind::Payments, cmdSafety, false, true, false},  // not created in this tool
        {ToolKind::Stock, cmdTable1, false, true, false},
        {ToolKind::Payments, cmdTable2, false, true, true},
        {ToolKind::Plan, idLanguage, false, false, true},  // the selector is not gated
        {ToolKind::Plan, idLanguage, true, true, false},
        {ToolKind::Plan, idInputList, false, true, false},
        {ToolKind::Plan, idReportList, false, true, false},
        {ToolKind::Plan, 100, false, true, false},
        {ToolKind::Plan, 0, false, true, false},
    };
    for (const Case& c : cases) {
        // The gate is not told the tool, so the scope has to set it first.
        ToolScope scope(c.tool);
        EXPECT_EQ(commandPassesGate(c.id, c.refreshing, c.enabled), c.passes)
            << toolKey(c.tool) << " " << c.id << (c.refreshing ? " refreshing" : "")
            << (c.enabled ? "" : " disabled");
    }
}

}  // namespace
