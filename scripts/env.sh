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
# This Wine runs without a preloader, so a new Wine process claims the place
# of the shared user data (0x7ffe0000) only after its C library's heap
# exists, and the kernel starts that heap anywhere in the gigabyte above the
# loader (0x7d000000). One start in some 900 here found its heap there and ended
# before it had started: "failed to map the shared user data" on its
# standard error, error 1359 from its parent's CreateProcess. Without the
# kernel's address randomization the heap follows the loader, far below.
# Each script that starts Wine calls this first, before anything else, and
# runs again so; every process it starts, Wine's children too, inherits it.
#   ostrel_fixed_layout "$@"
# Where the kernel refuses the switch the script goes on as before, and
# says so.
ostrel_fixed_layout() {
  (( 16#$(cat /proc/self/personality) & 16#40000 )) && return
  setarch -R true 2>/dev/null && exec setarch -R "$BASH" "$0" "$@"
  echo "$(basename "$0"): the system refuses to turn address randomization off;" \
    "a Wine program may fail to start now and then (error 1359)" >&2
}
