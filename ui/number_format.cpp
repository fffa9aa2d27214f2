#include "ui/number_format.h"

#include "files/text_conversion.h"
#include "texts/tools.h"

std::u16string formatGrouped(std::string_view text) {
    std::u16string grouped = toWide(text);
    const char16_t separator = currentLanguage == Language::English ? u',' : u' ';
    for (std::ptrdiff_t p = static_cast<std::ptrdiff_t>(grouped.size()) - 3; p > 0; p -= 3)
        grouped.insert(grouped.begin() + p, separator);
    return grouped;
}
