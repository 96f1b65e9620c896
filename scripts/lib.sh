# Shared helpers of the project's scripts. Source it; do not run it.

say() { printf '[tamarku] %s\n' "$*"; }

# ensure_packages LIST_FILE...: installs the Debian packages named in the files that are missing.
ensure_packages() {
    local wanted=() missing=() pkg file
    for file in "$@"; do
        while read -r pkg; do
            pkg=${pkg%%#*}
            pkg=${pkg//[[:space:]]/}
            [ -n "$pkg" ] && wanted+=("$pkg")
        done < "$file"
    done
    for pkg in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "all ${#wanted[@]} needed packages are installed"
        return 0
    fi
    say "installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs_count() {
    local n
    n=$(nproc 2>/dev/null || echo 2)
    echo "$n"
}

# Configures the build folder $1 for the game alone: no tests and no benchmarks, so that the play
# packages are enough.
configure_game() {
    cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMARKU_TESTS=OFF -DTAMARKU_BENCH=OFF >/dev/null
}

# Builds the game in the build folder $1 (its fonts are found on the system at run time).
build_game() {
    cmake --build "$1" -j "$(jobs_count)" --target tamarku
}

# The compilers the project builds with: g++ 12 (Debian's g++) and clang 14.
compiler_name() {
    case "$1" in
        clang) echo "clang 14" ;;
        *) echo "g++ $(g++ -dumpversion 2>/dev/null || echo '?')" ;;
    esac
}

# with_compiler gcc|clang COMMAND...: runs the command with CC and CXX naming that compiler.
with_compiler() {
    local which=$1
    shift
    case "$which" in
        clang) CC=clang-14 CXX=clang++-14 "$@" ;;
        *) CC=gcc CXX=g++ "$@" ;;
    esac
}

# build_counting_warnings DIR NAME [TARGET...]: builds everything in DIR (or the targets named),
# shows the compiler's output, and says how many warnings it gave (an existing build folder
# recompiles only what changed).
build_counting_warnings() {
    local dir=$1 name=$2 log status=0
    shift 2
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    log=$(mktemp)
    cmake --build "$dir" -j "$(jobs_count)" ${targets[@]+"${targets[@]}"} 2>&1 | tee "$log" || status=$?
    say "$name build in $dir: $(grep -c -E 'warning:|\[-Werror' "$log" || true) warnings"
    rm -f "$log"
    return "$status"
}
