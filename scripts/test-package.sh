#!/usr/bin/env bash
# Installs the .deb on a fresh Debian system and starts the program there as
# a desktop would. Makes and checks the .deb (scripts/package.sh deb), makes
# a new minimal root of this machine's Debian release with debootstrap from
# this machine's own apt sources, installs the package with apt-get (its
# declared dependencies only, no recommended packages), checks that every
# library the program and Qt's X11 plugin load is there and the pinned font
# too, then adds Xvfb, openbox (whose Alt+F4 closes the window as a user
# would), xdotool and x11-utils, runs the desktop entry's Exec line on a
# display inside the root, waits for the window "Huebrook" to map, checks its
# WM_CLASS against the entry's StartupWMClass, closes it with Alt+F4 and
# expects exit status 0. The root is made anew each run in build/debian-root,
# unmounted and removed at the end (kept after a failure); the packages
# debootstrap fetches are kept in build/debian-cache. Needs root; prints how
# long it took.
#   bash scripts/test-package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
[ "$(id -u)" -eq 0 ] || { echo "test-package: needs root (debootstrap, chroot, mount)" >&2; exit 1; }

bash scripts/package.sh deb
debs=(build/packages/huebrook_*.deb)
deb=${debs[0]}
id=io.github.huebrook.Huebrook

# The suites of this machine's release that its apt sources take from its
# Debian archive: the release itself, its updates and security suites.
. /etc/os-release
codename=$VERSION_CODENAME
arch=$(dpkg --print-architecture)
# shellcheck disable=SC2016  # apt's own format, not the shell's
sources=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' \
  'Component: main' "Architecture: $arch" |
  awk -v c="$codename" '$2 == c || $2 == c "-updates" || $2 == c "-security"' | sort -u)
mirror=$(awk -v c="$codename" '$2 == c { print $1; exit }' <<<"$sources")
[ -n "$mirror" ] || { echo "test-package: no apt source for $codename main" >&2; exit 1; }

root="$PWD/build/debian-root"
mounts=(proc sys dev dev/pts)
pids=()

mounted_under() { awk -v r="$1" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo; }

cleanup() {
  local status=$?
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    if mountpoint -q "$root/${mounts[$i]}"; then umount "$root/${mounts[$i]}" || true; fi
  done
  if [ -n "$(mounted_under "$root")" ]; then
    echo "test-package: still mounted under $root:" >&2
    mounted_under "$root" >&2
  elif [ "$status" -eq 0 ]; then
    rm -rf --one-file-system "$root"
  else
    echo "test-package: the root is kept for a look: $root" >&2
  fi
  echo "== scripts/test-package.sh took $(( $(date +%s) - start )) s"
}

if [ -e "$root" ]; then
  [ -z "$(mounted_under "$root")" ] || { echo "test-package: $root has mounts" >&2; exit 1; }
  rm -rf --one-file-system "$root"
fi
trap cleanup EXIT

echo "== fresh $codename root: debootstrap"
phase=$(date +%s)
mkdir -p build/debian-cache
if ! debootstrap --variant=minbase --cache-dir="$PWD/build/debian-cache" \
  "$codename" "$root" "$mirror" >build/debian-root.log 2>&1; then
  tail -20 build/debian-root.log >&2
  exit 1
fi
echo "-- $(( $(date +%s) - phase )) s"

awk '{ print "deb " $1 " " $2 " main" }' <<<"$sources" >"$root/etc/apt/sources.list"
# Packages installed here start no services.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"

# A command in the root with a clean environment; started with & its
# process id is the command's own.
root_env=(/usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
  DEBIAN_FRONTEND=noninteractive)
in_root() { chroot "$root" "${root_env[@]}" "$@"; }

echo "== apt-get install ./$(basename "$deb")"
phase=$(date +%s)
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root sh -c "cd /tmp && apt-get install -y -qq --no-install-recommends ./$(basename "$deb")" \
  >build/debian-install.log 2>&1 || { tail -20 build/debian-install.log >&2; exit 1; }
