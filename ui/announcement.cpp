/*
 * Turns a finished action into the sentence a screen reader speaks. announcedEvent and
 * announcedChange pack what happened into an Announced; announcementText later joins it with the
 * figures of a Shown and keeps the result within announcementLimit. Subjects are looked up in the
 * global documentState at that moment, so the wording follows the document as it stands when the
 * text is built. Showing another table takes its own path, without the figures.
 */
#include "ui/announcement.h"

#include <algorithm>
#include <utility>

#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/number_format.h"

namespace {

const char* changeKey(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Add:
            return "saidAdded";
        case ChangeKind::Edit:
            return "saidChanged";
        case ChangeKind::Delete:
            return "saidDeleted";
        case ChangeKind::Paste:
            return "saidPasted";
        case ChangeKind::Safety:
            return "saidSafety";
    }
    // Reached only by a value outside the listed kinds, which is then told as a plain edit.
    return "saidChanged";
}

// A label inside a sentence: its first letter small, as the words after a comma are. The
// interface's labels begin with a Latin, Cyrillic or Kazakh letter.
std::u16string inSentence(std::u16string label) {
    if (label.empty()) return label;
    char16_t& c = label[0];
    // Capitals lie at different distances from their small letters: 0x20 for A to Z and А to Я,
    // 0x50 for the row with Ё (0x0401 becomes 0x0451), and one for pairs such as Қ (0x049A becomes
    // 0x049B). 0x0482 is a sign, not a letter, and the small form of 0x04C0 is not its neighbour.
    if (c >= u'A' && c <= u'Z')
        c = static_cast<char16_t>(c + 0x20);
    else if (c >= 0x0410 && c <= 0x042F)
        c = static_cast<char16_t>(c + 0x20);
    else if (c >= 0x0400 && c <= 0x040F)
        c = static_cast<char16_t>(c + 0x50);
    else if (c >= 0x0460 && c <= 0x04FF && c % 2 == 0 && c != 0x0482 && c != 0x04C0)
        c = static_cast<char16_t>(c + 1);
    return label;
}

// What a change did, in words: "Строка добавлена: Ручки", "Вставлено строк: 3", "Дни резерва
// изменены: 10".
std::u16string changeWords(const DocumentChange& change) {
    std::u16string words = uiText(changeKey(change.kind));
    const DocumentState& state = documentState;
    std::u16string subject;
    if (change.kind == ChangeKind::Paste) {
        subject = formatGrouped(std::to_string(change.count));
    } else if (change.kind == ChangeKind::Safety) {
        subject = displayText(state.currentDocument.safetyDays);
    } else {
        subject = displayText(change.name);
        // A negative table becomes a huge index here and fails the bounds check. Then, or when no
        // row has this name, as after deleting the only one, the plain name stays the subject.
        const std::size_t table = static_cast<std::size_t>(change.table);
        if (table < state.currentDocument.tables.size())
            for (const Row& row : state.currentDocument.tables[table])
                if (!row.empty() && row[0] == change.name) {
                    subject = rowSubject(row, change.table);
                    break;
                }
    }
    if (!subject.empty()) words += u": " + subject;
    return words;
}

// The cards, as one clause: "Сумма закупки 80 400 ₸, позиций к заказу 2, всего единиц 30".
std::u16string figures(const Shown& shown) {
    std::u16string text;
    for (const SummaryCard& card : shown.cards) {
        // Text is still empty only for the first card, which therefore gets no comma and keeps its
        // capital.
        if (!text.empty()) text += u", ";
        text += (text.empty() ? card.label : inSentence(card.label)) + u" " + card.value;
    }
    return text;
}

// Cut back to at most length units at a whole character, with an ellipsis where something was
// cut.
std::u16string bounded(std::u16string text, std::size_t length) {
    if (text.size() <= length || length == 0) return text.substr(0, length);
    std::size_t kept = length - 1;
    // A high surrogate at the cut would lose its other half, so it goes too: with length 5 and a
    // pair at units 3 and 4, three units and the ellipsis remain.
    if (kept > 0 && text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF) --kept;
    text.resize(kept);
    return text + u"…";
}

}  // namespace

Announced announcedEvent(AnnouncedKind kind, std::u16string file) {
    Announced told;
    told.kind = kind;
    told.file = std::move(file);
    return told;
}

Announced announcedChange(AnnouncedKind kind, DocumentChange change) {
    Announced told;
    told.kind = kind;
    told.change = std::move(change);
    return told;
}

std::u16string rowSubject(const Row& row, int table) {
    if (row.empty()) return {};
    std::u16string subject = displayText(row[0]);
    // at() throws for a table the tool rules don't have.
    const std::size_t name = currentToolRules().tables.at(static_cast<std::size_t>(table)).nameCell;
    // Cell 0 is already the subject, and a short row may lack the name cell.
    if (name != noCell && name != 0 && name < row.size())
        subject += u" (" + displayText(row[name]) + u")";
    return subject;
}

std::u16string announcementText(const Announced& told, const Shown& shown) {
    std::u16string what;
    switch (told.kind) {
        case AnnouncedKind::TableShown:
            return tableAnnouncement(shown);
        case AnnouncedKind::Change:
            what = changeWords(told.change);
            break;
        case AnnouncedKind::Undone:
        case AnnouncedKind::Redone:
            what = uiText(told.kind == AnnouncedKind::Undone ? "saidUndone" : "saidRedone") +
                   u": " + inSentence(changeWords(told.change));
            break;
        case AnnouncedKind::FileLoaded:
            what = uiText("saidLoaded") + u": " + told.file;
            break;
        case AnnouncedKind::SampleLoaded:
            what = uiText("saidSample");
            break;
        case AnnouncedKind::NewDocument:
            what = uiText("saidNew");
            break;
    }
    // If the limit were 100 and the figures took 60 units, the words would be cut to 40. Figures
    // longer than the limit leave the words no room; std::min keeps that unsigned subtraction from
    // wrapping.
    const std::u16string numbers = u". " + figures(shown);
    // A long subject (a file's name) gives way: the figures are what the user waits for.
    if (what.size() + numbers.size() > announcementLimit)
        what = bounded(std::move(what),
                       announcementLimit - std::min(numbers.size(), announcementLimit));
    return bounded(what + numbers, announcementLimit);
}

std::u16string tableAnnouncement(const Shown& shown) {
    const ShownTable& table = shownInputTable(shown);
    return bounded(uiText("saidTable") + u": " + table.name + u", " + uiText("saidRows") + u" " +
                       formatGrouped(std::to_string(table.rowCount)),
                   announcementLimit);
}
