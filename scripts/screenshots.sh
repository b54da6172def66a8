#!/usr/bin/env bash
# Renders the shell's windows (login, new database, main window, database
# switch, about box, backup) offscreen into docs/screenshots/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target shell_screenshots program_folder
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
build/bench/shell_screenshots docs/screenshots
