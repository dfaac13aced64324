#!/usr/bin/env bash
# Installs what is missing, builds Quillet and starts it. Arguments go to the editor.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUILLET_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/bin/quillet "$@"
