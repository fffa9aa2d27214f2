// The result of one calculation.
#pragma once

#include <vector>

#include "model/helpers.h"

struct Report {
    std::vector<Row> rows;
    Row totals;  // values in the order of the tool's total labels, without "TOTAL"
    bool operator==(const Report&) const = default;
};
