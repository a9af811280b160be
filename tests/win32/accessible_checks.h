#pragma once

// What a screen reader's COM calls find in the controls' accessible objects,
// in the window's own process (where a reader's in-process helper or a hook
// asks, and no COM proxy stands between) and from another process: every
// interface an object answers, asked for and then back, is the same object
// (the same IUnknown), and the window's texts read again through what comes
// back, and through IDispatch, are the same. Checked on every object after
// each step of the shared walk (tests/shared/walk.h); used by
// accessible_test.cpp and window_driver_test.cpp.

#include <windows.h>

#include <oleacc.h>
#include <servprov.h>
#include <windowsx.h>

#include <cstdint>
#include <string>

#include "driver.h"
#include "expected_values.h"
#include "look_checks.h"
#include "text.h"
#include "walk_input.h"

namespace antropo::driver {

// An interface pointer that lets go when it goes.
template <typename I>
class Com {
public:
    Com() = default;
    explicit Com(I* p) : p_(p) {}
    Com(Com&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    Com(const Com&) = delete;
    Com& operator=(Com&& other) noexcept {
        if (this != &other) {
            if (p_) p_->Release();
            p_ = other.p_;
            other.p_ = nullptr;
        }
        return *this;
    }
    ~Com() {
        if (p_) p_->Release();
    }
    I* get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    I** out() { return &p_; }
    void** outVoid() { return reinterpret_cast<void**>(&p_); }

private:
    I* p_ = nullptr;
};

template <typename I>
Com<I> ask(IUnknown* from, REFIID iid = __uuidof(I)) {
    Com<I> to;
    if (from) from->QueryInterface(iid, to.outVoid());
    return to;
}

// Whether two pointers are one COM object, as COM defines it: the same IUnknown.
inline bool sameObject(IUnknown* a, IUnknown* b) {
    const Com<IUnknown> x = ask<IUnknown>(a), y = ask<IUnknown>(b);
    return x && y && x.get() == y.get();
}

inline std::wstring readText(IAccessible* object, long child, bool name) {
    return accessibleText(object, child, name ? &IAccessible::get_accName : &IAccessible::get_accDescription);
}

// What the window itself says through a control's object: its name, and the
// description of `child` (empty: the control has none of its own).
struct OwnTexts {
    std::wstring name;
    long child = CHILDID_SELF;
    std::wstring description;
};

// A member asked through IDispatch::Invoke as a script asks it: by the id
// GetIDsOfNames gives for its name, with the child when there is one.
inline std::wstring invokeText(Checks& t, IDispatch* object, const wchar_t* member, const long* child,
                               const std::string& what) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(member)};
    if (!t.check(SUCCEEDED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)),
                 what + ": IDispatch knows the member"))
        return {};
    VARIANT argument{};
    argument.vt = VT_I4;
    argument.lVal = child ? *child : 0;
    DISPPARAMS params{child ? &argument : nullptr, nullptr, child ? 1u : 0u, 0};
    VARIANT result{};
    const HRESULT hr =
        object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &params, &result, nullptr, nullptr);
    std::wstring text = SUCCEEDED(hr) && result.vt == VT_BSTR && result.bstrVal ? std::wstring(result.bstrVal) : L"";
    VariantClear(&result);
    return text;
}

// What an enumerator hands out from where it stands, in words two walks can
// be compared by: a child by its number, an object by its name and window;
// one line, " | " between them.
inline std::wstring walkFrom(IEnumVARIANT* walk) {
    std::wstring out;
    for (int i = 0; i < 64; ++i) {  // a bound, so that a walk that never ends fails instead of hanging
        VARIANT child{};
        ULONG fetched = 0;
        if (walk->Next(1, &child, &fetched) != S_OK || fetched != 1) break;
        std::wstring said = L"type " + std::to_wstring(child.vt);
        if (child.vt == VT_I4) {
            said = L"child " + std::to_wstring(child.lVal);
        } else if (child.vt == VT_DISPATCH && child.pdispVal) {
            const Com<IAccessible> object = ask<IAccessible>(child.pdispVal);
            const Com<IOleWindow> window = ask<IOleWindow>(child.pdispVal);
            HWND where = nullptr;
            if (window) window->GetWindow(&where);
            said = L"object " + (object ? readText(object.get(), CHILDID_SELF, true) : L"?") + L" in " +
                   std::to_wstring(reinterpret_cast<std::uintptr_t>(where));
        }
        VariantClear(&child);
        out += (out.empty() ? L"" : L" | ") + said;
    }
    return out;
}

