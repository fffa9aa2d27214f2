// The rules every cell must meet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/helpers.h"

// Checks the row for the table of the current tool and normalises it in place.
void validateRow(Row& row, int table);

// checkInteger with the failure turned into the range message under the label.
std::int64_t checkIntegerField(std::string_view text, std::int64_t minimum, std::int64_t maximum,
                               const std::u16string& label);

// 1 to 10 ASCII digits within [minimum, maximum]; else internal error "Invalid number: " + text.
std::int64_t checkInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum);

// 1 to 16 bytes, letters, digits, "_" and "-", starting with a letter or digit;
// else internal error "Invalid ID: " + text.
void checkId(std::string_view text);
