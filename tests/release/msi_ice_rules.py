#!/usr/bin/env python3
"""msi_ice_rules.py MSI

Reads an MSI's tables (msiinfo export) and applies the Windows Installer
validation rules that packaging teams run (ICE03, ICE38, ICE43, ICE57,
ICE60, ICE64), as Microsoft's ICE reference states them, for the tables
this installer has. There is no ICE runner on Linux; this is the part of
one that a regression here would trip. Prints one line per finding, "ICEnn:
what", and exits 1 if there is any.
"""
import re
import subprocess
import sys

# The folders Windows Installer counts as the user's profile (ICE38, ICE64).
PROFILE_FOLDERS = {
    "AppDataFolder", "DesktopFolder", "FavoritesFolder", "LocalAppDataFolder", "MyPicturesFolder",
    "NetHoodFolder", "PersonalFolder", "PrintHoodFolder", "ProgramMenuFolder", "RecentFolder",
    "SendToFolder", "StartMenuFolder", "StartupFolder", "TemplateFolder",
}
HKCU, HKLM, HKMU = "1", "2", "-1"
REGISTRY_KEY_PATH = 4  # Component.Attributes: the key path is a Registry row

# Characters no file name may hold, and the further ones a short name may not (Filename type).
LONG_BAD = set('\\?|><:/*"')
SHORT_BAD = LONG_BAD | set("+,;=[] ")


def table(msi, name):
    """Rows of one table as dicts; an absent table has none."""
    run = subprocess.run(["msiinfo", "export", msi, name], capture_output=True, text=True)
    if run.returncode != 0:
        return []
    lines = run.stdout.split("\r\n") if "\r\n" in run.stdout else run.stdout.split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def short_name_ok(name):
    base, dot, ext = name.partition(".")
    return (0 < len(base) <= 8 and len(ext) <= 3 and "." not in ext and not (dot and not ext)
            and not any(c in SHORT_BAD or ord(c) > 127 for c in name))


def filename_findings(value, where):
    """ICE03 on a Filename column: "short|long", or a name valid as both."""
    short, bar, long = value.partition("|")
    found = []
    if not short_name_ok(short):
        found.append(f"ICE03: {where}: '{short}' is no short (8.3) file name"
                     + ("" if bar else "; a long name needs the form short|long"))
    if bar and (not long or any(c in LONG_BAD for c in long) or long != long.strip()):
        found.append(f"ICE03: {where}: '{long}' is no long file name")
    return found


def main(msi):
    components = {c["Component"]: c for c in table(msi, "Component")}
    directories = {d["Directory"]: d for d in table(msi, "Directory")}
    files = table(msi, "File")
    registry = {r["Registry"]: r for r in table(msi, "Registry")}
    shortcuts = table(msi, "Shortcut")
    features = {f["Feature"] for f in table(msi, "Feature")}
    hashes = {h["File_"] for h in table(msi, "MsiFileHash")}
    removals = table(msi, "RemoveFile")
    found = []

    def in_profile(directory):
        seen = set()
        while directory and directory not in seen:
            if directory in PROFILE_FOLDERS:
                return True
            seen.add(directory)
            directory = directories.get(directory, {}).get("Directory_Parent", "")
        return False

    def registry_key_path(component):
        c = components[component]
        if not int(c["Attributes"] or 0) & REGISTRY_KEY_PATH:
            return None
        return registry.get(c["KeyPath"])

    # ICE03, for the names this installer writes.
    for f in files:
        found += filename_findings(f["FileName"], f"File {f['File']}")
    for s in shortcuts:
        found += filename_findings(s["Name"], f"Shortcut {s['Shortcut']}")
    for d in directories.values():
        target, _, source = d["DefaultDir"].partition(":")
        for name in filter(None, (target, source)):
            if name not in (".", "SourceDir"):
                found += filename_findings(name, f"Directory {d['Directory']}")

    # ICE38: a component in the user's profile keeps an HKCU key as its key path.
    for name, c in components.items():
        if in_profile(c["Directory_"]):
            key = registry_key_path(name)
            if key is None or key["Root"] != HKCU:
                found.append(f"ICE38: component {name} installs to the user's profile; its key path must be "
                             "an HKCU registry value")

    # ICE43: a non-advertised shortcut's component keeps an HKCU key as its key path.
    for s in shortcuts:
        if s["Target"] in features:
            continue
        key = registry_key_path(s["Component_"])
        if key is None or key["Root"] != HKCU:
            found.append(f"ICE43: component {s['Component_']} has the non-advertised shortcut {s['Shortcut']}; "
                         "its key path must be an HKCU registry value")

    # ICE57: a component holds per-user data or per-machine data, not both.
    for name, c in components.items():
        per_user = per_machine = False
        for r in registry.values():
            if r["Component_"] == name:
                per_user |= r["Root"] == HKCU
                per_machine |= r["Root"] not in (HKCU, HKMU)
        has_files = any(f["Component_"] == name for f in files)
        has_shortcuts = any(s["Component_"] == name and s["Target"] not in features for s in shortcuts)
        if has_files or has_shortcuts:
            if in_profile(c["Directory_"]) or any(in_profile(s["Directory_"]) for s in shortcuts
                                                  if s["Component_"] == name):
                per_user = True
            else:
                per_machine = True
        if per_user and per_machine:
            found.append(f"ICE57: component {name} has both per-user and per-machine data")

    # ICE60: a versioned file has a language and no hash row (hashes are for unversioned files).
    for f in files:
        version = f["Version"]
        if not version or version in {g["File"] for g in files}:  # empty, or a companion file's key
            continue
        if f["File"] in hashes:
            found.append(f"ICE60: file {f['File']} has a version ({version}) and an MsiFileHash row")
        if not re.fullmatch(r"\d+(,\d+)*", f["Language"] or ""):
            found.append(f"ICE60: file {f['File']} has a version ({version}) but no language")

    # ICE64: a folder the installer makes in the user's profile is removed on uninstall.
    removed = {r["DirProperty"] for r in removals if not r["FileName"]}
    for name, d in directories.items():
        if name not in PROFILE_FOLDERS and in_profile(name) and name not in removed:
            found.append(f"ICE64: folder {name} in the user's profile is not in the RemoveFile table")

    if not components:
        found.append("no Component table: not an installer database?")
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
