# Sourced by the scripts: one Wine prefix and quiet Wine for every run.
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-ostrel}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Message boxes must never wait for a person in an unattended run.
export OSTREL_UNATTENDED="${OSTREL_UNATTENDED:-1}"
ostrel_top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ostrel_build="$ostrel_top/build"
# Compiler cache outside the clone, so that a later clone on the same machine
# (and every worktree) reuses it: paths are taken relative to the clone.
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ostrel-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ostrel_top}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
