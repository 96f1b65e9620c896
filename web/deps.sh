#!/usr/bin/env bash
# Builds the web edition's libraries with emscripten from Debian's source packages, once, into
# DEPS_DIR (default build/web/deps): SDL2, SDL2_mixer (MP3 through its own dr_mp3 decoder),
# FreeType, pugixml, HarfBuzz, zlib and libpng (the atlases' decoder), each installed under
# DEPS_DIR/prefix beside the header-only stb and CLI11 as Debian installs them. Sourced by
# scripts/web.sh.
set -euo pipefail

# The source packages (Debian 12's).
WEB_SOURCE_PACKAGES=(libsdl2 libsdl2-mixer freetype pugixml harfbuzz zlib libpng1.6)

# add_deb_src_entry: lets apt-get source fetch from the same Debian mirror the machine's apt uses.
add_deb_src_entry() {
    local entry=/etc/apt/sources.list.d/tamarku-deb-src.sources
    if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return 0; fi
    local mirror=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
    fi
    if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
        mirror=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^(https?|file|ftp):/) { print $i; exit } }' /etc/apt/sources.list)
    fi
    if [ -z "$mirror" ]; then
        echo "web: no Debian mirror found in apt's sources to fetch the source packages from" >&2
        return 1
    fi
    say "adding a deb-src entry for $mirror (bookworm, main) to fetch the source packages"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        "$mirror" | $sudo tee "$entry" >/dev/null
    $sudo apt-get update -qq
}

# fetch_sources SRC_DIR: unpacks each source package (with Debian's patches) into SRC_DIR/NAME.
fetch_sources() {
    local src=$1 pkg
    mkdir -p "$src/download"
    for pkg in "${WEB_SOURCE_PACKAGES[@]}"; do
        [ -f "$src/$pkg/.unpacked" ] && continue
        add_deb_src_entry
        say "fetching the Debian source package $pkg"
        (cd "$src/download" && apt-get source --download-only -qq "$pkg" >/dev/null)
        local dsc
        dsc=$(ls -t "$src/download/${pkg}_"*.dsc | head -n 1)
        rm -rf "$src/$pkg"
        dpkg-source --no-check -x "$dsc" "$src/$pkg" >/dev/null
        touch "$src/$pkg/.unpacked"
    done
}

# emcmake_build NAME SOURCE_DIR CMAKE_ARGS...: configures, builds and installs one library.
emcmake_build() {
    local name=$1 source=$2
    shift 2
    local build="$WEB_DEPS_DIR/build/$name"
    [ -f "$WEB_DEPS_DIR/prefix/.$name-installed" ] && return 0
    say "building $name for the web"
    rm -rf "$build"
    emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$WEB_DEPS_DIR/prefix" -DCMAKE_PREFIX_PATH="$WEB_DEPS_DIR/prefix" \
        -DCMAKE_FIND_ROOT_PATH="$WEB_DEPS_DIR/prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
        { tail -n 30 "$build.log" >&2; return 1; }
    cmake --build "$build" -j "$(jobs_count)" >>"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; return 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 30 "$build.log" >&2; return 1; }
    touch "$WEB_DEPS_DIR/prefix/.$name-installed"
}

# zlib_build SOURCE_DIR: zlib with its own configure script (its CMake build makes a shared and a
# static library of one name, which a static-only toolchain cannot tell apart).
zlib_build() {
    local source=$1
    local build="$WEB_DEPS_DIR/build/zlib"
    [ -f "$WEB_DEPS_DIR/prefix/.zlib-installed" ] && return 0
    say "building zlib for the web"
    rm -rf "$build"
    cp -r "$source" "$build"
    (cd "$build" && emconfigure ./configure --static --prefix="$WEB_DEPS_DIR/prefix" &&
        emmake make -j "$(jobs_count)" libz.a && emmake make install) >"$build.log" 2>&1 ||
        { tail -n 30 "$build.log" >&2; return 1; }
    touch "$WEB_DEPS_DIR/prefix/.zlib-installed"
}

# copy_header_libraries: the header-only libraries, from Debian's packages as they are installed.
copy_header_libraries() {
    local prefix="$WEB_DEPS_DIR/prefix"
    mkdir -p "$prefix/include" "$prefix/share/cmake"
    rm -rf "$prefix/include/stb" "$prefix/include/CLI" "$prefix/share/cmake/CLI11"
    cp -r /usr/include/stb /usr/include/CLI "$prefix/include/"
    cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
}

build_web_deps() {
    WEB_DEPS_DIR=$(realpath -m "${1:-build/web/deps}")
    export WEB_DEPS_DIR
    mkdir -p "$WEB_DEPS_DIR/prefix" "$WEB_DEPS_DIR/build"
    fetch_sources "$WEB_DEPS_DIR/src"
    local src="$WEB_DEPS_DIR/src"
    emcmake_build sdl2 "$src/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF
    emcmake_build sdl2-mixer "$src/libsdl2-mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2_DIR="$WEB_DEPS_DIR/prefix/lib/cmake/SDL2"
    zlib_build "$src/zlib"
    # On the zlib above: FreeType's own copy of zlib would clash with it at the link.
    emcmake_build freetype-on-zlib "$src/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
        -DZLIB_LIBRARY="$WEB_DEPS_DIR/prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$WEB_DEPS_DIR/prefix/include"
    emcmake_build pugixml "$src/pugixml" -DPUGIXML_BUILD_TESTS=OFF
    emcmake_build harfbuzz "$src/harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_GOBJECT=OFF \
        -DHB_HAVE_ICU=OFF -DHB_HAVE_CORETEXT=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF
    emcmake_build libpng "$src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
        -DZLIB_LIBRARY="$WEB_DEPS_DIR/prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$WEB_DEPS_DIR/prefix/include"
    copy_header_libraries
}
