/*
 * Converts by hand between UTF-8 and UTF-16, one code point at a time. toWide reads each code
 * point with decodeUtf8 and splits those above U+FFFF into two units; toUtf8 joins such pairs
 * again and hands the value to appendUtf8. The first malformed sequence leaves through failWith,
 * so a caller gets the whole text or an exception, not a partial result.
 */
#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/dictionary.h"

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One code point from text at position i; advances i past it.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    // The cast to unsigned keeps bytes from 0x80 up from turning negative where char is signed,
    // which would break the comparisons below.
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length;
    char32_t value;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        failWith("invalid");  // a stray continuation byte, C0, C1 or F5 to FF
    }
    // The caller guarantees i < text.size(), so the subtraction cannot wrap, and text cut off
    // inside a sequence stops here before any read past its end.
    if (text.size() - i < length) failWith("invalid");
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char byte = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(byte)) failWith("invalid");
        value = (value << 6) | (byte & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 80 decodes to 0, below 0x800. The upper bound is
    // still needed for lead F4, as F4 90 80 80 gives 0x110000.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        failWith("invalid");
    i += length;
    return value;
}

// The lead byte carries the top bits and each later byte six more: U+20AC becomes E2 82 AC. The
// value is not checked here; toUtf8 passes on no surrogates.
void appendUtf8(std::string& output, char32_t value) {
    if (value < 0x80) {
        output += static_cast<char>(value);
    } else if (value < 0x800) {
        output += static_cast<char>(0xC0 | (value >> 6));
        output += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        output += static_cast<char>(0xE0 | (value >> 12));
        output += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        output += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        output += static_cast<char>(0xF0 | (value >> 18));
        output += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        output += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        output += static_cast<char>(0x80 | (value & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::u16string toWide(std::string_view text) {
    std::u16string output;
    // Enough for the whole result, as no sequence yields more units than it has bytes.
    output.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t value = decodeUtf8(text, i);
        if (value < 0x10000) {
            output += static_cast<char16_t>(value);
        } else {
            // For U+1F600 the remainder is 0xF600: its upper bits 0x3D give D83D and its lower ten
            // bits 0x200 give DE00.
            output += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
            output += static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
        }
    }
    return output;
}

std::string toUtf8(std::u16string_view text) {
    std::string output;
    output.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isLowSurrogate(unit)) failWith("invalid");
        if (!isHighSurrogate(unit)) {
            appendUtf8(output, unit);
            continue;
        }
        // The end test comes first, so a high surrogate in last place fails without reading beyond
        // the text.
        if (i + 1 == text.size() || !isLowSurrogate(text[i + 1])) failWith("invalid");
        const char16_t low = text[++i];
        appendUtf8(output, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (low - 0xDC00));
    }
    return output;
}
