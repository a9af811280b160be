#pragma once

#include <windows.h>

#include <oleacc.h>

namespace antropo {

// COM and the three DLLs of the accessible objects (ole32, oleaut32, oleacc),
// started on the window's thread when the first screen reader asks for one
// of the window's own objects, and not before: a start with no reader
// running pays for none of them. They are loaded from the system folder by
// their full paths, never found beside the program (which may run from a
// USB stick), and stay loaded until the process ends, since a reader may
// hold an object until then.
struct ComFunctions {
    decltype(&::CreateStdAccessibleObject) createStdAccessibleObject;
    decltype(&::LresultFromObject) lresultFromObject;
    decltype(&::SysAllocStringLen) sysAllocStringLen;
    decltype(&::LoadRegTypeLib) loadRegTypeLib;
};

// The functions, with COM started on this thread; null where the system
// lacks any of them or COM does not start (the standard objects then answer
// as Windows makes them, without the window's texts).
const ComFunctions* startCom();

// When the program ends, after its window has gone: ends COM if it was
// started, which lets go of every object a reader still holds from another
// process. Nothing is handed out after this.
void endCom();

}  // namespace antropo
