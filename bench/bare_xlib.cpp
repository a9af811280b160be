// The platform's floor: a plain X window of the program's size and colour.
#include <X11/Xlib.h>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 461, 352, 0, 0, 0xC0C0FF);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    // Opting in makes the window manager ask with a ClientMessage when the window is closed.
    // Without it the connection would simply be cut, and the program could not leave the loop
    // below and end with status 0.
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XStoreName(display, window, "bare Xlib");
    XMapWindow(display, window);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) break;
    }
    XCloseDisplay(display);
    return 0;
}
