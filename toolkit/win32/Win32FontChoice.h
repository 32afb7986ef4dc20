#pragma once

#include "toolkit/win32/Win32Api.h"

#include <string>
#include <vector>

#include "toolkit/Font.h"

namespace win32 {

// What GDI gave for a logical font, measured on the screen.
struct TFaceMeasure {
  std::wstring Face;    // as GetTextFaceW names it
  int CellHeight = 0;   // of "0", the height the layout follows
  int WidestDigit = 0;  // advance of the widest of 0-9
  bool Symbol = false;  // a symbol font, whose "digits" are pictures
  // The family names in the font's own name table, in every language it
  // has them: a Japanese face answers to its Japanese and its English name.
  std::vector<std::wstring> Names = {};
};

TFaceMeasure MeasureFace(HFONT font);

// Whether `face` is the font named `name`, by any of its names.
bool IsNamed(const TFaceMeasure& face, const std::wstring& name);

// Whether a face that GDI put in place of a missing one keeps the
// proportions a form was laid out with: its digits at most half its cell,
// as in the Japanese gothics a form asks for (6 of 12 pixels), so that what
// fitted as designed still fits once the layout follows the cell; and a
// cell at most half as high again as the character height asked for, so
// that the layout is not blown up by a face with a tall line.
bool KeepsDesignProportions(const TFaceMeasure& face, int askedHeight);

// The GDI font for a toolkit font. The face asked for when the system has
// it; else the first that keeps the design's proportions of GDI's own
// substitute and our stand-ins (IPAGothic, Tahoma); else GDI's substitute.
// The caller deletes it.
HFONT CreateNativeFont(const TFont& font);

}  // namespace win32
