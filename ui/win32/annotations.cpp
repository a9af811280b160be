/*
 * Keeps names and descriptions for controls in a list and passes them to the system's
 * accessibility property service once a control is asked for its accessible object. Each text goes
 * through set(), which also subclasses the control so that its first WM_GETOBJECT runs start().
 * Until then texts are only stored; start() applies the stored ones, and later changes are applied
 * at once. The state_ field decides which of these happens, and release() undoes it all in reverse
 * dependency order.
 */
#include "annotations.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include "subclass.h"

namespace antropo {
namespace {

constexpr UINT_PTR kSubclassId = 1;

using CoInitializeExFn = HRESULT(WINAPI*)(void*, DWORD);
using CoCreateInstanceFn = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using CoUninitializeFn = void(WINAPI*)();

template <typename F>
F function(HMODULE module, const char* name) {
    // The step through void* avoids a compiler warning about casting between unlike function
    // types. A missing export gives null, which callers test.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

Annotations::~Annotations() { release(); }

void Annotations::nameTextBox(HWND edit, const std::wstring& name) {
    HWND label = CreateWindowExW(0, L"STATIC", name.c_str(), WS_CHILD | SS_LEFT, 0, 0, 0, 0, GetParent(edit), nullptr,
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(edit, GWLP_HINSTANCE)), nullptr);
    if (label) {
        // Inserting the label after the edit's predecessor puts it directly before the edit in
        // z-order; an edit that is already first has no predecessor, so the label goes to the top.
        HWND before = GetWindow(edit, GW_HWNDPREV);
        SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    set(edit, CHILDID_SELF, true, name);
}

void Annotations::describeOption(HWND option, const std::wstring& frame) { set(option, CHILDID_SELF, false, frame); }

void Annotations::describeRows(const std::vector<HWND>& lists, const std::vector<std::wstring>& answers) {
    for (HWND list : lists) {
        // Child 0 is the control itself (CHILDID_SELF), so row 0 is child 1.
        for (std::size_t row = 0; row < answers.size(); ++row)
            set(list, static_cast<DWORD>(row + 1), false, answers[row]);
        if (state_ == State::Running && GetFocus() == list) {
            const LRESULT current = SendMessageW(list, LB_GETCURSEL, 0, 0);
            // Sent after the rows are set, so a reader that responds by asking finds the new text.
            // With no selection LB_GETCURSEL gives -1 and nothing is sent; selected row 2 is
            // announced as child 3.
            if (current >= 0)
                NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, list, OBJID_CLIENT, static_cast<LONG>(current + 1));
        }
    }
}

void Annotations::set(HWND control, DWORD child, bool isName, const std::wstring& text) {
    watch(control);
    // Control, child and kind together form the key, so a repeated call replaces the text instead
    // of adding a second entry.
    for (Property& p : properties_) {
        if (p.control == control && p.child == child && p.isName == isName) {
            if (p.text == text) return;
            p.text = text;
            if (state_ == State::Running) apply(p);
            return;
        }
    }
    properties_.push_back({control, child, isName, text});
    if (state_ == State::Running) apply(properties_.back());
}

void Annotations::watch(HWND control) {
    for (HWND w : watched_)
        if (w == control) return;
    // A control is listed only if subclassing worked, so a failed attempt is repeated at its next
    // set().
    if (subclass(control, askedProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) watched_.push_back(control);
}

LRESULT CALLBACK Annotations::askedProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR data) {
    // The first question of an assistive technology starts COM, before the
    // control answers it, so that the answer already carries the annotations.
    if (message == WM_GETOBJECT) reinterpret_cast<Annotations*>(data)->start();
    return defSubclass(control, message, wParam, lParam);
}

// Through LoadLibrary, so that ole32 is not loaded at every start. The state
// is taken before any call that can bring another WM_GETOBJECT in, so a
// nested question finds COM starting and does not start it again.
void Annotations::start() {
    // Failed is final too: later questions do not try again.
    if (state_ != State::Waiting) return;
    state_ = State::Starting;
    ole_ = LoadLibraryW(L"ole32.dll");
    auto initialize = ole_ ? function<CoInitializeExFn>(ole_, "CoInitializeEx") : nullptr;
    auto create = ole_ ? function<CoCreateInstanceFn>(ole_, "CoCreateInstance") : nullptr;
    if (!initialize || !create) {
        state_ = State::Failed;
        return;
    }
    // S_FALSE (already started on this thread) must be balanced too.
    comStarted_ = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
    // Creation is tried even if initialize failed, since COM may already run on this thread in
    // another mode; comStarted_ then stays false and release() leaves that COM alone.
    IAccPropServices* services = nullptr;
    if (FAILED(create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                      reinterpret_cast<void**>(&services))) || !services) {
        state_ = State::Failed;
        return;
    }
    services_ = services;
    // services_ must be set first, because apply() uses it unchecked whenever the state is
    // Running.
    state_ = State::Running;
    for (const Property& p : properties_) apply(p);
}

void Annotations::apply(const Property& p) {
    services_->SetHwndPropStr(p.control, static_cast<DWORD>(OBJID_CLIENT), p.child,
                              p.isName ? PROPID_ACC_NAME : PROPID_ACC_DESCRIPTION, p.text.c_str());
}

void Annotations::release() {
    if (state_ == State::Released) return;
    const bool running = state_ == State::Running;
    // Set before the teardown calls, so a WM_GETOBJECT arriving during them cannot start COM, and
    // the destructor's call after an explicit release() does nothing.
    state_ = State::Released;
    for (HWND control : watched_) unsubclass(control, askedProc, kSubclassId);
    if (running) {
        MSAAPROPID props[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
        for (const Property& p : properties_)
            services_->ClearHwndProps(p.control, static_cast<DWORD>(OBJID_CLIENT), p.child, props, 2);
    }
    // The service goes before CoUninitialize, and ole32 is freed last because CoUninitialize is
    // looked up in it.
    if (services_) services_->Release();
    services_ = nullptr;
    if (comStarted_ && ole_) {
        if (auto uninitialize = function<CoUninitializeFn>(ole_, "CoUninitialize")) uninitialize();
    }
    comStarted_ = false;
    if (ole_) FreeLibrary(ole_);
    ole_ = nullptr;
    watched_.clear();
}

}  // namespace antropo
