/*
 * Turns the painter's steps into the list of facts a screen reader meets, and finds the way
 * between them. Painting order is kept, so an index is a position in that order. A card arrives as
 * three steps, its area, label and value, and becomes one item.
 */
#include "ui/accessible.h"

std::vector<AccessibleItem> accessibleItems(const Shown& shown, int layoutWidth, int layoutHeight,
                                            int reportTop) {
    std::vector<AccessibleItem> items;
    // Each fact is where its text is painted; a card is the whole card, its label the name.
    for (PaintStep& step : paintSteps(shown, layoutWidth, layoutHeight, reportTop)) {
        switch (step.part) {
            case PaintedPart::None:
                break;
            case PaintedPart::Card:
                items.push_back({PaintedPart::Card, {}, {}, step.rect});
                break;
            case PaintedPart::CardLabel:
                // Completes the item pushed last, so a card's label and value must come before the
                // next fact.
                if (!items.empty()) items.back().name = std::move(step.text);
                break;
            case PaintedPart::CardValue:
                if (!items.empty()) items.back().value = std::move(step.text);
                break;
            default:
                items.push_back({step.part, std::move(step.text), {}, step.rect});
                break;
        }
    }
    return items;
}

std::optional<std::size_t> neighbourFact(const std::vector<AccessibleItem>& facts,
                                         std::size_t index, bool next) {
    if (index >= facts.size()) return std::nullopt;
    // With three facts, next from 2 and previous from 0 both give none.
    if (next) return index + 1 < facts.size() ? std::optional(index + 1) : std::nullopt;
    return index > 0 ? std::optional(index - 1) : std::nullopt;
}

std::optional<std::size_t> firstCard(const std::vector<AccessibleItem>& facts) {
    for (std::size_t i = 0; i < facts.size(); ++i)
        if (facts[i].part == PaintedPart::Card) return i;
    return std::nullopt;
}
