#!/usr/bin/env bash
# msi_ice_check.sh MSI
# The MSI's tables against Windows Installer's validation rules
# (msi_ice_rules.py): the MSI itself must pass, and each fault planted in a
# copy of it must be caught by the rule that names it, so the check cannot
# pass by checking nothing.
set -euo pipefail
here=$(dirname "$0")
msi=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

if said=$("$here/msi_ice_rules.py" "$msi"); then
  passed=$((passed + 1))
else
  failed=$((failed + 1)); echo "FAIL: $(basename "$msi") breaks the ICE rules:"; echo "$said"
fi

# name | the rule that must catch it | the change, as SQL on a copy
cases=(
  "the shortcut's component keyed by an HKLM value|ICE43|UPDATE \`Registry\` SET \`Root\`=2 WHERE \`Component_\`='Shortcut'"
  "the shortcut's component keyed by the program file|ICE38|UPDATE \`Component\` SET \`Attributes\`=0, \`KeyPath\`='antropo.exe' WHERE \`Component\`='Shortcut'"
  "an HKLM value beside the shortcut|ICE57|INSERT INTO \`Registry\` (\`Registry\`, \`Root\`, \`Key\`, \`Name\`, \`Value\`, \`Component_\`) VALUES ('planted', 2, 'Software\\Antropo', 'Planted', '#1', 'Shortcut')"
  "a hash row for the versioned program|ICE60|INSERT INTO \`MsiFileHash\` (\`File_\`, \`Options\`, \`HashPart1\`, \`HashPart2\`, \`HashPart3\`, \`HashPart4\`) VALUES ('antropo.exe', 0, 1, 2, 3, 4)"
  "the versioned program without a language|ICE60|UPDATE \`File\` SET \`Language\`='' WHERE \`File\`='antropo.exe'"
  "the shortcut's long name without a short one|ICE03|UPDATE \`Shortcut\` SET \`Name\`='Антропологични данни'"
  "a Start-menu folder of its own, never removed|ICE64|INSERT INTO \`Directory\` (\`Directory\`, \`Directory_Parent\`, \`DefaultDir\`) VALUES ('Planted', 'ProgramMenuFolder', 'Planted')"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what rule query <<<"$entry"
  cp "$msi" "$work/planted.msi"
  if ! msibuild "$work/planted.msi" -q "$query"; then
    failed=$((failed + 1)); echo "FAIL: could not plant $what"; continue
  fi
  said=$("$here/msi_ice_rules.py" "$work/planted.msi" || true)
  if grep -q "^$rule:" <<<"$said"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); echo "FAIL: $rule does not catch $what (it said: ${said:-nothing})"
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
