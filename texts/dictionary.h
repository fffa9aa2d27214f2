// Every user-visible text not bound to a tool, by ASCII key, in the current language.
#pragma once

#include <string>
#include <string_view>

// Throws std::out_of_range for a key that is not in the dictionary.
const std::u16string& uiText(std::string_view key);

// The dictionary text of a key in a given language (for tests and tools).
const std::u16string& uiTextIn(std::string_view key, int language);
