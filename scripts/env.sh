# Sourced by the scripts: one Wine prefix and quiet Wine for every run.
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-ostrel}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Message boxes must never wait for a person in an unattended run.
export OSTREL_UNATTENDED="${OSTREL_UNATTENDED:-1}"
ostrel_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ostrel_build="$ostrel_top/build"
