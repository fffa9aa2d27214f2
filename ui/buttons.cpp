/*
 * Decides what the owner-drawn buttons say and how they look, from the record of what is shown and
 * the active palette, without touching a window. The pressed state of a table switch feeds the
 * accent test, which in turn feeds the choice of colours. Enter is mapped to a command by the
 * focused control's id.
 */
#include "ui/buttons.h"

#include "texts/dictionary.h"
#include "ui/main_window.h"
#include "ui/palette.h"

std::u16string buttonCaption(const Shown& shown, int id) {
    if (!controlExists(id)) return {};
    switch (id) {
        case cmdNew:
            return uiText("new");
        case cmdOpen:
            return uiText("open");
        case cmdSave:
            return uiText("save");
        case cmdExport:
            return uiText("export");
        case cmdDemo:
            return uiText("demo");
        case cmdAdd:
            return u"+  " + uiText("add");
        case cmdEdit:
            return uiText("edit");
        case cmdDelete:
            return uiText("delete");
        case cmdTable1:
        case cmdTable2:
            // The two ids are consecutive: cmdTable2 gives 110 - 109 = 1, the second table. An
            // index past the tables held throws.
            return shown.tables.at(static_cast<std::size_t>(id - cmdTable1)).caption;
        case cmdSafety:
            return shown.safety;
        default:
            return {};
    }
}

bool tableButtonPressed(const Shown& shown, int id) {
    return (id == cmdTable1 || id == cmdTable2) && id - cmdTable1 == shown.currentTable;
}

bool isAccentButton(const Shown& shown, int id) {
    return id == cmdExport || id == cmdAdd || tableButtonPressed(shown, id);
}

ButtonColours buttonColours(const Shown& shown, int id, bool disabled, bool pressed) {
    const Palette& colours = activePalette();
    const bool accent = isAccentButton(shown, id);
    ButtonColours result{colours.buttonCaption, colours.buttonFace, colours.buttonBorder};
    if (disabled)
        result = {colours.disabledCaption, colours.disabledFace, colours.disabledBorder};
    else if (accent)
        result = {colours.accentCaption, colours.accentFace, colours.accentFace};
    else if (id == cmdDelete)
        result.caption = colours.deleteCaption;
    // Laid over the colours chosen above, so it must come last: an accent button's border follows
    // its new face, and a palette with a pressed caption overrides even Delete's own.
    if (pressed) {
        result.face = accent ? colours.pressedAccentFace : colours.pressedButtonFace;
        if (accent) result.border = result.face;
        if (colours.pressedCaption) result.caption = *colours.pressedCaption;
    }
    return result;
}

int enterCommand(int focusedId) {
    // Button ids run from 101 to 111; the language box (112) and the lists (113, 114) give 0.
    return focusedId >= cmdNew && focusedId <= cmdSafety && controlExists(focusedId) ? focusedId
                                                                                     : 0;
}
