#!/usr/bin/env bash
# signing.sh UNSIGNED_TREE
# The release signed as an organisation signs it, with a throwaway self-signed
# certificate made here: the exe (in the ZIP and in the MSI) and the MSI carry
# signatures that osslsigncode verifies against that certificate; signing
# changes nothing else (the exe without its signature is the unsigned build's
# exe, the Debian files are the unsigned build's); signing again gives the
# same bytes; and the signed MSI installs under Wine, leaving a signed program.
set -euo pipefail
unsigned=$(realpath "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
check() {  # check WHAT COMMAND...
  local what=$1; shift
  if "$@" >/dev/null 2>&1; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAIL: $what"; fi
}
verify() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" | grep -q "^Signature verification: ok"; }
# What Windows shows and checks beyond "ok": SHA-256 for the digest and the
# signature, the program's name (UAC's prompt shows it, or a temporary file's
# name) and web address, a signing time within the certificate's life, and
# for an MSI the extended signature.
homepage=$(sed -n 's/^Homepage: //p' "$top/debian/control")
signature_says() {  # signature_says FILE: prints what is wrong, nothing when all is right
  local said digests signed start
  said=$(osslsigncode verify -CAfile "$work/cert.pem" -in "$1" 2>&1) || { echo "does not verify"; return; }
  grep -q "^Signature verification: ok" <<<"$said" || echo "does not verify"
  digests=$(grep -E "^Message digest algorithm *:" <<<"$said" | sed 's/.*: *//' | sort -u)
  [ "$digests" = SHA256 ] || echo "digest ${digests//$'\n'/ and }, not SHA-256 alone"
  grep -q "^[[:space:]]*Text description: Антропологични данни$" <<<"$said" || echo "no program name"
  grep -q "^[[:space:]]*URL description: $homepage$" <<<"$said" || echo "no web address"
  signed=$(sed -n 's/^[[:space:]]*Signing time: //p' <<<"$said" | head -1)
  start=$(sed -n 's/^[[:space:]]*notBefore : //p' <<<"$said" | head -1)
  if [ -z "$signed" ] || [ -z "$start" ] || [ "$(date -u -d "$signed" +%s)" -lt "$(date -u -d "$start" +%s)" ]; then
    echo "signing time ${signed:-none} before the certificate's start ${start:-none}"
  fi
  case $1 in
    *.msi) grep -q "^Current MsiDigitalSignatureEx *: [0-9A-F]" <<<"$said" || echo "no MsiDigitalSignatureEx" ;;
  esac
}
signature_right() { local said; said=$(signature_says "$1"); [ -z "$said" ] || { echo "  $1: $said" >&2; false; }; }
caught() { [ -f "$1" ] && ! signature_right "$1" 2>/dev/null; }

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=antropo throwaway test signing" -addext "extendedKeyUsage=codeSigning" \
  -addext "keyUsage=digitalSignature" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/signing.p12" -passout pass:throwaway
export ANTROPO_SIGN_PKCS12=$work/signing.p12 ANTROPO_SIGN_PASSWORD=throwaway

tree=$work/signed/antropo
git clone -q "$top" "$tree"
"$tree/scripts/release" >"$work/release.log" 2>&1 ||
  { cat "$work/release.log"; exit 1; }
version=$("$top/packaging/release-notes" latest | cut -d' ' -f1)
msi=$tree/dist/antropo-$version.msi
zip=$tree/dist/antropo-$version-portable.zip

check "the MSI's signature verifies" verify "$msi"
check "the MSI's signature is SHA-256, named, in the certificate's life, extended" signature_right "$msi"
unzip -q -o "$zip" antropo.exe -d "$work/zip"
check "the program in the ZIP is signed" verify "$work/zip/antropo.exe"
check "the program's signature is SHA-256, named, in the certificate's life" signature_right "$work/zip/antropo.exe"
msiextract -C "$work/msi" "$msi" >/dev/null
exe_in_msi=$(find "$work/msi" -name antropo.exe)
check "the program in the MSI is signed" verify "$exe_in_msi"
package_code() { msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; }
check "the signed MSI's package code is not the unsigned one's (Windows would take one for the other)" \
  test "$(package_code "$msi")" != "$(package_code "$unsigned/dist/antropo-$version.msi")"
