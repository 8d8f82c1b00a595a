/*
 * Checks how design coordinates, drawn for 96 dots per inch, turn into places on denser screens:
 * single lengths and the font first, then rectangles that touch, then PlaceOf over the controls of
 * all three forms.
 */
#include <gtest/gtest.h>

#include "ui/FormLayout.h"
#include "ui/Forms.h"

namespace velmora::form {
namespace {

TEST(FormLayout, LengthsAndTheFontGrowWithTheDots) {
    const struct {
        // Halves round up, as 21 * 1.5 = 31.5 gives 32. The font is not a scaled 11: at 192 it is
        // 21, not 22.
        int dpi, length, scaled, font;
    } cases[] = {{96, 11, 11, -11}, {120, 21, 26, -13}, {144, 21, 32, -16}, {144, 33, 50, -16}, {192, 25, 50, -21}};
    for (const auto& c : cases) {
        EXPECT_EQ(Scaled(c.length, c.dpi), c.scaled) << c.dpi;
        EXPECT_EQ(FontHeight(c.dpi), c.font) << c.dpi;
    }
}

// Rounding each width on its own would open gaps or overlaps between neighbours.
TEST(FormLayout, ControlsThatMeetStillMeet) {
    const Rect left{13, 7, 3, 5};
    const Rect right{16, 12, 9, 1};
    // At 144 the edges 13 and 16 become 20 and 24, so the width must be 4, though 3 alone would
    // round to 5.
    for (const int dpi : {96, 120, 144, 168, 192}) {
        const Rect a = Scaled(left, dpi);
        const Rect b = Scaled(right, dpi);
        EXPECT_EQ(a.left + a.width, b.left) << dpi;
        EXPECT_EQ(a.top + a.height, b.top) << dpi;
    }
}

TEST(FormLayout, EveryControlOfEveryFormIsScaledAndABoxHoldsItsList) {
    for (const Form* form : {&MainForm(), &ErrorForm(), &YesNoForm()}) {
        for (const Control& control : form->controls) {
            EXPECT_EQ(PlaceOf(control, kDesignDpi).width, control.rect.width) << control.name;
            const Rect place = PlaceOf(control, 144);
            const Rect rect = Scaled(control.rect, 144);
            EXPECT_EQ((std::array{place.left, place.top, place.width}), (std::array{rect.left, rect.top, rect.width}));
            const int list = control.kind == Kind::kComboBox ? 20 * kVisibleItems + 3 : 0;
            EXPECT_EQ(place.height, rect.height + list) << control.name;
        }
    }
    EXPECT_EQ(PlaceOf(*Find(MainForm(), kCBSource), kDesignDpi).height, 21 + 13 * 8 + 2);
}

}  // namespace
}  // namespace velmora::form
