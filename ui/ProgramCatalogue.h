#pragma once

#include "toolkit/Translation.h"

// The program's own words in every language of po/LINGUAS, generated from
// the PO files at build time.
const TCatalogue& ProgramCatalogue();
