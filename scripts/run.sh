#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it. Only the program
# target is built here; the tests and their programs are scripts/test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target zins
if [ -x build/zins ]; then
  exec build/zins "$@"
else
  echo "Gebaut; das Programm zins entsteht mit dem Hauptfenster." >&2
fi
