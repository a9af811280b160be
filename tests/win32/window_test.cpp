// The Windows window driven in this process, as its user drives it: real
// key presses and clicks through the system's input queue, the program's
// own message loop, and then what the user sees (the screen's pixels, read
// back from the X server under Wine) and what a screen reader reads (the
// controls' accessible objects). The desktop's colours and high-contrast
// state reach the window through its SystemColourSource; a black system
// scheme, which Wine reads only as a program starts, is tried in a second
// run of this test started under it (--dark). Fonts and places at every
// DPI, the keyboard, focus cues, clicks, the screen reader's answer, random
// actions (--soak for the long run) and what the window leaves behind in
// GDI objects, device contexts, windows and icons are all checked by this
// program, each concern in a file of its own (window_*_test.cpp);
// --layout checks the places, fonts and fills at the screen's DPI and after
// DPI changes alone.

#include "window_test.h"

using namespace antropo;
using namespace antropo::driver;
using namespace antropo::window_test;

int wmain(int argc, wchar_t** argv) {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    unsigned seed = 20261218u;
    int steps = 300;
    if (const char* s = std::getenv("ANTROPO_SEED")) seed = static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    if (const char* s = std::getenv("ANTROPO_STEPS")) steps = std::atoi(s);
    Checks t;
    if (t.check(MainWindow::registerClass(GetModuleHandleW(nullptr)), "the window class registers")) {
        if (mode == L"--dark") {
            checkDarkSystemColours(t);
        } else if (mode == L"--soak") {
            randomActions(t, seed, steps);
        } else if (mode == L"--layout") {
            std::printf("screen: %d dpi\n", systemDpi());
            checkDpiChanges(t);
        } else {
            // One check alone by its name (--only NAME), for a developer chasing one fault.
            struct Named {
                const wchar_t* name;
                void (*run)(Checks&);
            };
            const Named all[] = {
                {L"answer", checkAnswerEverywhere}, {L"click-spoken", checkClickSpokenOnce},
                {L"scrolling", checkOutlineSurvivesScrolling}, {L"colours", checkColoursAtRunTime},
                {L"dark", runUnderDarkSystemColours}, {L"keyboard", checkKeyboard},
                {L"read-only", checkTextIsReadOnly}, {L"clicks", checkClicksAndKeys},
                {L"focus-cues", checkFocusCues}, {L"one-outline", checkOneOutline},
                {L"outline-contrast", checkOutlineContrast}, {L"dpi", checkDpiChanges},
            };
            const std::wstring only = mode == L"--only" && argc > 2 ? argv[2] : L"";
            for (const Named& check : all)
                if (only.empty() || only == check.name) check.run(t);
            if (only.empty()) randomActions(t, seed, steps);
        }
    }
    const int result = t.finish();
    CoUninitialize();
    return result;
}
