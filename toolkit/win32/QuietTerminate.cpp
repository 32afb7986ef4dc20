// The Windows program's terminate handler. The C++ runtime's default one
// writes the uncaught exception's type to stderr, which a GUI program does
// not have, and links a symbol demangler of some 50 KB to do it. Defining
// the handler here keeps the runtime's own out of the link; what the user
// sees is unchanged: the process ends through abort().
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  std::abort();
}

}  // namespace __gnu_cxx
