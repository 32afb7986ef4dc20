#include "toolkit/Placement.h"

namespace {

// One axis: the far edge in first, then the near edge, so that the near one
// wins when the window is the larger.
int MoveIntoSpan(int start, int length, int areaStart, int areaLength) {
  if (start + length > areaStart + areaLength) start = areaStart + areaLength - length;
  if (start < areaStart) start = areaStart;
  return start;
}

}  // namespace

TRect MoveInto(const TRect& frame, const TRect& workArea) {
  if (workArea.Width <= 0 || workArea.Height <= 0) return frame;
  return {MoveIntoSpan(frame.Left, frame.Width, workArea.Left, workArea.Width),
          MoveIntoSpan(frame.Top, frame.Height, workArea.Top, workArea.Height), frame.Width,
          frame.Height};
}
