// The owner-drawn buttons: their captions and colours.
#include "ui/buttons.h"
#include "ui/main_window.h"
#include "ui_test_support.h"

namespace {

// Checks what the shown record says about the owner-drawn buttons: the caption, the colours, and
// the command that Enter runs on a focused one. The caption and colour tests walk a table of
// cases, setting the global document, tool or language and then calling buildShown() for that
// case. The order matters, because buildShown() gets no arguments here and can reflect only what
// is already set when it runs.
TEST(UiButtons, CaptionsCarryTheirValues) {
    StateScope state;
    documentState.currentDocument.tables[0] = rowsOf(3);
    // The two tables differ in size so that a tab counting the wrong one fails: 3 belongs to
    // cmdTable1 and 12 to cmdTable2.
    documentState.currentDocument.tables[1] = rowsOf(12, 3);
    documentState.currentDocument.safetyDays = "14";
    struct Case {
        ToolKind tool;
        Language language = Language::English;
        int id;
        std::u16string caption;
    };
    // clang-format off
    const Case cases[] = {
        {.tool = ToolKind::Stock, .id = cmdAdd, .caption = u"+  Add"},
        {.tool = ToolKind::Stock, .id = cmdNew, .caption = u"New"},
        {.tool = ToolKind::Stock, .id = cmdSafety, .caption = u"Safety days   ·   14"},
        {.tool = ToolKind::Stock, .language = Language::Russian, .id = cmdSafety, .caption = u"Резерв, дней   ·   14"},
        {.tool = ToolKind::Payments, .id = cmdTable1, .caption = u"Invoices   ·   3"},
        {.tool = ToolKind::Payments, .id = cmdTable2, .caption = u"Payments   ·   12"},
        {.tool = ToolKind::Payments, .id = cmdSafety, .caption = u""},  // not created here
        {.tool = ToolKind::Stock, .id = cmdTable1, .caption = u""},
        {.tool = ToolKind::Plan, .id = cmdSafety, .caption = u""},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Set before buildShown() in each pass, since the same id has a caption in one tool and
        // none in another: cmdSafety is filled for Stock but empty for Payments and Plan.
        ToolScope scope(c.tool, c.language);
        EXPECT_EQ(buttonCaption(buildShown(), c.id), c.caption) << toolKey(c.tool) << " " << c.id;
    }
    ToolScope english(ToolKind::Plan, Language::English);
    const std::pair<int, const char*> plainCaptions[] = {
        {cmdNew, "new"},       {cmdOpen, "open"}, {cmdSave, "save"},     {cmdDemo, "demo"},
        {cmdExport, "export"}, {cmdEdit, "edit"}, {cmdDelete, "delete"},
    };
    // Compared with uiText() in the same language, so this ties each id to its text key and leaves
    // the wording free to change.
    for (const auto& [id, key] : plainCaptions)
        EXPECT_EQ(buttonCaption(buildShown(), id), uiText(key)) << id;
}

TEST(UiButtons, FacesAreAccentDeleteDisabledOrPressed) {
    const ButtonColours ordinary{0x16352D, 0xFFFFFF, 0xBACEC5};
    const ButtonColours ordinaryPressed{0x16352D, 0xE1EFE7, 0xBACEC5};
    // The second and third values are equal here and change together when pressed; an ordinary
    // button changes only its second.
    const ButtonColours accent{0xFFFFFF, 0x13654D, 0x13654D};
    const ButtonColours accentPressed{0xFFFFFF, 0x0C3A2E, 0x0C3A2E};
    const ButtonColours grey{0x75857F, 0xE8EBE7, 0xD7E2D9};
    struct Case {
        int id, table = 0;
        bool disabled = false, pressed = false;
        ButtonColours expected;
    };
    // clang-format off
    const Case cases[] = {
        {.id = cmdExport, .expected = accent},
        {.id = cmdExport, .disabled = true, .expected = grey},  // disabled wins over the accent
        {.id = cmdExport, .pressed = true, .expected = accentPressed},
        {.id = cmdAdd, .table = 1, .expected = accent},
        {.id = cmdAdd, .disabled = true, .expected = grey},
        {.id = cmdNew, .expected = ordinary},
        {.id = cmdNew, .pressed = true, .expected = ordinaryPressed},
        {.id = cmdEdit, .disabled = true, .expected = grey},
        {.id = cmdDelete, .expected = {0x91352B, 0xFFFFFF, 0xBACEC5}},
        {.id = cmdDelete, .pressed = true, .expected = {0x91352B, 0xE1EFE7, 0xBACEC5}},
        {.id = cmdDelete, .disabled = true, .expected = grey},
        {.id = cmdTable1, .expected = accent},  // the tab of the table that is shown
        {.id = cmdTable2, .expected = ordinary},
        {.id = cmdTable1, .table = 1, .expected = ordinary},
        {.id = cmdTable2, .table = 1, .expected = accent},
        {.id = cmdTable2, .table = 1, .pressed = true, .expected = accentPressed},
        {.id = cmdSafety, .expected = ordinary},
    };
    // clang-format on
    ToolScope scope(ToolKind::Payments);
    StateScope state;
    for (const Case& c : cases) {
        // The accent on the tabs follows this value: cmdTable1 has it at 0 and cmdTable2 at 1.
        documentState.currentTable = c.table;
        // Disabled and pressed are arguments, not read from the record, so a case can ask for grey
        // whatever the document holds.
        EXPECT_EQ(buttonColours(buildShown(), c.id, c.disabled, c.pressed), c.expected)
            << c.id << " table " << c.table << (c.disabled ? " disabled" : "")
            << (c.pressed ? " pressed" : "");
    }
}

}  // namespace

namespace {

// The result is the id itself when the tool has that button, and 0 when there is nothing to run.
TEST(UiButtons, EnterRunsTheFocusedButtonOfThisTool) {
    ToolScope stock(ToolKind::Stock);
    EXPECT_EQ(enterCommand(cmdDelete), cmdDelete);
    EXPECT_EQ(enterCommand(cmdNew), cmdNew);
    EXPECT_EQ(enterCommand(cmdSafety), cmdSafety);
    EXPECT_EQ(enterCommand(cmdTable1), 0);  // not made in this tool
    EXPECT_EQ(enterCommand(idLanguage), 0);
    EXPECT_EQ(enterCommand(idInputList), 0);  // the input list's Enter is Edit, from the loop
    EXPECT_EQ(enterCommand(0), 0);
}

}  // namespace
