// Control and command ids of the main window.
#pragma once

enum CommandId : int {
    cmdNew = 101,
    cmdOpen = 102,
    cmdSave = 103,
    cmdExport = 104,
    cmdDemo = 105,
    cmdAdd = 106,
    cmdEdit = 107,
    cmdDelete = 108,
    cmdTable1 = 109,
    cmdTable2 = 110,
    cmdSafety = 111,
    idLanguage = 112,
    idInputList = 113,
    idReportList = 114,
};

// Whether the current tool creates the control with this id.
bool controlExists(int id);

// The command gate: ids 101-111 pass only when their control exists and is enabled,
// 112 always, anything else never; nothing passes while a refresh runs.
bool commandPassesGate(int id, bool refreshing, bool controlEnabled);
