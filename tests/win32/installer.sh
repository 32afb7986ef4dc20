#!/usr/bin/env bash
# The Windows installer, as a user or an administrator's script uses it:
# installs huebrook.msi silently, checks the files, the Start-menu shortcut
# and the installed-programs entry, starts the program from the shortcut's
# target and closes it (status 0), installs a newer build over it (one entry
# left, the newer), refuses the older over the newer, uninstalls silently
# and finds nothing of it left: no file, folder, shortcut or registry key.
#   installer.sh <huebrook.msi> <newer huebrook.msi> <close-button.sh>
set -uo pipefail
msi=$1
newer=$2
close_button=$3
# No Linux menu entries for the shortcut: they would land outside the prefix.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
property() { # <msi> <name>
  msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"
}
unix_path() {
  winepath -u "$1" 2>/dev/null | tr -d '\r'
}
folder() { # <environment variable of Windows>
  unix_path "$(wine cmd /c echo "%$1%" </dev/null | tr -d '\r')"
}
reg_value() { # <key> <value name>
  wine reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# The installed-programs entry: under HKCU on Windows for a per-user
# install; Wine 8 writes it under HKLM.
uninstall_key() { # <product code>
  local root
  for root in HKCU HKLM; do
    local key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"
    if wine reg query "$key" </dev/null >/dev/null 2>&1; then
      echo "$key"
      return
    fi
  done
}
# Windows Installer's own record of a product: the key named by the product
# code written backwards in groups, as the installer spells it.
squished() { # <product code>
  local g
  g=$(echo "$1" | tr -d '{}-')
  local out="" i
  out+=$(echo "${g:0:8}" | rev)
  out+=$(echo "${g:8:4}" | rev)
  out+=$(echo "${g:12:4}" | rev)
  for i in 16 18 20 22 24 26 28 30; do
    out+=$(echo "${g:$i:2}" | rev)
  done
  echo "$out"
}
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . | sort)
}
# The whole registry as text, read through the running server.
registry() {
  local file root
  file=$(mktemp --suffix=.reg)
  for root in HKEY_CURRENT_USER HKEY_LOCAL_MACHINE; do
    wine regedit /E "$(winepath -w "$file")" "$root" </dev/null >/dev/null 2>&1
    iconv -f UTF-16 -t UTF-8 "$file"
  done
  rm -f "$file"
}

local_app_data=$(folder LOCALAPPDATA)
app_data=$(folder APPDATA)
dir="$local_app_data/Programs/Huebrook"
shortcut="$app_data/Microsoft/Windows/Start Menu/Programs/Huebrook.lnk"
code=$(property "$msi" ProductCode)
newer_code=$(property "$newer" ProductCode)
version=$(property "$msi" ProductVersion)
newer_version=$(property "$newer" ProductVersion)
echo "-- $msi: $code, version $version; newer: $newer_code, version $newer_version"
if [ -z "$code" ] || [ -z "$newer_code" ] || [ "$code" = "$newer_code" ]; then
  echo "FAILED: no product codes, or the same in both" >&2
  exit 1
fi
before=$(snapshot)
registry_before=$(registry)

echo "-- msiexec /i $msi /qn"
wine msiexec /i "$(winepath -w "$msi")" /qn </dev/null
status=$?
[ "$status" -eq 0 ] || fail "msiexec /i exited with $status"
for file in huebrook.exe README.md LICENSE; do
  [ -f "$dir/$file" ] || fail "$dir/$file is not installed"
done
cmp -s "$dir/LICENSE" "$(dirname "$0")/../../LICENSE" || fail "the installed LICENSE is not the project's"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"

echo "-- the shortcut"
# The target and the icon from the shell link itself (its LinkInfo and
# StringData), read as Windows reads them.
read -r target icon < <(python3 - "$shortcut" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 0x14)[0]
at = 0x4C
if flags & 0x01:  # HasLinkTargetIDList
    at += 2 + struct.unpack_from("<H", data, at)[0]
target = ""
if flags & 0x02:  # HasLinkInfo
    base = struct.unpack_from("<I", data, at + 16)[0]
    target = data[at + base:data.index(b"\0", at + base)].decode("latin-1")
    at += struct.unpack_from("<I", data, at)[0]
strings = []
for bit in (0x04, 0x08, 0x10, 0x20, 0x40):  # name, relative path, working dir, arguments, icon
    if flags & bit:
        count = struct.unpack_from("<H", data, at)[0]
        strings.append(data[at + 2:at + 2 + 2 * count].decode("utf-16-le"))
        at += 2 + 2 * count
    else:
        strings.append("")