// That line from its `n`th child on.
inline std::wstring walkFromChild(const std::wstring& all, std::size_t n) {
    std::size_t at = 0;
    for (; n > 0 && at != std::wstring::npos; --n) {
        at = all.find(L" | ", at);
        if (at != std::wstring::npos) at += 3;
    }
    return at == std::wstring::npos ? std::wstring() : all.substr(at);
}

inline void checkObject(Checks& t, IUnknown* object, HWND control, const OwnTexts& own, const std::string& what,
                        bool clones);

// A clone of an object's walk over its children: another walk over the same
// children, starting where the original stands, each going on, skipping and
// starting again without moving the other; and an object in its own right,
// whatever a reader asks of it leading back to it with the window's texts.
inline void checkClone(Checks& t, IUnknown* object, IEnumVARIANT* original, HWND control, const OwnTexts& own,
                       const std::string& what) {
    original->Reset();
    const std::wstring all = walkFrom(original);
    const auto from = [&all](std::size_t n) { return walkFromChild(all, n); };
    original->Reset();
    original->Skip(1);
    Com<IEnumVARIANT> clone;
    if (!t.check(SUCCEEDED(original->Clone(clone.out())) && clone, what + ": IEnumVARIANT clones its walk")) return;
    t.check(!sameObject(clone.get(), object), what + ": the clone is a walk of its own, not the object again");
    t.equal(walkFrom(clone.get()), from(1), what + ": the clone goes on from where the original stood");
    t.equal(walkFrom(original), from(1), what + ": the original where it stood, after the clone's walk");
    t.check(SUCCEEDED(clone->Reset()), what + ": the clone starts again");
    t.equal(walkFrom(clone.get()), from(0), what + ": the clone, started again, walks the same children");
    t.equal(walkFrom(original), std::wstring(), what + ": the original at its end, after the clone started again");
    original->Reset();
    clone->Reset();
    clone->Skip(2);
    t.equal(walkFrom(original), from(0), what + ": the original, started again, walks them all beside the clone");
    t.equal(walkFrom(clone.get()), from(2), what + ": the clone skips on its own");
    checkObject(t, clone.get(), control, own, what + ", its walk's clone", false);
}

