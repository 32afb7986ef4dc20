#pragma once

// Coordinates are kept within what every platform's windows can take.
inline constexpr int kMaxCoordinate = 32767;

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const TRect&) const = default;
};
