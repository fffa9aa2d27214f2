// The row dialog's controls: their order for the Tab key, their places, the client size.
#include "ui/row_dialog.h"
#include "ui_test_support.h"

namespace {

// One field needs 184, and each further field adds 43, so six need 184 + 5 * 43 = 399. The width
// does not depend on the number of fields.
TEST(UiDialogLayout, TheClientAreaGrowsByOneLinePerField) {
    const struct {
        std::size_t fields;
        int height;
    } cases[] = {{1, 184}, {2, 227}, {3, 270}, {4, 313}, {6, 399}};
    for (const auto& c : cases) EXPECT_EQ(rowDialogClientHeight(c.fields), c.height) << c.fields;
    EXPECT_EQ(rowDialogClientWidth, 552);

    // At 150 % the six-field dialog of the stock tool is scaled as a whole.
    DpiScope dpi(144);
    // 144 dpi is 1.5 times the base of 96, so 552 becomes 828 exactly.
    EXPECT_EQ(toDevice(rowDialogClientWidth), 828);
    // 399 * 1.5 is 598.5, which rounds up to 599. Cutting off the fraction would lose a pixel.
    EXPECT_EQ(toDevice(rowDialogClientHeight(6)), 599);
}

// The order of the vector is what is tested, so both lists are compared whole. Field i, counted
// from 0, has the label id 500 + i and the edit id 300 + i. The hint and the two buttons keep the
// same ids.
TEST(UiDialogLayout, EachLabelComesBeforeItsFieldThenHintApplyCancel) {
    const std::vector<DialogControl> controls = rowDialogLayout(6);
    std::vector<int> ids;
    std::vector<DialogControl::Kind> kinds;
    for (const DialogControl& control : controls) {
        ids.push_back(control.id);
        kinds.push_back(control.kind);
    }
    EXPECT_EQ(ids, (std::vector<int>{500, 300, 501, 301, 502, 302, 503, 303, 504, 304, 505, 305,
                                     550, 1, 2}));
    using K = DialogControl::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Label, K::Edit, K::Label, K::Edit, K::Label, K::Edit,
                                     K::Label, K::Edit, K::Label, K::Edit, K::Label, K::Edit,
                                     K::Hint, K::Apply, K::Cancel}));
}

// Field i has its label at index 2 * i and its edit at 2 * i + 1, both with their top at 16 + 43 *
// i. For the sixth field that is index 10 and 16 + 215 = 231. The edits, the hint and Cancel all
// end at x = 533.
TEST(UiDialogLayout, ControlsSitOnTheirLines) {
    const std::vector<DialogControl> six = rowDialogLayout(6);
    EXPECT_EQ(six[0].rect, (LayoutRect{18, 16, 201, 31}));
    EXPECT_EQ(six[1].rect, (LayoutRect{225, 16, 308, 29}));
    EXPECT_EQ(six[10].rect, (LayoutRect{18, 231, 201, 31}));
    EXPECT_EQ(six[11].rect, (LayoutRect{225, 231, 308, 29}));
    EXPECT_EQ(six[12].rect, (LayoutRect{19, 278, 514, 54}));
    EXPECT_EQ(six[13].rect, (LayoutRect{241, 346, 142, 35}));
    EXPECT_EQ(six[14].rect, (LayoutRect{392, 346, 141, 35}));

    // With one field the hint moves up by five lines, from 278 to 278 - 5 * 43 = 63. The buttons
    // stay 68 below the top of the hint, at 131.
    const std::vector<DialogControl> one = rowDialogLayout(1);
    // An ASSERT, because the lines below index the vector and must not run if it is shorter.
    ASSERT_EQ(one.size(), 5u);
    EXPECT_EQ(one[2].rect, (LayoutRect{19, 63, 514, 54}));
    EXPECT_EQ(one[3].rect, (LayoutRect{241, 131, 142, 35}));
}

TEST(UiDialogLayout, EveryControlFitsTheClientAreaWithoutOverlap) {
    for (std::size_t n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const std::vector<DialogControl> controls = rowDialogLayout(n);
        // A label and an edit per field, plus the hint, Apply and Cancel.
        ASSERT_EQ(controls.size(), 2 * n + 3);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const LayoutRect& a = controls[i].rect;
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.x + a.width, rowDialogClientWidth);
            EXPECT_LE(a.y + a.height, rowDialogClientHeight(n));
            // Starting j below i compares each pair once and never a control with itself.
            for (std::size_t j = 0; j < i; ++j) {
                const LayoutRect& b = controls[j].rect;
                // Two rectangles are apart if one ends before the other begins on either axis. The
                // comparison is >=, so controls that only touch at an edge do not count as
                // overlapping.
                const bool apart = a.x >= b.x + b.width || b.x >= a.x + a.width ||
                                   a.y >= b.y + b.height || b.y >= a.y + a.height;
                EXPECT_TRUE(apart) << controls[i].id << " overlaps " << controls[j].id;
            }
        }
    }
}

}  // namespace
