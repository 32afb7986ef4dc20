// The soak on native Win32 controls, driven by real input through SendInput.
#include "soak/SoakCommand.h"

int main(int argc, char** argv) {
  return SoakCommand(argc, argv);
}
