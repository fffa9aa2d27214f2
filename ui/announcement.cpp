#include "ui/announcement.h"

#include <algorithm>
#include <utility>

#include "texts/dictionary.h"
#include "texts/tools.h"
#include "ui/number_format.h"

namespace {

const char* kindKey(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::RowAdded:
            return "saidAdded";
        case ChangeKind::RowChanged:
            return "saidChanged";
        case ChangeKind::RowDeleted:
            return "saidDeleted";
        case ChangeKind::RowsPasted:
            return "saidPasted";
        case ChangeKind::SafetyDays:
            return "saidSafety";
        case ChangeKind::FileLoaded:
            return "saidLoaded";
        case ChangeKind::SampleLoaded:
            return "saidSample";
        case ChangeKind::NewDocument:
            return "saidNew";
        case ChangeKind::Undone:
            return "saidUndone";
        case ChangeKind::Redone:
            return "saidRedone";
        case ChangeKind::TableShown:
            return "saidTable";
    }
    return "saidChanged";
}

// A label inside a sentence: its first letter small, as the words after a comma are. The
// interface's labels begin with a Latin, Cyrillic or Kazakh letter.
std::u16string inSentence(std::u16string label) {
    if (label.empty()) return label;
    char16_t& c = label[0];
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

// The cards, as one clause: "Сумма закупки 80 400 ₸, позиций к заказу 2, всего единиц 30".
std::u16string figures(const Shown& shown) {
    std::u16string text;
    for (const SummaryCard& card : shown.cards) {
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
    if (kept > 0 && text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF) --kept;
    text.resize(kept);
    return text + u"…";
}

}  // namespace

std::u16string rowSubject(const Row& row, int table) {
    if (row.empty()) return {};
    std::u16string subject = displayText(row[0]);
    const std::size_t name = currentToolRules().tables.at(static_cast<std::size_t>(table)).nameCell;
    if (name != noCell && name != 0 && name < row.size())
        subject += u" (" + displayText(row[name]) + u")";
    return subject;
}

std::u16string announcementText(const Change& change, const Shown& shown) {
    if (change.kind == ChangeKind::TableShown) return tableAnnouncement(shown);
    const std::u16string numbers = u". " + figures(shown);
    std::u16string what = uiText(kindKey(change.kind));
    if (!change.subject.empty()) what += u": " + change.subject;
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