# shellcheck disable=SC2016  # dpkg-query's own format
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' huebrook
echo "-- $(( $(date +%s) - phase )) s, $(in_root dpkg-query -W -f='.\n' | wc -l) packages in the root"

echo "== the libraries of the program and of Qt's X11 plugin"
owner=$(in_root dpkg-query -S '*/qt6/plugins/platforms/libqxcb.so') ||
  { echo "test-package: Qt's X11 plugin is not installed" >&2; exit 1; }
echo "-- $owner"
plugin=${owner#*: }
for file in /usr/bin/huebrook "$plugin"; do
  if in_root ldd "$file" | grep 'not found'; then
    echo "test-package: $file misses libraries" >&2
    exit 1
  fi
  echo "-- all found: $file"
done

echo "== the font the window pins"
in_root fc-list IPAGothic file family | grep . || { echo "test-package: IPAGothic is missing" >&2; exit 1; }

echo "== start from the desktop entry, under Xvfb in the root"
phase=$(date +%s)
in_root apt-get install -y -qq --no-install-recommends xvfb openbox xdotool x11-utils \
  >>build/debian-install.log 2>&1 || { tail -20 build/debian-install.log >&2; exit 1; }
# A display number free here and in the root; Xvfb's socket name is shared
# with this machine's (abstract sockets).
display=""
for n in $(seq 150 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "$root/tmp/.X$n-lock" ] &&
    ! grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; then
    display=":$n"
    break
  fi
done
[ -n "$display" ] || { echo "test-package: no free X display number" >&2; exit 1; }
mkdir -p "$root/run/user/0"
chmod 700 "$root/run/user/0"
root_env+=("DISPLAY=$display" XDG_RUNTIME_DIR=/run/user/0)

# A first Xvfb in a new root can take several seconds on two busy cores.
# -noreset: a server whose last client leaves resets itself and refuses
# connections meanwhile.
chroot "$root" "${root_env[@]}" Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset \
  >build/debian-xvfb.log 2>&1 &
pids+=($!)
answered=""
for _ in $(seq 300); do
  if in_root xdpyinfo >/dev/null 2>&1; then
    answered=yes
    break
  fi
  sleep 0.1
done
[ -n "$answered" ] || {
  echo "test-package: Xvfb did not start in 30 s" >&2
  cat build/debian-xvfb.log >&2
  exit 1
}
chroot "$root" "${root_env[@]}" openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  in_root xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

entry="$root/usr/share/applications/$id.desktop"
# The Exec line, less its field codes (%f, %u, ...), run as the desktop runs it.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[a-zA-Z]//g')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
echo "-- Exec=$exec_line"
chroot "$root" "${root_env[@]}" sh -c "exec $exec_line" >build/debian-run.log 2>&1 &
program=$!
pids+=("$program")

window=""
for _ in $(seq 300); do
  window=$(in_root xdotool search --onlyvisible --name '^Huebrook$' 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "test-package: no window \"Huebrook\" mapped; the program said:" >&2
  cat build/debian-run.log >&2
  exit 1
fi
in_root xwininfo -id "$window" | grep -E 'xwininfo:|Map State|Width|Height'
class=$(in_root xprop -id "$window" WM_CLASS)
echo "-- $class"
case "$class" in
  *"\"$wm_class\"") echo "-- WM_CLASS matches StartupWMClass=$wm_class" ;;
  *) echo "test-package: WM_CLASS is not the desktop entry's StartupWMClass $wm_class" >&2; exit 1 ;;
esac

in_root xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program" 2>/dev/null; then
  echo "test-package: the program did not end after Alt+F4" >&2
  exit 1
fi
status=0
wait "$program" || status=$?
if [ -s build/debian-run.log ]; then
  echo "-- the program said:"
  cat build/debian-run.log
fi
[ "$status" -eq 0 ] || { echo "test-package: the program exited with $status" >&2; exit 1; }
echo "-- closed by Alt+F4, exit status 0 ($(( $(date +%s) - phase )) s)"
