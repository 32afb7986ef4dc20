#pragma once

#include "toolkit/Geometry.h"

// Where a window whose outer frame is `frame` goes so that it lies whole
// within `workArea` (the part of a screen that panels and docks leave free):
// where it fits, it stays; otherwise it moves in just far enough, and a frame
// larger than the work area keeps its top-left corner inside it. The size is
// kept.
TRect MoveInto(const TRect& frame, const TRect& workArea);
