#!/usr/bin/env bash
# install_deps_complete.sh SOURCE_DIR [--run [PROGRAM]]
# Every program the build and the tests require (find_program ... REQUIRED in
# the CMake files), every command the project's shell scripts call and every
# module its Python scripts import (tests/python_imports.py) must
# come from a package that scripts/install-deps installs, directly or through
# those packages' own dependencies, or from the base system every Debian 12
# machine has (tests/base_system.sh, as the archive says, whatever this
# machine's history). A program
# installed by hand on this machine would hide a missing install step until
# the first fresh machine; this finds it on any machine.
# With --run, only the program's own build (ui/, model/) and scripts/run
# against the --run set; given the built PROGRAM, also the files it has
# loaded from Qt's folders (plugins, translations) and the fonts with its
# context menu open, on a private X server.
set -euo pipefail
top=$1
scope=${2:-}
cd "$top"

program=${3:-}
if [ "$scope" = --run ]; then
  listed=$(scripts/install-deps --list --run)
  files=$(find CMakeLists.txt model ui cmake -name CMakeLists.txt -o -name '*.cmake' | grep -v '^ui/win32')
  scripts=(scripts/run scripts/install-deps scripts/wine-arch)
else
  listed=$(scripts/install-deps --list)
  files=$(find . -path ./build -prune -o \( -name CMakeLists.txt -o -name '*.cmake' \) -print)
  # fresh-machine-check brings its own tools, on the host it checks from.
  mapfile -t scripts < <(grep -rlE '^#!.*\b(ba)?sh\b' --exclude-dir=build --exclude-dir=.git . |
                         grep -v '^./scripts/fresh-machine-check$' | sort)
fi
listed=$(sed 's/:.*//' <<<"$listed" | sort -u)

# What those packages bring: their dependencies, recursively, on this machine.
closure=$( {
  echo "$listed"
  # shellcheck disable=SC2086
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $listed 2>/dev/null | grep -v '^ '
  "$top/tests/base_system.sh"
} | sed 's/:.*//; s/^<//; s/>$//' | sort -u)

programs=$( (grep -hoE 'find_program\([A-Z_0-9]+ +(NAMES +)?[^ )]+[^)]*REQUIRED' $files || true) |
           sed -E 's/find_program\([A-Z_0-9]+ +(NAMES +)?([^ )]+).*/\2/' | sort -u)
if [ -z "$programs" ] && [ "$scope" != --run ]; then
  echo "FAIL: no required program found in the CMake files"; exit 1
fi
# The scripts' commands: those that are programs here (not builtins, nor the
# scripts' own functions).
functions=$(grep -hoE '^ *[a-z_][a-z0-9_]* *\(\) *\{' "${scripts[@]}" | tr -dc 'a-z0-9_\n' | sort -u)
for c in $("$top/tests/shell_commands.py" "${scripts[@]}"); do
  grep -qx "$c" <<<"$functions" && continue
  # Words of messages and patterns are no programs; a missing program shows in its own test.
  if [ "$(type -t "$c")" = file ]; then programs+=$'\n'"$c"; fi
done
programs=$(sort -u <<<"$programs" | sed '/^$/d')

# The package a file on this machine comes from, or nothing.
package_of() {
  local path=$1 real pkg
  real=$(readlink -f "$path")
  pkg=$(dpkg -S "$real" 2>/dev/null | head -1 | cut -d: -f1) || true
  # With a merged /usr, dpkg knows the file under /bin, /sbin or /lib.
  [ -n "$pkg" ] || pkg=$(dpkg -S "${real#/usr}" 2>/dev/null | head -1 | cut -d: -f1) || true
  [ -n "$pkg" ] || pkg=$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1) || true
  echo "$pkg"
}

missing=0 checked=0
for prog in $programs; do
  checked=$((checked + 1))
  path=$(command -v "$prog") || { echo "FAIL: $prog is required and not on this machine"; missing=1; continue; }
  pkg=""
  # A copy of the machine's own earlier in PATH (/usr/local) hides the packaged one, not the need.
  for p in $(type -aP "$prog"); do
    pkg=$(package_of "$p")
    [ -z "$pkg" ] || { path=$p; break; }
  done
  if [ -z "$pkg" ]; then
    echo "FAIL: $prog ($path) belongs to no package"; missing=1; continue
  fi
  if ! grep -qx "$pkg" <<<"$closure"; then
    echo "FAIL: $prog comes from $pkg, which scripts/install-deps ${scope:+$scope }does not bring"; missing=1
  fi
