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
configure "$folder" -DVV_SANITIZE="${SANITIZE:-}"
build "$folder"
ctest --test-dir "$root/$folder" --parallel "$(nproc)" --output-on-failure --no-tests=error -R "^${only:+${only%/}/}"
