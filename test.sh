#!/usr/bin/env bash
# Installs what is missing, builds Quillet with sanitizers and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DQUILLET_SANITIZE=ON -DQUILLET_TESTS=ON
cmake --build build-test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
export ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0
# Every test but those on a virtual X display runs once, so that a test that fails now and then
# shows at once. A test of window frames can lose a race with the window manager on a busy machine:
# those tests alone are run again when they fail, up to three times in all.
status=0
ctest --test-dir build-test --output-on-failure -j"$(nproc)" -E '_desktop$' || status=1
ctest --test-dir build-test --output-on-failure -j"$(nproc)" -R '_desktop$' --repeat until-pass:3 || status=1
exit "$status"
