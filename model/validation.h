// The rules every cell must meet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/helpers.h"

// A refusal that concerns one cell of a row: the row dialog puts the focus on its field.
struct FieldRefusal : UserError {
    std::size_t cell = 0;
};

// Checks the row for the table of the current tool and normalises it in place. A refusal of
// one cell is a FieldRefusal.
void validateRow(Row& row, int table);

// checkInteger with the failure turned into the range message under the label.
std::int64_t checkIntegerField(std::string_view text, std::int64_t minimum, std::int64_t maximum,
                               const std::u16string& label);

// 1 to 10 ASCII digits within [minimum, maximum]; else internal error "Invalid number: " + text.
std::int64_t checkInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum);

// 1 to 16 bytes, letters, digits, "_" and "-", starting with a letter or digit;
// else internal error "Invalid ID: " + text.
void checkId(std::string_view text);
