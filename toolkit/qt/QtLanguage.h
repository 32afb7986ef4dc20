#pragma once

namespace qt {

// Qt's own words in the user's language (the fields' and scroll bars'
// context menus, the buttons of the error box), from Qt's catalogue
// "qtbase", for the first of QLocale's UI languages that it has. The layout
// stays left to right in every language: the window is a fixed design, as on
// Windows, and Qt's right-to-left layout for Arabic or Hebrew would run
// every scroll bar backwards. Call it once the application object stands.
void UseUserLanguage();

}  // namespace qt
