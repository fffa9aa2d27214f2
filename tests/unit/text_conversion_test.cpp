/*
 * Checks the conversion between UTF-8 and UTF-16 with three tables of named cases. Valid pairs go
 * through toWide and back through toUtf8, malformed bytes go to toWide, and unpaired surrogates go
 * to toUtf8. Refused input must raise a UserError whose text equals the dictionary entry "invalid"
 * in whatever language is current, so these tests need no ToolScope.
 */
#include "files/text_conversion.h"

#include <string>

#include "test_support.h"

namespace {

using namespace std::string_literals;

// Pairs that must convert both ways, byte for byte and unit for unit.
struct ValidCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// The entries sit on both sides of a change in length: U+07FF is DF BF, and the next code point,
// U+0800, is E0 A0 80. The s suffix on the NUL entry keeps what follows the NUL; a plain literal
// would end there.
const ValidCase validCases[] = {
    {"empty", "", u""},
    {"ascii", "Stock 42", u"Stock 42"},
    {"nul is an ordinary character", "a\0b"s, u"a\0b"s},
    {"two-byte", "\xC3\xA9", u"\u00E9"},
    {"lowest two-byte", "\xC2\x80", u"\u0080"},
    {"highest two-byte", "\xDF\xBF", u"\u07FF"},
    {"lowest three-byte", "\xE0\xA0\x80", u"\u0800"},
    {"below the surrogates", "\xED\x9F\xBF", u"\uD7FF"},
    {"above the surrogates", "\xEE\x80\x80", u"\uE000"},
    {"highest three-byte", "\xEF\xBF\xBF", u"\uFFFF"},
    {"tenge and numero", "\xE2\x82\xB8 \xE2\x84\x96", u"\u20B8 \u2116"},
    {"kazakh letters", "Қазақ", u"Қазақ"},
    {"outside the basic plane", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"lowest four-byte", "\xF0\x90\x80\x80", u"\U00010000"},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
};

struct BadUtf8Case {
    const char* name;
    std::string bytes;
};

// Overlong forms spell a character with too many bytes: C0 AF would decode to 2F, the slash. The
// literal after BF is split because the hex escape would take the letter b as another digit.
const BadUtf8Case badUtf8Cases[] = {
    {"continuation expected", "\xC3\x28"},
    {"truncated two-byte", "\xC3"},
    {"truncated three-byte", "a\xE2\x82"},
    {"truncated four-byte", "\xF0\x9F\x98"},
    {"stray continuation", "\x80"},
    {"stray continuation inside",
     "a\xBF"
     "b"},
    {"overlong two-byte C0", "\xC0\xAF"},
    {"overlong two-byte C1", "\xC1\xBF"},
    {"overlong three-byte", "\xE0\x80\xAF"},
    {"overlong four-byte", "\xF0\x80\x80\xAF"},
    {"overlong nul", "\xC0\x80"},
    {"encoded high surrogate", "\xED\xA0\x80"},
    {"encoded low surrogate", "\xED\xBF\xBF"},
    {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80"},
    {"above U+10FFFF", "\xF4\x90\x80\x80"},
    {"lead byte F5", "\xF5\x80\x80\x80"},
    {"five-byte form", "\xF8\x88\x80\x80\x80"},
    {"byte FF", "\xFF"},
    {"byte FE", "\xFE"},
};

struct BadUtf16Case {
    const char* name;
    std::u16string units;
};

const BadUtf16Case badUtf16Cases[] = {
    {"lone high surrogate", std::u16string(1, char16_t{0xD800})},
    {"lone low surrogate", std::u16string(1, char16_t{0xDC00})},
    {"high surrogate at the end", u"ab"s + char16_t{0xD83D}},
    {"high surrogate before a letter", u"a"s + char16_t{0xDBFF} + u"b"},
    {"reversed pair", std::u16string{char16_t{0xDE00}, char16_t{0xD83D}}},
    {"two high surrogates then a low",
     std::u16string{char16_t{0xD83D}, char16_t{0xD83D}, char16_t{0xDE00}}},
};

TEST(TextConversion, ValidTextsConvertBothWays) {
    for (const ValidCase& c : validCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWide(c.utf8), c.utf16);
        EXPECT_EQ(toUtf8(c.utf16), c.utf8);
    }
}

TEST(TextConversion, BadUtf8IsRejectedNotReplaced) {
    for (const BadUtf8Case& c : badUtf8Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(userErrorOf([&] { toWide(c.bytes); }), textOf("invalid"));
    }
}

TEST(TextConversion, UnpairedSurrogatesAreRejected) {
    for (const BadUtf16Case& c : badUtf16Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(userErrorOf([&] { toUtf8(c.units); }), textOf("invalid"));
    }
}

}  // namespace
