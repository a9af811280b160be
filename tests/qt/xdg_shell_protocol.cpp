// The xdg-shell protocol's interfaces as wayland-scanner writes them, in C,
// compiled after their declarations, which give them C linkage.
#include "xdg-shell-server-protocol.h"

#include "xdg-shell-protocol.c"