check "the ZIP's and the MSI's program are the same file" cmp "$work/zip/antropo.exe" "$exe_in_msi"
unzip -q -o "$unsigned/dist/antropo-$version-portable.zip" antropo.exe -d "$work/unsigned"
check "the unsigned program carries no signature" bash -c "! osslsigncode verify -in '$work/unsigned/antropo.exe'"
osslsigncode remove-signature -in "$work/zip/antropo.exe" -out "$work/stripped.exe" >/dev/null
check "without its signature the program is the unsigned build's" cmp "$work/stripped.exe" "$work/unsigned/antropo.exe"
# The Debian files as they were; their .buildinfo records this machine's
# packages, which someone may have changed since the unsigned build (its
# list, when reproducible.sh made it, is ANTROPO_PACKAGES_BEFORE).
dpkg-query -W >"$work/packages-now"
before=${ANTROPO_PACKAGES_BEFORE:-$work/packages-now}
for f in $(cd "$unsigned/dist" && ls antropo_*); do
  for side in unsigned signed; do
    from=$unsigned/dist
    [ "$side" = signed ] && from=$tree/dist
    mkdir -p "$work/$f/$side"
    cp "$from/$f" "$work/$f/$side/" 2>/dev/null || true
    (cd "$work/$f/$side" && sha256sum "$f" >SHA256SUMS 2>/dev/null || true)
  done
  check "signing leaves $f as it was" \
    "$top/tests/release/same_release.sh" "$work/$f/unsigned" "$work/$f/signed" "$before" "$work/packages-now"
done
if ! cmp -s "$before" "$work/packages-now"; then
  echo "note: this machine's packages changed since the unsigned build; the Debian files' record of them" \
    "was left out of the comparison:"
  diff "$before" "$work/packages-now" | sed -n 's/^[<>] /  /p' || true
fi
check "SHA256SUMS covers the signed files and verifies" bash -c "cd '$tree/dist' && sha256sum --quiet -c SHA256SUMS"
cp "$work/unsigned/antropo.exe" "$work/again.exe"
SOURCE_DATE_EPOCH=$("$top/packaging/release-notes" epoch) "$top/packaging/windows/sign" "$work/again.exe" >/dev/null
check "signing the same program again gives the same bytes" cmp "$work/again.exe" "$work/zip/antropo.exe"

# Signatures with one fault each, made as a careless signer would: each must be caught.
planted=(
  "SHA-1|-h sha1 -n Антропологични\ данни -i $homepage"
  "no program name|-h sha256 -i $homepage"
  "no web address|-h sha256 -n Антропологични\ данни"
  "a signing time before the certificate|-h sha256 -n Антропологични\ данни -i $homepage -time 86400"
)
for entry in "${planted[@]}"; do
  what=${entry%%|*}
  eval "options=(${entry#*|})"
  rm -f "$work/planted.exe"
  osslsigncode sign -pkcs12 "$work/signing.p12" -pass throwaway "${options[@]}" \
    -in "$work/unsigned/antropo.exe" -out "$work/planted.exe" >/dev/null 2>&1
  check "a signature with $what is caught" caught "$work/planted.exe"
done

# Installed quietly into a throwaway Wine prefix of its own: a 32-bit one, or
# where this host runs no 32-bit code a 64-bit one, where the 32-bit package
# goes to Program Files (x86).
prefix=$work/wineprefix
installed=$prefix/drive_c/Program\ Files/Antropo/antropo.exe
if [ "$("$top/scripts/wine-arch")" = win64 ]; then
  export WINEARCH=win64
  installed=$prefix/drive_c/Program\ Files\ \(x86\)/Antropo/antropo.exe
fi
"$top/tests/win32/run_under_wine.sh" "$prefix" msiexec /i "Z:${msi//\//\\}" /qn >"$work/wine.log" 2>&1 || true
check "the signed MSI installs under ${WINEARCH:-win32} Wine" test -f "$installed"
[ -f "$installed" ] || cat "$work/wine.log"
check "and the program it installs is signed" verify "$installed"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
