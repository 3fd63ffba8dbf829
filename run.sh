#!/usr/bin/env bash
# Installs what is missing, builds, and starts VV4Skype. Without a display it records a demo call instead.
set -euo pipefail
source "$(dirname "$0")/tools/common.sh"

install_packages
configure build
build build VV4Skype vv4skype-standin

if [[ -n ${DISPLAY:-} ]]; then
    exec "$root/build/bin/VV4Skype" "$@"
fi
exec "$root/tools/private-desktop" "$root/tools/demo-call" "$root/build/demo-call.webm"
