#include "accessible.h"

#include <oleacc.h>
#include <servprov.h>

#include <climits>

#include "com_runtime.h"

namespace antropo {
namespace {

LONG alive = 0;

// One COM object with the standard one inside: every interface a reader
// asks of it is its own, so that whatever it asks for next, and back again,
// is the same object with the same texts. What it has nothing to add to
// goes on to the standard object's own members; the standard object itself
// is never handed out.
class ControlAccessible final : public IAccessible, public IOleWindow, public IEnumVARIANT, public IServiceProvider {
public:
    ControlAccessible(HWND control, IAccessible* standard, FindTexts find, const ComFunctions& com)
        : control_(control), standard_(standard), find_(find), com_(com) {
        InterlockedIncrement(&alive);
    }

    // IUnknown, once for all four.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // __uuidof, not IID_IAccessible: x86-64 mingw-w64's liboleacc.a has
        // that name as an import thunk, whose address is no GUID.
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
            IsEqualIID(iid, __uuidof(IAccessible)))
            *out = static_cast<IAccessible*>(this);
        else if (IsEqualIID(iid, __uuidof(IOleWindow)))
            *out = static_cast<IOleWindow*>(this);
        else if (IsEqualIID(iid, __uuidof(IServiceProvider)))
            *out = static_cast<IServiceProvider*>(this);
        else if (IsEqualIID(iid, __uuidof(IEnumVARIANT)) && children())
            *out = static_cast<IEnumVARIANT*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch, from IAccessible's own type description, calling this
    // object's members (the standard object's Invoke would answer for itself).
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
        if (!n) return E_POINTER;
        *n = typeInfo() ? 1 : 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID, ITypeInfo** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (i != 0) return DISP_E_BADINDEX;
        if (!typeInfo()) return E_NOTIMPL;
        typeInfo_->AddRef();
        *out = typeInfo_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return typeInfo() ? typeInfo_->GetIDsOfNames(names, count, ids) : E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* badArgument) override {
        if (!typeInfo()) return E_NOTIMPL;
        return typeInfo_->Invoke(static_cast<IAccessible*>(this), id, flags, params, result, exception, badArgument);
    }

    // IAccessible: the two texts the window owns, the rest the standard object's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return text(child, out, &AccessibleTexts::name, &IAccessible::get_accName);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return text(child, out, &AccessibleTexts::description, &IAccessible::get_accDescription);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return standard_->get_accParent(p); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override { return standard_->get_accChildCount(n); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** d) override { return standard_->get_accChild(c, d); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* v) override { return standard_->get_accValue(c, v); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* r) override { return standard_->get_accRole(c, r); }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* s) override { return standard_->get_accState(c, s); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* h) override { return standard_->get_accHelp(c, h); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, long* t) override {
        return standard_->get_accHelpTopic(f, c, t);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* k) override {
        return standard_->get_accKeyboardShortcut(c, k);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* f) override { return standard_->get_accFocus(f); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* s) override { return standard_->get_accSelection(s); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* a) override {
        return standard_->get_accDefaultAction(c, a);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long f, VARIANT c) override { return standard_->accSelect(f, c); }
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT c) override {
        return standard_->accLocation(x, y, w, h, c);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT s, VARIANT* e) override {
        return standard_->accNavigate(d, s, e);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* c) override { return standard_->accHitTest(x, y, c); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override { return standard_->accDoDefaultAction(c); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT c, BSTR n) override { return standard_->put_accName(c, n); }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override { return standard_->put_accValue(c, v); }

    // IOleWindow: the control this object stands for.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override {
        if (!out) return E_POINTER;
        *out = control_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IEnumVARIANT: the standard object's walk over the children, where it
    // has one, and how far it has gone (for a clone).
    HRESULT STDMETHODCALLTYPE Next(ULONG n, VARIANT* out, ULONG* fetched) override {
        ULONG got = 0;
        const HRESULT hr = children_->Next(n, out, &got);
        if (SUCCEEDED(hr)) walked_ += got;
        if (fetched) *fetched = got;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG n) override {
        const HRESULT hr = children_->Skip(n);
        // Past the end is the end, wherever a walk over the same children
        // skips to; a count that would wrap round stays there too.
        if (SUCCEEDED(hr)) walked_ = n > ULONG_MAX - walked_ ? ULONG_MAX : walked_ + n;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        const HRESULT hr = children_->Reset();
        if (SUCCEEDED(hr)) walked_ = 0;
        return hr;
    }
    // A walk of its own is another object: a fresh standard object for the
    // same control inside, its walk taken as far as this one has gone. The
    // standard object's own Clone is not on every system (Wine has none).
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        IAccessible* standard = nullptr;
        const HRESULT made = com_.createStdAccessibleObject(control_, OBJID_CLIENT, __uuidof(IAccessible),
                                                           reinterpret_cast<void**>(&standard));
        if (FAILED(made) || !standard) return FAILED(made) ? made : E_FAIL;
        auto* clone = new ControlAccessible(control_, standard, find_, com_);
        HRESULT hr = clone->children() ? clone->Reset() : E_UNEXPECTED;
        if (SUCCEEDED(hr) && walked_ > 0) hr = clone->Skip(walked_);
        if (FAILED(hr)) {
            clone->Release();
            return hr;
        }
        *out = static_cast<IEnumVARIANT*>(clone);
        return S_OK;
    }

    // IServiceProvider: the accessible object asked for as a service is this
    // one. No other service is passed on: the standard object's would give
    // itself out, or tell UI Automation (its IIS_IsOleaccProxy) that this is
    // only the standard proxy, which it would then pass over for its own,
    // without the window's texts.
    HRESULT STDMETHODCALLTYPE QueryService(REFGUID service, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (IsEqualGUID(service, __uuidof(IAccessible))) return QueryInterface(iid, out);
        return E_NOINTERFACE;
    }

