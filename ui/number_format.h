// Numbers of the report as the window shows them.
#pragma once

#include <string>
#include <string_view>

// Digit groups of three from the right: "," in English, a plain space otherwise.
std::u16string formatGrouped(std::string_view text);
