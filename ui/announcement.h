// What a screen reader is told after a committed change: what changed and the headline figures
// as the cards now show them, in one polite sentence. The change is described where it is
// committed; the text is made from that description and the record of what is shown.
#pragma once

#include <cstddef>
#include <string>

#include "model/document.h"
#include "ui/shown.h"

enum class ChangeKind {
    RowAdded,
    RowChanged,
    RowDeleted,
    RowsPasted,
    SafetyDays,
    FileLoaded,
    SampleLoaded,
    NewDocument,
    Undone,
    Redone,
    TableShown,  // not a change of the document: the input list shows the other table
};

struct Change {
    ChangeKind kind = ChangeKind::RowChanged;
    // What the change concerns: a row's name, the safety days, the file's name, the count of
    // pasted rows, or (for Undo and Redo) the words of the change undone or done again.
    std::u16string subject;
    bool operator==(const Change&) const = default;
};

// An announcement never grows past this many UTF-16 units.
inline constexpr std::size_t announcementLimit = 500;

// A row as an announcement names it: its first cell, and its name in brackets where the table
// keeps the name elsewhere (a task: "A (Brief)").
std::u16string rowSubject(const Row& row, int table);

// "Строка добавлена: Ручки. Сумма закупки 80 400 ₸, позиций к заказу 2, всего единиц 30".
std::u16string announcementText(const Change& change, const Shown& shown);

// What the switch of the shown table tells: the table's name and its row count.
std::u16string tableAnnouncement(const Shown& shown);
