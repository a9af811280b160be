#include <windows.h>

#include <commctrl.h>

#include "dialog_keys.h"
#include "main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (!antropo::MainWindow::registerClass(instance)) return 1;
    HWND window = antropo::MainWindow::create(instance);
    if (!window) return 1;
    antropo::MainWindow::showCentred(window, show);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The dialog manager gives Tab, Shift+Tab and the arrow keys in a frame.
        if (antropo::handleDialogKey(window, message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
