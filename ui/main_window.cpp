/*
 * Decides which controls the current tool has, which commands may run, which command a key press
 * means, and where the window, its controls and list columns go. The tool's rules feed one
 * presence test, which both the command gate and the layout consult, so a control left out of the
 * layout also has its window command refused. Control placement stays in layout units, while
 * column widths and the window rectangle are converted to device pixels here.
 */
#include "ui/main_window.h"

#include <algorithm>
#include <cstdint>

#include "texts/tools.h"
#include "ui/scale.h"

bool controlExists(int id) {
    const ToolRules& rules = currentToolRules();
    switch (id) {
        case cmdTable1:
        case cmdTable2:
            return rules.tables.size() > 1;
        case cmdSafety:
            return rules.safetyDays;
        default:
            // Both ranges rest on the numeric order of the ids: one added between the ends counts
            // as present for every tool unless it gets its own case above.
            return (id >= cmdNew && id <= cmdDelete) || (id >= idLanguage && id <= idReportList);
    }
}

bool commandPassesGate(int id, CommandSource source, bool busy, bool enabled) {
    if (busy) return false;
    switch (source) {
        case CommandSource::Step:
            // A step runs whatever the enabled flag says; only busy stops it.
            return true;
        case CommandSource::ListMenu:
            return id != 0 && enabled;
        case CommandSource::Window:
            break;
    }
    if (id == idLanguage) return true;
    if (id == cmdUndo || id == cmdRedo) return enabled;
    if (id < cmdNew || id > cmdSafety) return false;
    // A shortcut reaches here too: a disabled or missing button stops it.
    return controlExists(id) && enabled;
}

int shortcutCommand(const KeyPress& press) {
    if (press.ctrl) {
        // Ctrl+Alt is what Windows reports for AltGr, so typing a character with it must not start
        // a command.
        if (press.alt) return 0;
        switch (press.key) {
            case 'N':
                return cmdNew;
            case 'O':
                return cmdOpen;
            case 'S':
                return cmdSave;
            case 'E':
                return cmdExport;
        }
        return 0;
    }
    if (press.alt) {
        if (press.key != 0x08) return 0;  // Backspace
        return press.shift ? cmdRedo : cmdUndo;
    }
    // Unmodified keys count only when they go to the input list, so Enter or Delete pressed
    // elsewhere gives 0, no command.
    if (!press.toInputList) return 0;
    switch (press.key) {
        case 0x2D:  // Insert
            return cmdAdd;
        case 0x0D:  // Enter
            return cmdEdit;
        case 0x2E:  // Delete
            return cmdDelete;
    }
    return 0;
}

MainLayout layoutMain(int layoutWidth, int layoutHeight) {
    const int w = layoutWidth;
    const int h = layoutHeight;
    // Half of the height left after the fixed parts goes to each list: h = 624 gives half = 149,
    // an input list from 282 to 402 and a report list from 443 to 579.
    const int half = (h - 325) / 2;
    MainLayout layout;
    layout.reportTop = half + 294;
    // In creation order, which is also the Tab order.
    const ControlPlacement all[] = {
        {idLanguage, {w - 159, 27, 139, 170}},
        {cmdNew, {20, 97, 101, 33}},
        {cmdOpen, {129, 97, 141, 33}},
        {cmdSave, {278, 97, 157, 33}},
        {cmdDemo, {443, 97, 100, 33}},
        {cmdExport, {w - 192, 97, 172, 33}},
        {cmdTable1, {20, 240, 170, 33}},
        {cmdTable2, {194, 240, 175, 33}},
        {cmdSafety, {244, 240, 206, 33}},
        {cmdAdd, {w - 408, 240, 134, 33}},
        {cmdEdit, {w - 266, 240, 120, 33}},
        {cmdDelete, {w - 138, 240, 118, 33}},
        {idInputList, {20, 282, w - 40, std::max(half - 29, 72)}},
        {idReportList, {20, layout.reportTop, w - 40, std::max(h - layout.reportTop - 45, 72)}},
    };
    // cmdTable2 and cmdSafety overlap in x (194 to 369, and from 244), so a tool may have only one
    // of them.
    for (const ControlPlacement& placement : all)
        if (controlExists(placement.id)) layout.controls.push_back(placement);
    return layout;
}

std::vector<int> columnWidths(int clientWidthPixels, const std::vector<int>& weights) {
    int sum = 0;
    for (int weight : weights) sum += weight;
    // Avoids dividing by zero, yet still returns one width per column.
    if (sum <= 0) return std::vector<int>(weights.size(), 0);
    // A list narrower than the weights in layout units keeps those sizes and scrolls.
    const std::int64_t base = std::max(clientWidthPixels - toDevice(4), toDevice(sum));
    std::vector<int> widths;
    widths.reserve(weights.size());
    // Multiplying before dividing in 64 bits keeps precision without overflow; rounding down keeps
    // the total within base, as three equal weights over 100 give 33 each.
    for (int weight : weights) widths.push_back(static_cast<int>(base * weight / sum));
    return widths;
}

WindowPlacement mainWindowPlacement(int workLeft, int workTop, int workRight, int workBottom) {
    const int width = std::min(toDevice(1120), workRight - workLeft);
    const int height = std::min(toDevice(816), workBottom - workTop);
    return {(workLeft + workRight - width) / 2, (workTop + workBottom - height) / 2, width, height};
}
