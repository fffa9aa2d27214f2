/*
 * Turns stored texts and moments into display strings; formatGrouped converts through displayText
 * first, so a text that raises UserError there comes out empty, without separators.
 */
#include "ui/number_format.h"

#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/tools.h"

std::u16string displayText(std::string_view text) {
    try {
        return toWide(text);
    } catch (const UserError&) {
        return {};
    }
}

std::u16string dateTimeText(int year, int month, int day, int hour, int minute) {
    std::u16string text;
    auto digits = [&text](int value, int width) {
        std::u16string part;
        // Pads with zeros up to width but never cuts a longer value: 5 at width 2 gives 05, 12026
        // at width 4 stays whole.
        for (int i = 0; i < width || value > 0; ++i) {
            part.insert(part.begin(), static_cast<char16_t>(u'0' + value % 10));
            value /= 10;
        }
        text += part;
    };
    digits(day, 2);
    text += u'.';
    digits(month, 2);
    text += u'.';
    digits(year, 4);
    text += u"  ";
    digits(hour, 2);
    text += u':';
    digits(minute, 2);
    return text;
}

std::u16string formatGrouped(std::string_view text) {
    std::u16string grouped = displayText(text);
    const char16_t separator = currentLanguage == Language::English ? u',' : u' ';
    // Working from the right keeps the positions still to come valid: 1234567 gets separators at
    // 4, then 1. The signed index lets short texts skip the loop.
    for (std::ptrdiff_t p = static_cast<std::ptrdiff_t>(grouped.size()) - 3; p > 0; p -= 3)
        grouped.insert(grouped.begin() + p, separator);
    return grouped;
}
