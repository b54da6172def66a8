#!/usr/bin/env bash
# Builds the suite and starts Korvana on an embedded (local) database.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja >/dev/null
# only what the programs need; ./test.sh builds the tests
cmake --build build --target Korvana Delmira Tasvel program_folder
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Korvana under Xvfb." >&2
    exec xvfb-run -a build/prog/Korvana "$@"
fi
exec build/prog/Korvana "$@"
