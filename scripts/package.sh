#!/usr/bin/env bash
# Makes the packages in build/packages and checks them:
#   deb: huebrook_<version>_<arch>.deb from the default build (stripped), then
#        desktop-file-validate, appstreamcli and lintian on what it installs
#   zip: huebrook-<version>-win32.zip from the win32 build, holding
#        huebrook.exe, the README and the LICENSE
#   msi: huebrook-<version>-win32.msi, the installer, from the win32 build:
#        per user, no custom actions, the same three files
#   bash scripts/package.sh [deb] [zip] [msi]   (none: all three)
set -euo pipefail
cd "$(dirname "$0")/.."

kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(deb zip msi)
groups=(build package)
for kind in "${kinds[@]}"; do
  case "$kind" in
    deb) groups+=(qt) ;;
    zip | msi) groups+=(desktop windows) ;;
    *) echo "package: no package kind '$kind'" >&2; exit 2 ;;
  esac
done
bash scripts/install-deps.sh "${groups[@]}"

# Runs a check, shows what it says, and fails when it fails or, with
# --silent, says anything at all.
check() {
  local silent=no
  [ "$1" = --silent ] && { silent=yes; shift; }
  echo "-- $*"
  local output status=0
  output=$("$@" 2>&1) || status=$?
  [ -z "$output" ] || printf '%s\n' "$output" | sed '/^$/d; s/^/   /'
  if [ "$status" -ne 0 ] || { [ "$silent" = yes ] && [ -n "$output" ]; }; then
    echo "package: FAILED: $*" >&2
    exit 1
  fi
  echo "   clean"
}

package_deb() {
  echo "== package: deb"
  cmake --preset default >/dev/null
  cmake --build --preset default
  rm -f build/packages/huebrook_*.deb
  cpack --preset default
  local deb
  deb=$(echo build/packages/huebrook_*.deb)
  dpkg-deb --field "$deb"

  echo "== checks: $deb"
  tree=$(mktemp -d)
  trap 'rm -rf "$tree"' EXIT
  dpkg-deb --extract "$deb" "$tree"
  local id=io.github.huebrook.Huebrook
  check --silent desktop-file-validate "$tree/usr/share/applications/$id.desktop"
  check appstreamcli validate --no-net "$tree/usr/share/metainfo/$id.metainfo.xml"
  # The desktop entry, icon and metainfo together, as a software centre
  # reads them from the installed tree.
  check appstreamcli validate-tree --no-net "$tree"
  # The same metainfo as a build with HUEBROOK_SCREENSHOT_URL writes it, with
  # the pictures of docs/; the validator checks only the addresses' form.
  cmake -DTEMPLATE="resources/$id.metainfo.xml.in" -DOUTPUT="$tree/screenshots/$id.metainfo.xml" \
    -DVERSION="$(dpkg-deb --field "$deb" Version)" -DSCREENSHOT_URL=https://127.0.0.1/huebrook \
    -P cmake/WriteMetainfo.cmake
  check appstreamcli validate --no-net "$tree/screenshots/$id.metainfo.xml"
  local root=()
  [ "$(id -u)" -ne 0 ] || root=(--allow-root)
  check --silent lintian "${root[@]}" --fail-on error,warning "$deb"
}

package_zip() {
  echo "== package: zip"
  cmake --preset win32 >/dev/null
  cmake --build --preset win32
  rm -f build/packages/huebrook-*-win32.zip
  cpack --preset win32
  local zip
  zip=$(echo build/packages/huebrook-*-win32.zip)
  echo "== checks: $zip"
  echo "-- what it holds"
  local folder
  folder=$(basename "$zip" .zip)
  local listing expected
  listing=$(cmake -E tar tf "$zip" | sort)
  expected=$(printf '%s\n' "$folder/LICENSE" "$folder/README.md" "$folder/huebrook.exe")
  if [ "$listing" != "$expected" ]; then
    printf 'package: the zip holds\n%s\ninstead of\n%s\n' "$listing" "$expected" >&2
    exit 1
  fi
  # shellcheck disable=SC2086  # one line for each name in the listing
  printf '   %s\n' $listing
  echo "   clean: the zip holds huebrook.exe, README.md and LICENSE"
}

package_msi() {
  echo "== package: msi"
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 --target huebrook_installer
  local version msi
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)
  mkdir -p build/packages
  rm -f build/packages/huebrook-*-win32.msi
  msi="build/packages/huebrook-$version-win32.msi"
  cp "build/win32/huebrook-$version-win32.msi" "$msi"
  echo "== checks: $msi"
  local failures=()
  table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
  property() { table Property | sed -n "s/^$1\t//p"; }
  [ "$(property ProductName)" = Huebrook ] || failures+=("ProductName is not Huebrook")
  [ "$(property ProductVersion)" = "$version" ] || failures+=("ProductVersion is not $version")
  [ "$(property Manufacturer)" = "The Huebrook developers" ] || failures+=("no Manufacturer")
  [ -n "$(property UpgradeCode)" ] || failures+=("no UpgradeCode")
  [ -n "$(property ARPPRODUCTICON)" ] || failures+=("no ARPPRODUCTICON")
  # Per user with no administrator: no ALLUSERS, and the summary's word
  # count says that no elevation is needed (bit 8).
  [ -z "$(property ALLUSERS)" ] || failures+=("ALLUSERS is set")
  local words
  words=$(msiinfo export "$msi" _SummaryInformation | tr -d '\r' | sed -n 's/^15\t//p')
  [ -n "$words" ] && (( (words & 8) != 0 )) || failures+=("the package asks for elevation (word count $words)")
  [ -z "$(table CustomAction)" ] || failures+=("the package has custom actions")
  local files
  files=$(table File | cut -f3 | sort | tr '\n' ' ')
  [ "$files" = "LICENSE README.md huebrook.exe " ] || failures+=("it installs $files")
  [ -n "$(table Shortcut)" ] || failures+=("no Start-menu shortcut")
  [ -n "$(table Upgrade)" ] || failures+=("no upgrade of older builds")
  if [ ${#failures[@]} -gt 0 ]; then
    printf 'package: FAILED: %s\n' "${failures[@]}" >&2
    exit 1
  fi
  echo "   clean: Huebrook $version, per user, installs $files"
}

for kind in "${kinds[@]}"; do
  "package_$kind"
done
