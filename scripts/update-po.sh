#!/usr/bin/env bash
# Extracts the program's own words into po/huebrook.pot and merges them into
# every language's PO file: the accessible names from the sources, the
# desktop entry's Name, GenericName, Comment and Keywords, and the AppStream
# summary and description. Run it after changing any of them, then
# translate what msgmerge marks new or fuzzy.
#   bash scripts/update-po.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build
bash scripts/extract-po.sh po/huebrook.pot
grep -v '^#' po/LINGUAS | while read -r language; do
  [ -n "$language" ] || continue
  msgmerge --quiet --update --backup=none --no-wrap "po/$language.po" po/huebrook.pot
done
