// What a screen reader finds on the main window's painted areas: one object per painted fact,
// with its name, its value and its place, taken from what is shown and where painting puts it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/main_window.h"
#include "ui/paint.h"
#include "ui/shown.h"

// The id of the hidden label that names a control without a text of its own (the language box,
// the two lists) for the system's proxies: just before it in Z order, outside the commands.
constexpr int controlLabelId(int controlId) { return controlId + 100; }

struct AccessibleItem {
    PaintedPart part;
    std::u16string name;   // a card's label; the text itself for every other fact
    std::u16string value;  // a card's figure as shown; empty for the others
    LayoutRect place;      // layout units, where the fact is painted
};

// The painted facts in painting order: the heading and the hint, the cards, the table and
// report captions, the legend, the status and the footer's hint.
std::vector<AccessibleItem> accessibleItems(const Shown& shown, int layoutWidth, int layoutHeight,
                                            int reportTop);

// The fact before or after one in painting order, as a reader's next and previous lead; none
// past either end.
std::optional<std::size_t> neighbourFact(const std::vector<AccessibleItem>& facts,
                                         std::size_t index, bool next);

// The first summary card, where next leads from either list.
std::optional<std::size_t> firstCard(const std::vector<AccessibleItem>& facts);
