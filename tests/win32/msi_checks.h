#pragma once

// The MSI as an administrator's deployment uses it: a quiet install, the
// program and its Start-menu shortcut in place, the program opening from
// there, an Add/Remove Programs entry, and a quiet uninstall that leaves
// nothing behind.

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <string>

#include "driver.h"

namespace antropo::driver {

inline DWORD runAndWait(std::wstring command) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

inline std::wstring knownFolder(int csidl) {
    wchar_t path[MAX_PATH]{};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

inline bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Where a shortcut leads, as the shell resolves it.
inline std::wstring shortcutTarget(const std::wstring& lnk) {
    IShellLinkW* link = nullptr;
    std::wstring target;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return target;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(lnk.c_str(), STGM_READ))) {
            wchar_t path[MAX_PATH]{};
            if (SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0))) target = path;
        }
        file->Release();
    }
    link->Release();
    return target;
}

// The Add/Remove Programs entry whose name is `name`: its value `field`.
inline std::wstring uninstallEntry(const std::wstring& name, const wchar_t* field) {
    HKEY root = nullptr;
    std::wstring found;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0, KEY_READ,
                      &root) != ERROR_SUCCESS)
        return found;
    wchar_t sub[256];
    for (DWORD i = 0; found.empty(); ++i) {
        DWORD size = 256;
        if (RegEnumKeyExW(root, i, sub, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        wchar_t value[512]{};
        DWORD bytes = sizeof value;
        if (RegGetValueW(root, sub, L"DisplayName", RRF_RT_REG_SZ, nullptr, value, &bytes) != ERROR_SUCCESS ||
            name != value)
            continue;
        bytes = sizeof value;
        value[0] = 0;
        RegGetValueW(root, sub, field, RRF_RT_REG_SZ, nullptr, value, &bytes);
        found = value[0] ? value : L"(empty)";
    }
    RegCloseKey(root);
    return found;
}

// How many Add/Remove Programs entries carry the name.
inline int uninstallEntries(const std::wstring& name) {
    HKEY root = nullptr;
    int count = 0;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0, KEY_READ,
                      &root) != ERROR_SUCCESS)
        return count;
    wchar_t sub[256];
    for (DWORD i = 0;; ++i) {
        DWORD size = 256;
        if (RegEnumKeyExW(root, i, sub, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        wchar_t value[512]{};
        DWORD bytes = sizeof value;
        if (RegGetValueW(root, sub, L"DisplayName", RRF_RT_REG_SZ, nullptr, value, &bytes) == ERROR_SUCCESS &&
            name == value)
            ++count;
    }
    RegCloseKey(root);
    return count;
}

}  // namespace antropo::driver
