#pragma once

#include <QPalette>
#include <QString>

namespace qt {

// The palette of a Plasma colour scheme as Plasma writes it into kdeglobals
// (its [Colors:Window], [Colors:View], [Colors:Button], [Colors:Selection]
// and [Colors:Tooltip] groups), over `base` for every colour the file does
// not give. Qt reads the file as the program starts; this reads it again
// when Plasma says the scheme changed.
QPalette KdePalette(const QPalette& base, const QString& kdeglobals);

// The user's kdeglobals, where Plasma writes the colour scheme; empty when
// there is none.
QString KdeGlobalsPath();

}  // namespace qt
