/*
 * Works out what a main-window button says and which colours it wears; nothing is drawn here.
 * Captions are built on each call from the current texts and document, so one that shows a row
 * count or the safety days is out of date once those change. The colours depend on the id, the
 * current table and the two state flags passed in.
 */
#include "ui/buttons.h"

#include "files/text_conversion.h"
#include "model/document.h"
#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/colours.h"
#include "ui/main_window.h"

std::u16string buttonCaption(int id) {
    if (!controlExists(id)) return {};
    const DataModel& document = documentState.currentDocument;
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
        case cmdTable2: {
            // The two ids are consecutive, so their distance is the table index: 110 - 109 = 1
            // picks the second name and row count.
            const std::size_t table = static_cast<std::size_t>(id - cmdTable1);
            return currentToolTexts().tableNames.at(table) + captionSeparator +
                   toWide(std::to_string(document.tables[table].size()));
        }
        case cmdSafety:
            return uiText("safety") + captionSeparator + toWide(document.safetyDays);
        default:
            return {};
    }
}

bool isAccentButton(int id) {
    const int table = documentState.currentTable;
    return id == cmdExport || id == cmdAdd || (id == cmdTable1 && table == 0) ||
           (id == cmdTable2 && table == 1);
}

ButtonColours buttonColours(int id, bool disabled, bool pressed) {
    const bool accent = isAccentButton(id);
    ButtonColours result{colours::headingText, colours::buttonFace, colours::buttonBorder};
    // Disabled wins over accent, and accent over the delete caption.
    if (disabled)
        result = {colours::disabledCaption, colours::disabledFace, colours::disabledBorder};
    else if (accent)
        result = {colours::accentCaption, colours::accentFace, colours::accentFace};
    else if (id == cmdDelete)
        result.caption = colours::deleteCaption;
    if (pressed) {
        result.face = accent ? colours::pressedAccentFace : colours::pressedButtonFace;
        // An accent border matches its face, so it has to follow the face when that darkens.
        if (accent) result.border = result.face;
    }
    return result;
}
