#include "files/text_conversion.h"
#include <stdexcept>
std::u16string toWide(std::string_view text) { std::u16string r; for (unsigned char c : text) r += char16_t(c); return r; }
std::string toUtf8(std::u16string_view text) { std::string r; for (char16_t c : text) r += char(c); return r; }
