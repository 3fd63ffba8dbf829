#!/usr/bin/env bash
# Runs all benchmarks, or the one of bench/NAME. Fails where a limit is missed.
#
#   ./bench.sh [NAME]
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"

names=("$@")
((${#names[@]})) || mapfile -t names < <(basename -a "$root"/bench/*/)

install_packages
configure build
build build "${names[@]/#/bench_}"

status=0
for name in "${names[@]}"; do
    printf '\n== %s\n' "$name"
    SCREEN=1920x1080x24 "$root/tools/private-desktop" "$root/build/bench/bench_$name" || status=1
done
exit $status
