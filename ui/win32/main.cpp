#include <windows.h>

#include <commctrl.h>

#include "com_runtime.h"
#include "main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // COM starts with the first screen reader that asks for an accessible
    // object (com_runtime.h), and ends here, after the window.
    int code = 1;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    if (InitCommonControlsEx(&controls) && antropo::MainWindow::registerClass(instance)) {
        if (HWND window = antropo::MainWindow::create(instance, antropo::systemColourSource())) {
            antropo::MainWindow::showCentred(window, show);
            MSG message{};
            while (GetMessageW(&message, nullptr, 0, 0) > 0) antropo::MainWindow::dispatch(window, message);
            code = static_cast<int>(message.wParam);
        }
    }
    antropo::endCom();
    return code;
}
