# Shared by the project's scripts. Sourcing it sets $root to the top of the checkout.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# own_network: sets $own_network to the command that runs a program in a loopback network of its own. Fails where this
# system does not let this user make one, with the reason in $own_network_refusal.
own_network() {
    own_network=(unshare --net)
    ((EUID == 0)) || own_network+=(--map-current-user --keep-caps)
    own_network_refusal=$("${own_network[@]}" true 2>&1)
}

# install_packages [PACKAGE...]: installs those of tools/packages.txt, and of the arguments, that are missing.
install_packages() {
    local package missing=() sudo=()
    for package in $(sed 's/#.*//' "$root/tools/packages.txt") "$@"; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Packages that VV4Skype needs and this system lacks: ${#missing[@]}."
    if ((EUID != 0)); then
        sudo=(sudo)
        if ! command -v sudo >/dev/null || ! sudo -v; then
            explain_install "${missing[@]}"
            return 1
        fi
    fi
    local apt=("${sudo[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
    "${apt[@]}" update -qq

    # A dry run that only lists what it would download says what the packages bring with them.
    local plan count download disk log
    plan=$("${apt[@]}" install --print-uris --no-install-recommends "${missing[@]}" 2>&1 || true)
    count=$(sed -n 's/.* \([0-9]*\) newly installed.*/\1/p' <<<"$plan")
    download=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' <<<"$plan")
    disk=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p' <<<"$plan")
    if [[ -z $count ]]; then
        printf '%s\n' "$plan" >&2
        return 1
    fi
    echo "With what they need, apt installs $count (${download:-?} to download, ${disk:-?} on disk)," \
        "which can take a few minutes."

    log=$(mktemp)
    if ! "${apt[@]}" install -y -qq --no-install-recommends -o APT::Status-Fd=1 "${missing[@]}" 2>&1 |
        apt_progress "$count" "$log"; then
        tail -n 20 "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

# explain_install PACKAGE...: tells a user who cannot become root how to install the packages.
explain_install() {
    local reason="sudo did not give it"
    command -v sudo >/dev/null || reason="this system has no sudo"
    {
        echo "Installing them needs root, and $reason. Install them as root (after \"su -\"), or with sudo where you"
        echo "have it, and then start $(printf %q "$0") again:"
        echo
        echo "    apt-get update"
        echo "    apt-get install --no-install-recommends \\"
        fold -s -w 100 <<<"$*" | sed 's/ *$/ \\/; $ s/ \\$//; s/^/        /'
    } >&2
}

# apt_progress TOTAL LOG: shows how far apt is, from its status lines: a line for each stage, which a terminal keeps
# up to date. The rest of what apt says goes to LOG.
apt_progress() {
    local line next stage= text= terminal=
    local -A unpacked=() installed=()
    [[ ! -t 1 ]] || terminal=yes
    while IFS= read -r line; do
        case $line in
            dlstatus:*)
                next=downloading
                [[ ! $line =~ :([0-9]+)[.0-9]*:[^:]*$ ]] || text=${BASH_REMATCH[1]}%
                ;;
            pmstatus:*)
                next="setting up"
                # A package counts once, and only where this run unpacked it: dpkg may set one up again.
                if [[ $line =~ ^pmstatus:([^:]*):[^:]*:Installing\  ]]; then
                    unpacked[${BASH_REMATCH[1]}]=yes
                elif [[ $line =~ ^pmstatus:([^:]*):[^:]*:Installed\  && -n ${unpacked[${BASH_REMATCH[1]}]:-} ]]; then
                    installed[${BASH_REMATCH[1]}]=yes
                fi
                text="${#installed[@]} of $1"
                ;;
            *)
                printf '%s\n' "$line" >>"$2"
                continue
                ;;
        esac
        if [[ $next != "$stage" ]]; then
            [[ -z $stage || -z $terminal ]] || echo
            stage=$next
            [[ -n $terminal ]] || echo "  $stage"
        fi
        [[ -z $terminal ]] || printf '\r  %s %s\e[K' "$stage" "$text"
    done
    [[ -z $stage || -z $terminal ]] || echo
}

# configure FOLDER [CMAKE-OPTION...]: sets a build folder up, the first time.
configure() {
    local folder=$root/$1
    shift
    [[ -f $folder/build.ninja || -f $folder/Makefile ]] || cmake -S "$root" -B "$folder" -G Ninja --log-level=WARNING "$@"
}

# build FOLDER [TARGET...]
build() {
    local folder=$root/$1
    shift
    cmake --build "$folder" --parallel "$(nproc)" --target "${@:-all}"
}
