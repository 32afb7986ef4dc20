#include "toolkit/Scaling.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

int MulDiv(int a, int b, int c) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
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
  const int left = Scale(rect.Left);
  const int top = Scale(rect.Top);
  return {left, top, Scale(rect.Right()) - left, Scale(rect.Bottom()) - top};
}

int ScaleFontHeight(int height, int screenPpi, int designPpi) {
  if (screenPpi == designPpi || designPpi <= 0) return height;
  return MulDiv(height, screenPpi, designPpi);
}

TScaling ScalingFor(int measuredTextHeight, int designTextHeight) {
  if (measuredTextHeight <= 0 || designTextHeight <= 0) return {};
  return {measuredTextHeight, designTextHeight};
}

int AutoSizedFieldHeight(int designHeight, int designTextHeight, int textHeight) {
  return designHeight - designTextHeight + textHeight;
}
