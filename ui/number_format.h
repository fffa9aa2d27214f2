// How stored texts appear in the views: as they are, or as grouped numbers.
#pragma once

#include <string>
#include <string_view>

// A stored text as the screen shows it. One that cannot be converted shows as empty: painting a
// list, a card or a caption never fails, and never opens a box from inside a paint.
std::u16string displayText(std::string_view text);

// A moment as the window and the printed pages show it, in every language: 05.01.2026  09:07.
std::u16string dateTimeText(int year, int month, int day, int hour, int minute);

// A whole number with its digits grouped in threes: a space in Russian and Kazakh, a comma in
// English. Shown through displayText.
std::u16string formatGrouped(std::string_view text);
