#!/usr/bin/env bash
# Installs what the Linux program needs (build tools, Qt 6, the fonts),
# builds it and opens its window. Without a display it says so and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build qt
cmake --preset default >/dev/null
cmake --build --preset default --target huebrook
exec build/default/app/huebrook
