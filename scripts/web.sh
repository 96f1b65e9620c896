#!/usr/bin/env bash
# Builds the browser edition into build/web/site/ (a static site: index.html, the program's .js and
# .wasm, the room's data), with its libraries built from Debian's source packages into
# build/web/deps/ once.
#   scripts/web.sh                 build the site
#   scripts/web.sh --serve [PORT]  build it, then serve it on 127.0.0.1 (default port 8023)
#   scripts/web.sh --test          build it, then play it in headless Chromium (web/test/); the
#                                  screenshots go to build/web/shots, the figures to
#                                  build/web/browser-figures.json
#   scripts/web.sh --werror        (with either) the game's own warnings are errors
# The build of the game says how many warnings it gave, as the other builds do.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib.sh
. web/deps.sh

usage() {
    echo "usage: scripts/web.sh [--serve [PORT] | --test] [--werror]" >&2
    exit 2
}
serve=""
test=""
werror=OFF
port=8023
while [ $# -gt 0 ]; do
    case "$1" in
        --serve)
            serve=yes
            if [ $# -ge 2 ] && [[ $2 =~ ^[0-9]+$ ]]; then
                port=$2
                shift
            fi
            ;;
        --test) test=yes ;;
        --werror) werror=ON ;;
        *) usage ;;
    esac
    shift
done

ensure_packages scripts/packages-web.txt
if ! command -v node >/dev/null; then
    ensure_packages scripts/packages-web-node.txt
fi
# emcc's own scripts need the JavaScript modules of Debian's node packages.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
web=$(realpath -m build/web)
build_web_deps "$web/deps"

# emscripten's version, and that of the clang it drives.
web_compiler="emscripten $(emcc -dumpversion) (clang $(em++ -v 2>&1 | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1))"
say "building the game for the web with $web_compiler (warnings as errors: $werror)"
# pkg-config finds the web build's libraries only, never the machine's own.
PKG_CONFIG_LIBDIR="$web/deps/prefix/lib/pkgconfig" PKG_CONFIG_PATH="" emcmake cmake -S . -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTAMARKU_TESTS=OFF -DTAMARKU_BENCH=OFF -DTAMARKU_WERROR="$werror" \
    -DCMAKE_PREFIX_PATH="$web/deps/prefix" -DCMAKE_FIND_ROOT_PATH="$web/deps/prefix" \
    -DUNICODE_LINE_BREAK=/usr/share/unicode/LineBreak.txt \
    -DUNICODE_EAST_ASIAN_WIDTH=/usr/share/unicode/EastAsianWidth.txt >"$web/game.log" 2>&1 || { tail -n 30 "$web/game.log" >&2; exit 1; }
build_counting_warnings build/web/game "$web_compiler" tamarku-web

say "assembling build/web/site"
room="$web/room"
site="$web/site"
rm -rf "$room" "$site.new"
mkdir -p "$room" "$site.new"
# The room as the desktop ships it, but for the fonts (cut down to what the game shows) and the
# list of sources the asset test reads.
cp -r Resources/. "$room/"
rm -rf "$room/fonts" "$room/asset-manifest.txt"
find "$room" -name '.gitignore' -delete
/usr/bin/python3 web/subset_fonts.py "$room/fonts" Resources/res Classes
python3 /usr/share/emscripten/tools/file_packager.py "$site.new/tamarku.data" --preload "$room@/Resources" \
    --js-output="$site.new/tamarku-data.js" >"$web/data.log" 2>&1 || { cat "$web/data.log" >&2; exit 1; }
cp "$web/game/tamarku.js" "$web/game/tamarku.wasm" "$site.new/"
cp web/page/index.html web/page/page.js web/page/page.css "$site.new/"
cp desktop/install/icons/com.tamarku.Tamarku.svg "$site.new/icon.svg"
cp desktop/install/icons/256x256.png "$site.new/icon-256.png"
rm -rf "$site"
mv "$site.new" "$site"
say "the site is in build/web/site ($(du -sh "$site" | cut -f1))"

if [ -n "$test" ]; then
    # puppeteer-core drives Debian's Chromium; it is installed into the build tree, never committed.
    mkdir -p "$web/npm"
    cp web/test/package.json web/test/package-lock.json "$web/npm/"
    if [ ! -d "$web/npm/node_modules/puppeteer-core" ] || ! cmp -s web/test/package-lock.json "$web/npm/.installed-lock"; then
        say "installing puppeteer-core into build/web/npm"
        (cd "$web/npm" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
        cp web/test/package-lock.json "$web/npm/.installed-lock"
    fi
    say "playing the site in headless Chromium"
    NODE_MODULES="$web/npm/node_modules" node web/test/browser-test.mjs "$site" \
        --shots "$web/shots" --figures "$web/browser-figures.json"
fi

if [ -n "$serve" ]; then
    say "serving build/web/site on http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec node web/serve.mjs "$site" "$port"
fi
