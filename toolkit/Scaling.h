#pragma once

#include "toolkit/Geometry.h"

// The layout rule of forms: a form is laid out in pixels for a design text
// height at a design resolution. Built on another screen, its font height
// first follows the screen's resolution; then, when the measured height of
// "0" in that font differs from the design text height, every edge of every
// control and the client area are scaled by measured / design and rounded.
// Auto-sized entry fields keep the height their font gives them instead.
struct TScaling {
  int Numerator = 1;    // the measured height of "0"
  int Denominator = 1;  // the design text height
  bool Scales() const { return Numerator != Denominator; }
  int Scale(int value) const;
  // Left and top, right and bottom edges each scaled, then turned back into a
  // rectangle, so that neighbours keep touching after rounding.
  TRect Scale(const TRect& rect) const;
};

// a * b / c rounded half away from zero, in 64 bits; c must not be zero.
int MulDiv(int a, int b, int c);

// The font height for a screen of `screenPpi` when it was designed at `designPpi`.
int ScaleFontHeight(int height, int screenPpi, int designPpi);

// The scaling for a measured height of "0" against the design text height.
TScaling ScalingFor(int measuredTextHeight, int designTextHeight);

// Height an auto-sized entry field takes for a text height: the frame around
// the text stays as designed, the text part follows the font.
int AutoSizedFieldHeight(int designHeight, int designTextHeight, int textHeight);
