#!/usr/bin/env bash
# Installs what is missing, builds, and runs all tests or those of tests/FOLDER.
#
#   ./test.sh [FOLDER]
#   SANITIZE=address,undefined ./test.sh [FOLDER]
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"

folder=build${SANITIZE:+-${SANITIZE//,/-}}
only=${1:-}
only=${only#tests/}

install_packages
if ! own_network; then
    echo "The tests' desktops take turns, since this system gives them no network of their own" \
        "(${own_network_refusal:-unshare failed}). The tests take several times as long."
fi
configure "$folder" -DVV_SANITIZE="${SANITIZE:-}"
build "$folder"
ctest --test-dir "$root/$folder" --parallel "$(nproc)" --output-on-failure --no-tests=error -R "^${only:+${only%/}/}"
