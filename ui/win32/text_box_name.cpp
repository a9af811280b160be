#include "text_box_name.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

namespace antropo {
namespace {

constexpr UINT_PTR kSubclassId = 1;

using CoInitializeExFn = HRESULT(WINAPI*)(void*, DWORD);
using CoCreateInstanceFn = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using CoUninitializeFn = void(WINAPI*)();

// Through LoadLibrary, so that ole32 is not loaded at every start.
void annotate(HWND edit, const std::wstring& name) {
    HMODULE ole = LoadLibraryW(L"ole32.dll");
    if (!ole) return;
    auto initialize = reinterpret_cast<CoInitializeExFn>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
    auto create = reinterpret_cast<CoCreateInstanceFn>(reinterpret_cast<void*>(GetProcAddress(ole, "CoCreateInstance")));
    auto uninitialize = reinterpret_cast<CoUninitializeFn>(reinterpret_cast<void*>(GetProcAddress(ole, "CoUninitialize")));
    if (initialize && create && uninitialize) {
        const HRESULT started = initialize(nullptr, COINIT_APARTMENTTHREADED);
        IAccPropServices* services = nullptr;
        if (SUCCEEDED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                             reinterpret_cast<void**>(&services)))) {
            services->SetHwndPropStr(edit, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                     name.c_str());
            services->Release();
        }
        if (SUCCEEDED(started)) uninitialize();
    }
    // The annotation lives with the window, not with COM: ole32 may go.
    FreeLibrary(ole);
}

LRESULT CALLBACK namingProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* name = reinterpret_cast<std::wstring*>(data);
    if (message == WM_GETOBJECT || message == WM_NCDESTROY) {
        if (message == WM_GETOBJECT) annotate(edit, *name);
        RemoveWindowSubclass(edit, namingProc, kSubclassId);
        delete name;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void nameTextBox(HWND edit, std::wstring name) {
    // Readers that name an edit by the static text before it (Wine's oleacc,
    // older screen readers) find this one; it is never shown and takes no focus.
    HWND label = CreateWindowExW(0, L"STATIC", name.c_str(), WS_CHILD | SS_LEFT, 0, 0, 0, 0, GetParent(edit), nullptr,
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(edit, GWLP_HINSTANCE)), nullptr);
    if (label) {
        HWND before = GetWindow(edit, GW_HWNDPREV);
        SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    auto* pending = new std::wstring(std::move(name));
    if (!SetWindowSubclass(edit, namingProc, kSubclassId, reinterpret_cast<DWORD_PTR>(pending))) delete pending;
}

}  // namespace antropo
