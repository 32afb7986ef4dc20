#pragma once

namespace qt {

// The look of the program's windows, for the whole Qt application: its
// style and the substitutes for the fonts that forms name. Needs the Qt
// application object. A bare Qt window that calls it looks as the program's.
void UseProgramLook();

}  // namespace qt
