#pragma once

// <windows.h> for the backend. The toolkit has members named like some of its
// A/W macros; those macros are dropped here, and the backend calls the
// W-functions by their own names.
#include <windows.h>

#undef FindResource
