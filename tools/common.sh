# Shared by the project's scripts. Sourcing it sets $root to the top of the checkout.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages [PACKAGE...]: installs those of tools/packages.txt, and of the arguments, that are missing.
install_packages() {
    local package missing=() sudo=()
    for package in $(sed 's/#.*//' "$root/tools/packages.txt") "$@"; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}" >/dev/null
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
