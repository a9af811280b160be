#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // The controls' accessible objects are COM objects, asked for from the
    // first moment a screen reader sees the window.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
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
    CoUninitialize();
    return code;
}
