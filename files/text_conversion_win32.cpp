/*
 * Converts between UTF-8 and UTF-16 through the Windows API. Each direction calls the API twice,
 * first without a buffer to learn the size and then to fill a string of that size. The strict
 * flags make the API fail on a bad sequence instead of substituting a character, and that failure
 * becomes the "invalid" UserError.
 */
#include <windows.h>

#include <climits>

#include "files/text_conversion.h"
#include "model/helpers.h"
#include "texts/dictionary.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 buffers are shared with the API");

namespace {

// The API counts in int; texts beyond that are not documents of this program.
int apiLength(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX)) failWith("invalid");
    return static_cast<int>(size);
}

}  // namespace

std::u16string toWide(std::string_view text) {
    // The API treats a length of zero as an error, so an empty text has to be answered before the
    // call.
    if (text.empty()) return {};
    const int length = apiLength(text.size());
    // The explicit length means that no terminating NUL is needed or counted, and a NUL inside the
    // text is converted like other characters.
    const int units =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (units == 0) failWith("invalid");
    std::u16string output(static_cast<std::size_t>(units), u'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length,
                            reinterpret_cast<wchar_t*>(output.data()), units) != units)
        failWith("invalid");
    return output;
}

std::string toUtf8(std::u16string_view text) {
    if (text.empty()) return {};
    const int length = apiLength(text.size());
    const wchar_t* units = reinterpret_cast<const wchar_t*>(text.data());
    // The last two arguments must stay null for CP_UTF8, which accepts no default character.
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units, length, nullptr, 0,
                                          nullptr, nullptr);
    if (bytes == 0) failWith("invalid");
    std::string output(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, units, length, output.data(), bytes,
                            nullptr, nullptr) != bytes)
        failWith("invalid");
    return output;
}
