/*
 * Turns a form description's lengths, rectangles and font size into pixels at a given dpi, with
 * one rounding rule behind them all; PlaceOf adds a combo box's list on top of the scaled
 * rectangle.
 */
#include "ui/FormLayout.h"

#include "ui/Forms.h"

namespace velmora::form {
namespace {

constexpr int kFontPoints = 8;
constexpr int kPointsPerInch = 72;
constexpr int kListBorder = 2;

// Rounds half away from zero, as the system's MulDiv does.
int MulDiv(int number, int numerator, int denominator) {
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

int Scaled(int length, int dpi) { return MulDiv(length, dpi, kDesignDpi); }

// At 120 dpi a top of 21 and a height of 13 give edges 26 and 43, so the height is 17, though 13
// alone scales to 16.
Rect Scaled(const Rect& rect, int dpi) {
    const int left = Scaled(rect.left, dpi);
    const int top = Scaled(rect.top, dpi);
    return {left, top, Scaled(rect.left + rect.width, dpi) - left, Scaled(rect.top + rect.height, dpi) - top};
}

int FontHeight(int dpi) { return -MulDiv(kFontPoints, dpi, kPointsPerInch); }

int ItemHeight(int dpi) { return Scaled(kItemHeight, dpi); }

Rect PlaceOf(const Control& control, int dpi) {
    Rect place = Scaled(control.rect, dpi);
    // The item height is rounded before it is multiplied, so the list holds whole items: at 96, 21
    // + 13 * 8 + 2 = 127.
    if (control.kind == Kind::kComboBox) place.height += ItemHeight(dpi) * kVisibleItems + Scaled(kListBorder, dpi);
    return place;
}

}  // namespace velmora::form