print(target.replace(" ", "%20"), (strings[4] or "-").replace(" ", "%20"))
EOF
)
target=${target//%20/ }
icon=${icon//%20/ }
echo "   target: $target"
echo "   icon: $icon"
target_unix=$(unix_path "$target")
{ [ -n "$target_unix" ] && [ "$target_unix" -ef "$dir/huebrook.exe" ]; } ||
  fail "the shortcut's target '$target' is not the installed huebrook.exe"
{ [ "$icon" != - ] && [ -f "$(unix_path "$icon")" ]; } || fail "the shortcut's icon '$icon' is not there"

echo "-- started from the shortcut's target, then closed"
if [ -n "$target_unix" ] && [ -f "$target_unix" ]; then
  bash "$close_button" "$target_unix" || fail "the installed program did not close with status 0"
fi

echo "-- the installed-programs entry"
check_entry() { # <product code> <version>
  local key
  key=$(uninstall_key "$1")
  if [ -z "$key" ]; then
    fail "no installed-programs entry for $1"
    return
  fi
  echo "   $key"
  local name expected
  for name in DisplayName DisplayVersion Publisher Size UninstallString; do
    echo "   $name: $(reg_value "$key" "$name")"
  done
  [ "$(reg_value "$key" DisplayName)" = Huebrook ] || fail "DisplayName is not Huebrook"
  [ "$(reg_value "$key" DisplayVersion)" = "$2" ] || fail "DisplayVersion is not $2"
  [ "$(reg_value "$key" Publisher)" = "The Huebrook developers" ] || fail "no publisher"
  expected=$(($(stat -c %s "$dir/huebrook.exe" "$dir/README.md" "$dir/LICENSE" | paste -sd+) ))
  expected=$(((expected + 1023) / 1024))
  [ "$(reg_value "$key" Size)" = "$expected" ] || fail "Size is not $expected KiB"
  # The entry's icon, as Windows' list of programs finds it for a package.
  local product
  product="HKCU\\Software\\Microsoft\\Installer\\Products\\$(squished "$1")"
  local product_icon
  product_icon=$(reg_value "$product" ProductIcon)
  echo "   ProductIcon: $product_icon"
  { [ -n "$product_icon" ] && [ -f "$(unix_path "$product_icon")" ]; } || fail "the entry has no icon"
}
check_entry "$code" "$version"

echo "-- msiexec /i $newer /qn, over it"
wine msiexec /i "$(winepath -w "$newer")" /qn </dev/null
status=$?
[ "$status" -eq 0 ] || fail "msiexec /i of the newer build exited with $status"
[ -z "$(uninstall_key "$code")" ] || fail "the older build's entry is still there"
check_entry "$newer_code" "$newer_version"
{ [ -f "$dir/huebrook.exe" ] && [ -f "$shortcut" ]; } || fail "the upgrade lost the program or its shortcut"

echo "-- msiexec /i $msi /qn, the older over the newer: refused"
wine msiexec /i "$(winepath -w "$msi")" /qn </dev/null
status=$?
echo "   exit status $status"
[ "$status" -ne 0 ] || fail "the older build installed over the newer one"
[ -z "$(uninstall_key "$code")" ] || fail "the older build has an entry again"
[ -n "$(uninstall_key "$newer_code")" ] || fail "the newer build's entry went"

echo "-- msiexec /x $newer /qn"
wine msiexec /x "$(winepath -w "$newer")" /qn </dev/null
status=$?
[ "$status" -eq 0 ] || fail "msiexec /x exited with $status"
for product in "$code" "$newer_code"; do
  [ -z "$(uninstall_key "$product")" ] || fail "the entry of $product is still there"
done
# Nothing left in the prefix's files but Windows Installer's own folders,
# which every Windows has; nothing more in its registry that names the
# program or either product than before.
after=$(snapshot)
left=$(comm -13 <(echo "$before") <(echo "$after") |
  grep -v -x -e './windows/Installer' -e './users/[^/]*/AppData/Roaming/Microsoft/Installer' || true)
[ -z "$left" ] || fail "left behind: $left"
registry_after=$(registry)
for pattern in Huebrook "$code" "$newer_code" "$(squished "$code")" "$(squished "$newer_code")"; do
  was=$(grep -c -i -F "$pattern" <<<"$registry_before")
  now=$(grep -c -i -F "$pattern" <<<"$registry_after")
  [ "$now" -le "$was" ] ||
    fail "the registry holds $pattern: $(grep -i -F "$pattern" <<<"$registry_after" | head -3)"
done

if [ "$failures" -ne 0 ]; then
  # Leave the prefix as it was for the tests after this one.
  wine msiexec /x "$(winepath -w "$newer")" /qn </dev/null >/dev/null 2>&1
  wine msiexec /x "$(winepath -w "$msi")" /qn </dev/null >/dev/null 2>&1
  echo "installer: $failures failures" >&2
  exit 1
fi
echo "installer: installed, started, upgraded and uninstalled; nothing left"
