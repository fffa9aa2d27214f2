// Strict conversion between UTF-8 and UTF-16; a bad sequence is an error, never replaced.
#pragma once

#include <string>
#include <string_view>

// Both fail with the UserError of "invalid".
std::u16string toWide(std::string_view text);
std::string toUtf8(std::u16string_view text);
