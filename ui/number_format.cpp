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

std::u16string formatGrouped(std::string_view text) {
    std::u16string grouped = displayText(text);
    const char16_t separator = currentLanguage == Language::English ? u',' : u' ';
    for (std::ptrdiff_t p = static_cast<std::ptrdiff_t>(grouped.size()) - 3; p > 0; p -= 3)
        grouped.insert(grouped.begin() + p, separator);
    return grouped;
}
