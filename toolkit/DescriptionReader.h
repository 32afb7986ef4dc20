#pragma once

#include <string>
#include <string_view>

#include "toolkit/Published.h"

class TForm;

// Fills `form` from a window description: the root object's properties are
// the form's, each child object becomes a control owned by the form, set by
// its class's property table and stored in the form's published field of the
// same name; events are bound to the form's published handlers. Every
// published field must be described. Anything unknown or malformed raises
// EReadError naming `origin`, the line and the column.
void ReadFormDescription(TForm& form, std::string_view text, const std::string& origin,
                         const TPublishedTable& published);
