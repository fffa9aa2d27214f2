// The row dialog's controls in creation (Tab) order, in layout units.
#pragma once

#include <cstddef>
#include <vector>

#include "ui/layout.h"

struct DialogControl {
    enum Kind { Label, Edit, Hint, Apply, Cancel } kind;
    int id;  // labels 500 + i, edits 300 + i, hint 550, Apply 1, Cancel 2
    LayoutRect rect;
};

inline constexpr int rowDialogClientWidth = 552;
int rowDialogClientHeight(std::size_t fieldCount);  // 43 n + 141

std::vector<DialogControl> rowDialogLayout(std::size_t fieldCount);