done

# What the Python scripts import beyond the standard library (the page's
# tests, WebDriver's client among them, the screen reader's): a module
# missing on a fresh machine stops every test of the script at its import.
modules=0
if [ "$scope" != --run ]; then
  mapfile -t python < <(find . -path ./build -prune -o -path ./.git -prune -o -name '*.py' -print | sort)
  while read -r module path; do
    modules=$((modules + 1))
    if [ "$path" = - ]; then echo "FAIL: the Python module $module is imported and not on this machine"; missing=1; continue; fi
    pkg=$(package_of "$path")
    if [ -z "$pkg" ]; then
      echo "FAIL: the Python module $module ($path) belongs to no package"; missing=1
    elif ! grep -qx "$pkg" <<<"$closure"; then
      echo "FAIL: the Python module $module comes from $pkg, which scripts/install-deps does not bring"; missing=1
    fi
  done < <("$top/tests/python_imports.py" "${python[@]}")
fi

# What the program has loaded, its context menu open: each file a package
# brought must come with the same set (a file no package owns is a cache or
# the user's own).
opened=0
if [ -n "$program" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cat >"$work/run" <<'SCRIPT'
#!/usr/bin/env bash
# Under the X server: the files mapped into the program with its context menu open.
"$2" &
pid=$!
id=""
for _ in $(seq 100); do
  id=$(xdotool search --onlyvisible --class antropo 2>/dev/null | head -1) && [ -n "$id" ] && break
  sleep 0.1
done
sleep 1
# The text box, below the columns: the context menu loads Qt's own texts.
xdotool mousemove --window "$id" 40 225 click 3
sleep 1
awk '{print $6}' "/proc/$pid/maps" | sort -u >"$1/mapped"
kill "$pid"
wait "$pid" 2>/dev/null
true
SCRIPT
  chmod +x "$work/run"
  # No session bus: the program would start one of its own, which outlives it.
  env -u QT_QPA_PLATFORM -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE -u WAYLAND_DISPLAY LC_ALL=bg_BG.UTF-8 \
    LANG=bg_BG.UTF-8 DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    xvfb-run -a -s "-screen 0 1024x768x24" "$work/run" "$work" "$program" 2>/dev/null
  # Each file by its real path, and (a merged /usr) without /usr; one dpkg call each.
  # Qt's plugins and translations and the fonts, which decide what the user
  # sees; the libraries it links to come with the build's packages, and those
  # it takes only when present (libXcursor, the C library's messages) it does
  # without.
  grep -E '^/usr/(share|lib/[^/]+)/qt6/|^/usr/share/fonts/' "$work/mapped" | while read -r f; do [ -f "$f" ] && readlink -f "$f"; done |
    sort -u >"$work/files"
  # (dpkg -S fails for the files no package owns.)
  { xargs -r dpkg -S <"$work/files" 2>/dev/null || true
    sed -n 's|^/usr/|/|p' "$work/files" | xargs -r dpkg -S 2>/dev/null || true; } |
    sed -E 's/^([^:, ]+)[^ ]*: /\1 /' | sort -u -k2,2 >"$work/owned"
  opened=$(wc -l <"$work/owned")
  while read -r pkg f; do
    grep -qx "$pkg" <<<"$closure" && continue
    echo "FAIL: the program loads $f, from $pkg, which scripts/install-deps $scope does not bring"; missing=1
  done < <(sort -u -k1,1 "$work/owned")
  grep -q '/qtbase_bg\.qm$' "$work/mapped" ||
    { echo "FAIL: the program's context menu did not load Qt's Bulgarian texts (did it run?)"; missing=1; }
fi
[ $missing = 0 ] || exit 1
echo "all $checked required programs and commands${program:+, and the $opened files the program loaded,}" \
  "${python:+, and the $modules Python modules the scripts import,}" \
  "come with scripts/install-deps ${scope}"
