// The program catches no exception of its own: with its fixed tables none is
// thrown. Should one escape all the same, it ends the program as any uncaught
// exception does. Defining the handler here keeps libstdc++'s verbose one,
// and the symbol demangler it prints with, out of the .exe: a third of its size.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
