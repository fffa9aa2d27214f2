/*
 * Decides from the current tool which controls exist, and from that which commands may run.
 */
#include "ui/commands.h"

#include "texts/tools.h"

bool controlExists(int id) {
    switch (id) {
        case cmdTable1:
        case cmdTable2:
            return currentTool == ToolKind::Payments;
        case cmdSafety:
            return currentTool == ToolKind::Stock;
        default:
            // Both ranges rely on the enum's numbering: 101 to 108 and 112 to 114 exist in every
            // tool.
            return (id >= cmdNew && id <= cmdDelete) || (id >= idLanguage && id <= idReportList);
    }
}

bool commandPassesGate(int id, bool refreshing, bool controlEnabled) {
    if (refreshing) return false;
    if (id == idLanguage) return true;
    if (id < cmdNew || id > cmdSafety) return false;
    // A shortcut reaches here too: a disabled or missing button stops it.
    return controlExists(id) && controlEnabled;
}
