#pragma once

// A probe library placed in the program's thread by a window hook, and the
// named shared memory it answers through; both go when this does.

#include <windows.h>

#include <string>

namespace antropo::driver {

template <typename Shared>
class Probe {
public:
    Probe(const std::wstring& library, const char* hookName, const wchar_t* memoryName, DWORD thread) {
        module_ = LoadLibraryW(library.c_str());
        auto hook = module_ ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module_, hookName)))
                            : nullptr;
        hook_ = hook ? SetWindowsHookExW(WH_CALLWNDPROC, hook, module_, thread) : nullptr;
        memory_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Shared), memoryName);
        shared_ = memory_ ? static_cast<Shared*>(MapViewOfFile(memory_, FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
        if (shared_) *shared_ = {};
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    ~Probe() {
        if (hook_) UnhookWindowsHookEx(hook_);
        if (shared_) UnmapViewOfFile(shared_);
        if (memory_) CloseHandle(memory_);
    }

    bool placed() const { return hook_ && shared_; }
    Shared* operator->() const { return shared_; }
    Shared* get() const { return shared_; }

private:
    HMODULE module_ = nullptr;
    HHOOK hook_ = nullptr;
    HANDLE memory_ = nullptr;
    Shared* shared_ = nullptr;
};

}  // namespace antropo::driver
