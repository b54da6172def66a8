#!/usr/bin/env bash
# A configure and build run again with nothing changed does no work: the
# library helpers never rewrite a generated file whose content stays the same
# (a rewritten stub re-linked every program and test at every ./run.sh).
set -euo pipefail
src=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/p/empty"
printf 'int main() { return 0; }\n' > "$work/p/main.cpp"
cat > "$work/p/CMakeLists.txt" <<CM
cmake_minimum_required(VERSION 3.25)
project(stable CXX)
include($src/cmake/KvLibrary.cmake)
kv_add_library(kv_empty empty)
add_executable(prog main.cpp)
target_link_libraries(prog PRIVATE kv_empty)
CM
cmake -S "$work/p" -B "$work/b" -G Ninja >/dev/null
cmake --build "$work/b" >/dev/null
cmake -S "$work/p" -B "$work/b" -G Ninja >/dev/null
out=$(cmake --build "$work/b")
if ! grep -q "no work to do" <<<"$out"; then
    echo "second build did work:"
    echo "$out"
    exit 1
fi
