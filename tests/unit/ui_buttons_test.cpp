// The owner-drawn buttons: their captions and colours.
#include "ui/buttons.h"
#include "ui/main_window.h"
#include "ui_test_support.h"

namespace {

TEST(UiButtons, ButtonCaptionsCarryTheirValues) {
    StateScope state;
    documentState.currentDocument.tables[0] = rowsOf(3);
    documentState.currentDocument.tables[1] = rowsOf(12, 3);
    documentState.currentDocument.safetyDays = "14";
    struct Case {
        ToolKind tool;
        Language language;
        int id;
        std::u16string caption;
    };
    const Case cases[] = {
        {ToolKind::Stock, Language::English, cmdAdd, u"+  Add"},
        {ToolKind::Stock, Language::English, cmdNew, u"New"},
        {ToolKind::Stock, Language::English, cmdSafety, u"Safety days   ·   14"},
        {ToolKind::Stock, Language::Russian, cmdSafety, u"Резерв, дней   ·   14"},
        {ToolKind::Payments, Language::English, cmdTable1, u"Invoices   ·   3"},
        {ToolKind::Payments, Language::English, cmdTable2, u"Payments   ·   12"},
        {ToolKind::Payments, Language::English, cmdSafety, u""},  // not created here
        {ToolKind::Stock, Language::English, cmdTable1, u""},
        {ToolKind::Plan, Language::English, cmdSafety, u""},
    };
    for (const Case& c : cases) {
        ToolScope scope(c.tool, c.language);
        EXPECT_EQ(buttonCaption(c.id), c.caption) << toolKey(c.tool) << " " << c.id;
    }
    ToolScope english(ToolKind::Plan, Language::English);
    const std::pair<int, const char*> plainCaptions[] = {
        {cmdNew, "new"},       {cmdOpen, "open"}, {cmdSave, "save"},     {cmdDemo, "demo"},
        {cmdExport, "export"}, {cmdEdit, "edit"}, {cmdDelete, "delete"},
    };
    for (const auto& [id, key] : plainCaptions) EXPECT_EQ(buttonCaption(id), uiText(key)) << id;
}

TEST(UiButtons, ButtonsShowAccentDeleteDisabledAndPressedFaces) {
    const ButtonColours ordinary{0x16352D, 0xFFFFFF, 0xBACEC5};
    const ButtonColours ordinaryPressed{0x16352D, 0xE1EFE7, 0xBACEC5};
    const ButtonColours accent{0xFFFFFF, 0x13654D, 0x13654D};
    const ButtonColours accentPressed{0xFFFFFF, 0x0C3A2E, 0x0C3A2E};
    const ButtonColours grey{0x75857F, 0xE8EBE7, 0xD7E2D9};
    struct Case {
        int id, table;
        bool disabled, pressed;
        ButtonColours expected;
    };
    const Case cases[] = {
        {cmdExport, 0, false, false, accent},
        {cmdExport, 0, true, false, grey},  // disabled wins over the accent
        {cmdExport, 0, false, true, accentPressed},
        {cmdAdd, 1, false, false, accent},
        {cmdAdd, 0, true, false, grey},
        {cmdNew, 0, false, false, ordinary},
        {cmdNew, 0, false, true, ordinaryPressed},
        {cmdEdit, 0, true, false, grey},
        {cmdDelete, 0, false, false, {0x91352B, 0xFFFFFF, 0xBACEC5}},
        {cmdDelete, 0, false, true, {0x91352B, 0xE1EFE7, 0xBACEC5}},
        {cmdDelete, 0, true, false, grey},
        {cmdTable1, 0, false, false, accent},  // the tab of the table that is shown
        {cmdTable2, 0, false, false, ordinary},
        {cmdTable1, 1, false, false, ordinary},
        {cmdTable2, 1, false, false, accent},
        {cmdTable2, 1, false, true, accentPressed},
        {cmdSafety, 0, false, false, ordinary},
    };
    ToolScope scope(ToolKind::Payments);
    StateScope state;
    for (const Case& c : cases) {
        documentState.currentTable = c.table;
        EXPECT_EQ(buttonColours(c.id, c.disabled, c.pressed), c.expected)
            << c.id << " table " << c.table << (c.disabled ? " disabled" : "")
            << (c.pressed ? " pressed" : "");
    }
}

}  // namespace
