// Shared text helpers and the two error kinds of the system.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// One row of a table or of a report: UTF-8 cells in column order.
using Row = std::vector<std::string>;

// An error whose UTF-16 text is finished and shown to the user unchanged.
struct UserError {
    std::u16string message;
};

// Raises the UserError of one dictionary text, in the current language.
[[noreturn]] void failWith(std::string_view key);

// Raises an internal error (std::runtime_error, UTF-8 message) when the condition is false.
void require(bool condition, const std::string& message);

// Joins a name and a value in captions and status texts.
inline constexpr const char16_t* captionSeparator = u"   ·   ";

// The row's cells joined with single TABs; an empty row gives the empty text.
std::string joinCells(const Row& row);

// Pieces of the text between separators; an empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator);

// The text without leading and trailing spaces, CR and LF.
std::string trim(std::string_view text);
