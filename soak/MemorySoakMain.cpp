// The soak on the memory backend.
#include "soak/SoakCommand.h"

int main(int argc, char** argv) {
  return SoakCommand(argc, argv);
}
