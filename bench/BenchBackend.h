#pragma once

class TForm;

// What each backend's benchmark program does to a shown window before it is
// measured.
void PrepareForBench(TForm& form);
