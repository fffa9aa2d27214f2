/*
 * Lays out the row dialog for any number of fields, each adding 43 units of height.
 */
#include "ui/dialog_layout.h"

int rowDialogClientHeight(std::size_t fieldCount) {
    // The buttons end at 43 n + 123, leaving 18 units below them: three fields give 270, with the
    // buttons ending at 252.
    return 43 * static_cast<int>(fieldCount) + 141;
}

std::vector<DialogControl> rowDialogLayout(std::size_t fieldCount) {
    const int n = static_cast<int>(fieldCount);
    std::vector<DialogControl> controls;
    // Two controls per field, plus the hint and two buttons.
    controls.reserve(fieldCount * 2 + 3);
    // Label and edit alternate so that Tab visits the fields top to bottom.
    for (int i = 0; i < n; ++i) {
        controls.push_back({DialogControl::Label, 500 + i, {18, 43 * i + 16, 201, 31}});
        controls.push_back({DialogControl::Edit, 300 + i, {225, 43 * i + 16, 308, 29}});
    }
    controls.push_back({DialogControl::Hint, 550, {19, 43 * n + 20, 514, 54}});
    controls.push_back({DialogControl::Apply, 1, {241, 43 * n + 88, 142, 35}});
    controls.push_back({DialogControl::Cancel, 2, {392, 43 * n + 88, 141, 35}});
    return controls;
}