// Every round trip a reader may make on an object standing for a control:
// through whatever it answers, the same object (the same IUnknown), and the
// window's texts; and, where it walks its children, through a clone of that
// walk too (`clones`).
inline void checkObject(Checks& t, IUnknown* object, HWND control, const OwnTexts& own, const std::string& what,
                        bool clones) {
    auto backAgain = [&](IUnknown* through, const std::string& how) {
        t.check(sameObject(through, object), what + ": " + how + " is the same object");
        const Com<IAccessible> again = ask<IAccessible>(through);
        if (!t.check(static_cast<bool>(again), what + ": " + how + " leads back to IAccessible")) return;
        t.check(sameObject(again.get(), object), what + ": back from " + how + ", the same object");
        t.equal(readText(again.get(), CHILDID_SELF, true), own.name, what + ": the name back from " + how);
        if (!own.description.empty())
            t.equal(readText(again.get(), own.child, false), own.description, what + ": the answer back from " + how);
    };
    backAgain(object, "IAccessible");

    const Com<IDispatch> dispatch = ask<IDispatch>(object);
    if (t.check(static_cast<bool>(dispatch), what + ": IDispatch")) {
        backAgain(dispatch.get(), "IDispatch");
        t.equal(invokeText(t, dispatch.get(), L"accName", nullptr, what), own.name, what + ": Invoke accName");
        if (!own.description.empty())
            t.equal(invokeText(t, dispatch.get(), L"accDescription", &own.child, what), own.description,
                    what + ": Invoke accDescription");
    }

    const Com<IOleWindow> window = ask<IOleWindow>(object);
    if (t.check(static_cast<bool>(window), what + ": IOleWindow")) {
        backAgain(window.get(), "IOleWindow");
        HWND said = nullptr;
        t.check(SUCCEEDED(window->GetWindow(&said)) && said == control, what + ": IOleWindow names the control");
    }

    const Com<IEnumVARIANT> children = ask<IEnumVARIANT>(object);
    if (t.check(static_cast<bool>(children), what + ": IEnumVARIANT")) {
        backAgain(children.get(), "IEnumVARIANT");
        VARIANT first{};
        ULONG fetched = 0;
        t.check(SUCCEEDED(children->Reset()) && SUCCEEDED(children->Next(1, &first, &fetched)),
                what + ": IEnumVARIANT walks the children");
        VariantClear(&first);
        if (clones) checkClone(t, object, children.get(), control, own, what);
    }

    const Com<IServiceProvider> services = ask<IServiceProvider>(object);
    if (t.check(static_cast<bool>(services), what + ": IServiceProvider")) {
        backAgain(services.get(), "IServiceProvider");
        Com<IAccessible> served;
        if (t.check(SUCCEEDED(services->QueryService(__uuidof(IAccessible), __uuidof(IAccessible), served.outVoid())) &&
                        served,
                    what + ": the accessible object as a service"))
            backAgain(served.get(), "QueryService");
        // Asked whether it is only the standard proxy, it must not say so
        // (UI Automation would then pass over it for its own, without the texts).
        static constexpr GUID kIsOleaccProxy{0x902697fa, 0x80e4, 0x4560, {0x80, 0x2a, 0xa1, 0x3f, 0x22, 0xa6, 0x47, 0x09}};
        Com<IUnknown> marker;
        const bool answered = SUCCEEDED(services->QueryService(kIsOleaccProxy, __uuidof(IUnknown), marker.outVoid()));
        t.check(!answered || sameObject(marker.get(), object), what + ": no other object as a service");
    }

    // Anything else it answers is the same object too.
    static constexpr GUID kOthers[] = {
        {0x7852b78d, 0x1cfd, 0x41c1, {0xa6, 0x15, 0x9c, 0x0c, 0x85, 0x96, 0x0b, 0x5f}},  // IAccIdentity
        {0xb196b283, 0xbab4, 0x101a, {0xb6, 0x9c, 0x00, 0xaa, 0x00, 0x34, 0x1d, 0x07}},  // IProvideClassInfo
        {0x0000010c, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}},  // IPersist
    };
    for (const GUID& other : kOthers) {
        const Com<IUnknown> answer = ask<IUnknown>(object, other);
        t.check(!answer || sameObject(answer.get(), object), what + ": another interface, the same object");
    }
}

// The round trips on one control's object, as a reader gets it from the window.
inline void checkRoundTrips(Checks& t, HWND control, const OwnTexts& own, const std::string& what) {
    Com<IAccessible> object;
    if (t.check(SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible), object.outVoid())) &&
                    object,
                what + ": an accessible object"))
        checkObject(t, object.get(), control, own, what, true);
}

// The round trips on all eight objects of the window, each with the texts
// it must say when the form shows what `shows` says.
inline void checkEveryObject(Checks& t, HWND window, const expected::Shows& shows, const std::string& what) {
    const std::wstring answer = widen(expected::answer(static_cast<std::size_t>(shows.row),
                                                       static_cast<std::size_t>(shows.weight),
                                                       static_cast<std::size_t>(shows.height)));
    for (int frame = 0; frame < 2; ++frame)
        for (int sex = 0; sex < 2; ++sex)
            checkRoundTrips(t, optionOf(window, static_cast<expected::Frame>(frame), static_cast<expected::Sex>(sex)),
                            {widen(expected::kOptionNames[static_cast<std::size_t>(frame)][static_cast<std::size_t>(sex)]),
                             CHILDID_SELF, answer},
                            what + ", option " + std::to_string(frame) + "," + std::to_string(sex));
    for (int column = 0; column < 3; ++column)
        checkRoundTrips(t, listOf(window, static_cast<expected::Column>(column)),
                        {widen(expected::kColumnCaptions[static_cast<std::size_t>(column)]), shows.row + 1, answer},
                        what + ", column " + std::to_string(column));
    checkRoundTrips(t, textOf(window), {widen(expected::kTextName), CHILDID_SELF, L""},
                    what + ", the text");
}

// The round trips at start-up and after each step of the shared walk.
template <typename Settle>
void checkRoundTripsThroughTheWalk(Checks& t, HWND window, Settle settle) {
    checkEveryObject(t, window, expected::kStartUp, "start-up");
    for (const expected::Step& step : expected::kWalk) {
        doStep(window, step.action, settle);
        checkEveryObject(t, window, step.expected(kLists), std::string(step.name));
    }
}

}  // namespace antropo::driver
