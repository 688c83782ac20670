# bookworm-backports on the mirror apt already uses. Sourced; needs sudo_cmd
# ("sudo", or empty as root).

# Adds the suite to apt's sources and reads its index, unless it is there.
add_backports() {
    grep -rqs bookworm-backports /etc/apt/sources.list /etc/apt/sources.list.d/ && return
    printf 'Types: deb\nURIs: %s\nSuites: bookworm-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$(debian_mirror)" | $sudo_cmd tee /etc/apt/sources.list.d/bookworm-backports.sources >/dev/null
    $sudo_cmd apt-get update -qq
}

# The Debian mirror apt uses, deb.debian.org when none is named.
debian_mirror() {
    mirror=$(sed -n 's/^URIs: *\([^ ]*debian\)\/*$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    echo "${mirror:-http://deb.debian.org/debian}"
}

# Downloads the named packages (name/suite) into the current folder, which
# apt's own user must be able to write. An index too old to name them is
# read again once.
download_packages() {
    apt-get download -qq "$@" 2>/dev/null || { $sudo_cmd apt-get update -qq && apt-get download -qq "$@"; }
}
