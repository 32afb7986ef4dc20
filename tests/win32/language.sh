#!/usr/bin/env bash
# The driver's language case under another user language. Wine takes the
# UI language from LANG when its server starts, so it runs in a copy of the
# test prefix with its own server started under that LANG, and the other
# tests keep theirs.
#   bash language.sh <LANG> <language> <e2e_win32.exe> <prefix copy>
set -euo pipefail
lang=$1 language=$2 driver=$3 prefix=$4
# shellcheck source-path=SCRIPTDIR source=prefix-copy.sh
source "$(dirname "$0")/prefix-copy.sh"
export LANG="$lang"
unset LANGUAGE LC_ALL LC_MESSAGES
use_prefix_copy "$prefix"
run_driver HUEBROOK_E2E_LANGUAGE="$language" "$driver" 'Languages.*'