private:
    ~ControlAccessible() {
        if (typeInfo_) typeInfo_->Release();
        if (children_) children_->Release();
        standard_->Release();
        InterlockedDecrement(&alive);
    }

    bool children() {
        if (!children_) standard_->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&children_));
        return children_ != nullptr;
    }

    // The interface's own description, not the dispatch one of the dual
    // interface: it is the one that invokes through the object's vtable.
    ITypeInfo* typeInfo() {
        if (typeInfo_) return typeInfo_;
        // The Accessibility type library, which oleacc registers.
        static constexpr GUID kLibrary{0x1ea4dbf0, 0x3c3b, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
        ITypeLib* library = nullptr;
        if (FAILED(com_.loadRegTypeLib(kLibrary, 1, 1, 0, &library)) || !library) return nullptr;
        ITypeInfo* info = nullptr;
        library->GetTypeInfoOfGuid(__uuidof(IAccessible), &info);
        library->Release();
        if (!info) return nullptr;
        TYPEATTR* attributes = nullptr;
        bool dispatch = false;
        if (SUCCEEDED(info->GetTypeAttr(&attributes)) && attributes) {
            dispatch = attributes->typekind == TKIND_DISPATCH;
            info->ReleaseTypeAttr(attributes);
        }
        if (dispatch) {
            HREFTYPE dual = 0;
            ITypeInfo* vtable = nullptr;
            if (SUCCEEDED(info->GetRefTypeOfImplType(static_cast<UINT>(-1), &dual))) info->GetRefTypeInfo(dual, &vtable);
            info->Release();
            info = vtable;
        }
        typeInfo_ = info;
        return typeInfo_;
    }

    using Own = std::optional<std::wstring> (AccessibleTexts::*)(HWND, long) const;
    using Standard = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
    HRESULT text(VARIANT child, BSTR* out, Own own, Standard standard) {
        if (!out) return E_POINTER;
        *out = nullptr;
        const AccessibleTexts* texts = IsWindow(control_) ? find_(control_) : nullptr;
        // A child left out (as IDispatch leaves out an optional one) is the object itself.
        const bool self = child.vt == VT_EMPTY || (child.vt == VT_ERROR && child.scode == DISP_E_PARAMNOTFOUND);
        if (texts && (child.vt == VT_I4 || self)) {
            if (const std::optional<std::wstring> said = (texts->*own)(control_, self ? CHILDID_SELF : child.lVal)) {
                if (said->empty()) return S_FALSE;
                *out = com_.sysAllocStringLen(said->data(), static_cast<UINT>(said->size()));
                return *out ? S_OK : E_OUTOFMEMORY;
            }
        }
        return (standard_->*standard)(child, out);
    }

    LONG references_ = 1;
    HWND control_;
    IAccessible* standard_;
    IEnumVARIANT* children_ = nullptr;
    ULONG walked_ = 0;
    ITypeInfo* typeInfo_ = nullptr;
    FindTexts find_;
    const ComFunctions& com_;
};

}  // namespace

LRESULT serveAccessible(HWND control, WPARAM wParam, FindTexts find) {
    const ComFunctions* com = startCom();
    if (!com) return 0;
    IAccessible* standard = nullptr;
    if (FAILED(com->createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    auto* own = new ControlAccessible(control, standard, find, *com);
    // The result holds its own reference (or is an error, a negative HRESULT,
    // which is what the caller of WM_GETOBJECT expects then).
    const LRESULT result = com->lresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(own));
    own->Release();
    return result;
}

long accessibleObjectsAlive() { return alive; }

}  // namespace antropo
