#pragma once

// The MSI as an administrator's deployment uses it: a quiet install, the
// program and its Start-menu shortcut in place, the program opening from
// there, an Add/Remove Programs entry, and a quiet uninstall that leaves
// nothing behind.

#include <windows.h>

#include <msi.h>
#include <msiquery.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdlib>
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

// Where the 32-bit package goes: Program Files on 32-bit Windows, Program
// Files (x86) on 64-bit Windows, which a 32-bit driver reads as its own
// Program Files and a 64-bit one asks for by name.
inline std::wstring packageProgramFiles() {
    return knownFolder(sizeof(void*) == 8 ? CSIDL_PROGRAM_FILESX86 : CSIDL_PROGRAM_FILES);
}

// Whether the driver may start the installed 32-bit program: not where the
// host runs no 32-bit code, whose driver is an x86-64 build under 64-bit Wine.
inline bool installedProgramRuns() {
    const char* runs = std::getenv("ANTROPO_WINE_RUNS_32BIT");
    return !runs || std::string(runs) != "0";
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

// The Add/Remove Programs entry whose name is `name`: its value `field`. A
// 32-bit package's entry is in the registry's 32-bit view (WOW6432Node on
// 64-bit Windows, the only view on 32-bit Windows); `view` can ask the other.
inline std::wstring uninstallEntry(const std::wstring& name, const wchar_t* field, REGSAM view = KEY_WOW64_32KEY) {
    HKEY root = nullptr;
    std::wstring found;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                      KEY_READ | view, &root) != ERROR_SUCCESS)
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
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                      KEY_READ | KEY_WOW64_32KEY, &root) != ERROR_SUCCESS)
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

// A summary-information string as Windows Installer stores it: the bytes,
// and the codepage the property set says they are in.
struct SummaryText {
    int codepage = 0;
    std::string bytes;   // MsiSummaryInfoGetPropertyA: as stored
    std::wstring wide;   // MsiSummaryInfoGetPropertyW: as this machine's ANSI codepage reads them
};

inline SummaryText summaryText(const std::wstring& msi, UINT property) {
    SummaryText text;
    MSIHANDLE info = 0;
    if (MsiGetSummaryInformationW(0, msi.c_str(), 0, &info) != ERROR_SUCCESS) return text;
    UINT type = 0;
    INT value = 0;
    FILETIME time{};
    DWORD size = 0;
    char none[1] = "";
    if (MsiSummaryInfoGetPropertyW(info, PID_CODEPAGE, &type, &value, &time, nullptr, &size) == ERROR_SUCCESS)
        text.codepage = value;
    size = 0;
    if (MsiSummaryInfoGetPropertyA(info, property, &type, &value, &time, none, &size) == ERROR_MORE_DATA) {
        text.bytes.resize(size + 1);
        ++size;
        MsiSummaryInfoGetPropertyA(info, property, &type, &value, &time, text.bytes.data(), &size);
        text.bytes.resize(size);
    }
    wchar_t wide[512]{};
    size = 512;
    if (MsiSummaryInfoGetPropertyW(info, property, &type, &value, &time, wide, &size) == ERROR_SUCCESS)
        text.wide = wide;
    MsiCloseHandle(info);
    return text;
}

inline std::wstring decoded(const std::string& bytes, int codepage) {
    std::wstring wide(bytes.size(), L'\0');
    const int n = MultiByteToWideChar(static_cast<UINT>(codepage), MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), wide.data(), static_cast<int>(wide.size()));
    wide.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return wide;
}

// One value of the package's database, as Windows Installer's SQL reads it.
inline std::wstring databaseValue(const std::wstring& msi, const wchar_t* query) {
    std::wstring found;
    MSIHANDLE db = 0, view = 0, record = 0;
    if (MsiOpenDatabaseW(msi.c_str(), MSIDBOPEN_READONLY, &db) != ERROR_SUCCESS) return found;
    if (MsiDatabaseOpenViewW(db, query, &view) == ERROR_SUCCESS && MsiViewExecute(view, 0) == ERROR_SUCCESS &&
        MsiViewFetch(view, &record) == ERROR_SUCCESS) {
        wchar_t value[512]{};
        DWORD size = 512;
        if (MsiRecordGetStringW(record, 1, value, &size) == ERROR_SUCCESS) found = value;
        MsiCloseHandle(record);
    }
    if (view) MsiCloseHandle(view);
    MsiCloseHandle(db);
    return found;
}

}  // namespace antropo::driver
