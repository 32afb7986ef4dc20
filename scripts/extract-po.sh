#!/usr/bin/env bash
# Writes the template of the program's catalogue, every text of the sources,
# the desktop entry and the AppStream metainfo that is to be translated, to
# the given file. Used by scripts/update-po.sh, and by the test that the
# template in po/ is up to date.
#   bash scripts/extract-po.sh <output.pot>
set -euo pipefail
output=$(realpath -m "$1")
cd "$(dirname "$0")/.."
# File names without line numbers, so that moving code changes no PO file.
# The desktop entry's Name is the program's name, which is not translated:
# the keywords are given one by one, without it.
xgettext --from-code=UTF-8 --keyword= --keyword=Translatable --keyword=GenericName \
  --keyword=Comment --keyword=Keywords --add-comments=TRANSLATORS: \
  --add-location=file --no-wrap --package-name=huebrook \
  --output="$output" \
  ui/Unit1.cpp \
  resources/io.github.huebrook.Huebrook.desktop \
  resources/io.github.huebrook.Huebrook.metainfo.xml.in
