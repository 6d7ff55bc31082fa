#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
if [ -x build/zins ]; then
  exec build/zins "$@"
else
  echo "Gebaut; das Programm zins entsteht mit dem Hauptfenster." >&2
fi
