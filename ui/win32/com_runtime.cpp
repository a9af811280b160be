/*
 * Resolves the COM and accessibility functions at the first startCom and keeps the outcome in
 * state. A failed load is not tried again, and after endCom startCom returns null. The functions
 * share these globals without a lock, so they count on being called from one thread.
 */
#include "com_runtime.h"

#include <string>

namespace antropo {
namespace {

HMODULE loadSystemDll(const wchar_t* name) {
    wchar_t folder[MAX_PATH]{};
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, not a length, so n >=
    // MAX_PATH means folder holds no usable path.
    if (n == 0 || n >= MAX_PATH) return nullptr;
    return LoadLibraryW((std::wstring(folder, n) + L"\\" + name).c_str());
}

template <typename F>
bool find(HMODULE module, const char* name, F& out) {
    // A null module gives a null function, so in load a DLL that did not load fails like a missing
    // export.
    out = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
    return out != nullptr;
}

enum class State { NotStarted, Started, Unavailable, Ended };
State state = State::NotStarted;
bool balance = false;  // whether endCom owes CoUninitialize a call
ComFunctions functions{};
decltype(&::CoUninitialize) coUninitialize = nullptr;

bool load() {
    HMODULE ole32 = loadSystemDll(L"ole32.dll");
    HMODULE oleaut32 = loadSystemDll(L"oleaut32.dll");
    HMODULE oleacc = loadSystemDll(L"oleacc.dll");
    decltype(&::CoInitializeEx) coInitializeEx = nullptr;
    if (!find(ole32, "CoInitializeEx", coInitializeEx) || !find(ole32, "CoUninitialize", coUninitialize) ||
        !find(oleaut32, "SysAllocStringLen", functions.sysAllocStringLen) ||
        !find(oleaut32, "LoadRegTypeLib", functions.loadRegTypeLib) ||
        !find(oleacc, "CreateStdAccessibleObject", functions.createStdAccessibleObject) ||
        !find(oleacc, "LresultFromObject", functions.lresultFromObject))
        return false;
    const HRESULT hr = coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Started here or already by whoever made the thread (S_FALSE): ours to
    // balance. A thread already in the multithreaded apartment serves too.
    balance = SUCCEEDED(hr);
    // RPC_E_CHANGED_MODE counts as started but leaves balance false: that call took no reference,
    // so endCom must not release one.
    return SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
}

}  // namespace

const ComFunctions* startCom() {
    if (state == State::NotStarted) state = load() ? State::Started : State::Unavailable;
    return state == State::Started ? &functions : nullptr;
}

void endCom() {
    if (state == State::Started && balance) coUninitialize();
    state = State::Ended;
}

}  // namespace antropo
