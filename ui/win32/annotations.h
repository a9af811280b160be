#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct IAccPropServices;

namespace antropo {

// What the window tells a screen reader beyond what the controls say of
// themselves, as Microsoft's direct annotation (IAccPropServices) gives it:
// the text box's own name, each option's frame as its description (the two
// pairs are both "Момиче" and "Момче"), and each list row's answer, "Възраст 3,
// Тегло 14.1, Ръст 94.1", as the row's description.
//
// COM is started on this, the window's thread, the first time an assistive
// technology asks one of the controls for its object (WM_GETOBJECT), so a
// start without one never loads it; it stays until the window is destroyed,
// when the annotations are cleared first.
class Annotations {
public:
    Annotations() = default;
    Annotations(const Annotations&) = delete;
    Annotations& operator=(const Annotations&) = delete;
    ~Annotations();

    // Readers that name an edit by the static text before it (Wine's oleacc,
    // older screen readers) find this hidden label; the annotation names it
    // for the others.
    void nameTextBox(HWND edit, const std::wstring& name);
    void describeOption(HWND option, const std::wstring& frame);
    // The rows' answers for every list; the focused list's row is announced as changed.
    void describeRows(const std::vector<HWND>& lists, const std::vector<std::wstring>& answers);

    // The window is going: annotations cleared, COM ended, the subclasses gone.
    void release();

private:
    struct Property {
        HWND control;
        DWORD child;
        bool isName;
        std::wstring text;
    };
    static LRESULT CALLBACK askedProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR data);
    void watch(HWND control);
    void set(HWND control, DWORD child, bool isName, const std::wstring& text);
    void start();
    void apply(const Property& p);

    std::vector<HWND> watched_;
    std::vector<Property> properties_;
    enum class State { Waiting, Starting, Running, Failed, Released } state_ = State::Waiting;
    HMODULE ole_ = nullptr;
    bool comStarted_ = false;
    IAccPropServices* services_ = nullptr;
};

}  // namespace antropo
