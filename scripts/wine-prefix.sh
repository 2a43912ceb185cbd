# Sourced by the scripts that run Windows programs: a Wine prefix of its own for every run (a Wine
# server left from another run, without a display, would break this one), removed on exit.
prefix="$(mktemp -d "${TMPDIR:-/tmp}/qel-wine.XXXXXX")"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
}
trap cleanup EXIT
