#pragma once

#include "ui/FormDescription.h"

// A form's description laid out at a screen's dots per inch: every length, and the font,
// grows with the dots so that texts keep the room they had at 96.
namespace velmora::form {

inline constexpr int kDesignDpi = 96;

// A length of the description at that many dots per inch, to the nearest pixel.
int Scaled(int length, int dpi);
// Its edges are scaled, so that controls that meet at 96 dots per inch still meet.
Rect Scaled(const Rect& rect, int dpi);

// The form font's character height in pixels, negative as a system asks for it: -11 at 96.
int FontHeight(int dpi);

// Where a control's window goes: a combo box's rectangle holds its open list too.
Rect PlaceOf(const Control& control, int dpi);
// The height of an item of a box's list.
int ItemHeight(int dpi);

}  // namespace velmora::form
