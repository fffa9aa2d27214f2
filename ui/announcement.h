// What a screen reader is told after a committed change: what changed and the headline figures
// as the cards now show them, in one polite sentence. The change is described where it is
// committed (as the history keeps it); the text is made from that and the record of what is
// shown.
#pragma once

#include <cstddef>
#include <string>

#include "model/document.h"
#include "ui/history.h"
#include "ui/shown.h"

enum class AnnouncedKind {
    Change,        // a row added, changed, deleted or pasted, or the safety days
    Undone,        // the change taken back by Undo
    Redone,        // the change made again by Redo
    FileLoaded,    // a file opened, or work kept when Windows ended the session
    SampleLoaded,  // the sample
    NewDocument,   // New
    TableShown,    // not a change of the document: the input list shows the other table
};

struct Announced {
    AnnouncedKind kind = AnnouncedKind::Change;
    DocumentChange change;  // what was changed, undone or redone
    std::u16string file;    // the name of the file opened
    bool operator==(const Announced& other) const {
        return kind == other.kind && change.kind == other.change.kind &&
               change.name == other.change.name && change.count == other.change.count &&
               file == other.file;
    }
};

// What to tell of a load or the table switch (with the file's name when a file was opened),
// and of a change made, undone or redone.
Announced announcedEvent(AnnouncedKind kind, std::u16string file = {});
Announced announcedChange(AnnouncedKind kind, DocumentChange change);

// An announcement never grows past this many UTF-16 units.
inline constexpr std::size_t announcementLimit = 500;

// A row as an announcement names it: its first cell, and its name in brackets where the table
// keeps the name elsewhere (a task: "A (Brief)").
std::u16string rowSubject(const Row& row, int table);

// "Строка добавлена: Ручки. Сумма закупки 80 400 ₸, позиций к заказу 2, всего единиц 30";
// "Отменено: строка добавлена: Ручки. …". A change's row is named as the committed document
// holds it, or by its first cell when it is gone.
std::u16string announcementText(const Announced& told, const Shown& shown);

// What the switch of the shown table tells: the table's name and its row count.
std::u16string tableAnnouncement(const Shown& shown);
