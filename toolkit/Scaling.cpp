/*
 * Integer arithmetic that turns design pixels into screen pixels. Both Scale and ScaleFontHeight
 * go through MulDiv, which rounds symmetrically and saturates at the limits of int; rectangles and
 * font heights are then clamped to kMaxCoordinate as well.
 */
#include "toolkit/Scaling.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

int MulDiv(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  // Adding half the divisor before the truncating division rounds to nearest: 7 * 3 / 2 gives (21
  // + 1) / 2 = 11, and -7 gives -11 because the sign is put back afterwards.
  const std::int64_t half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  const std::int64_t result = negative ? -magnitude : magnitude;
  if (result > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (result < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(result);
}

int TScaling::Scale(int value) const {
  return MulDiv(value, Numerator, Denominator);
}

TRect TScaling::Scale(const TRect& rect) const {
  // Kept within what a window can take, however extreme the ratio.
  auto edge = [this](int value) {
    return std::clamp(Scale(value), -kMaxCoordinate, kMaxCoordinate);
  };
  const int left = edge(rect.Left);
  const int top = edge(rect.Top);
  // The size is the distance between scaled edges. At 3/2, Left 1 and Width 1 give edges 2 and 3,
  // so Width stays 1; scaling the width itself would give 2 and overlap a neighbour that starts at
  // 3.
  return {left, top, std::clamp(edge(rect.Right()) - left, 0, kMaxCoordinate),
          std::clamp(edge(rect.Bottom()) - top, 0, kMaxCoordinate)};
}

int ScaleFontHeight(int height, int screenPpi, int designPpi) {
  if (screenPpi == designPpi || designPpi <= 0 || screenPpi <= 0) return height;
  // Never 0, which asks a platform for its default size, and never beyond
  // what a window can show.
  const int scaled =
      std::clamp(MulDiv(height, screenPpi, designPpi), -kMaxCoordinate, kMaxCoordinate);
  if (scaled == 0) return height < 0 ? -1 : 1;
  return scaled;
}

TScaling ScalingFor(int measuredTextHeight, int designTextHeight) {
  // The default is 1/1, so a zero denominator never reaches MulDiv from here.
  if (measuredTextHeight <= 0 || designTextHeight <= 0) return {};
  return {measuredTextHeight, designTextHeight};
}

int AutoSizedFieldHeight(int designHeight, int designTextHeight, int textHeight) {
  return std::clamp(designHeight - designTextHeight + textHeight, 0, kMaxCoordinate);
}
