# shellcheck shell=bash disable=SC2034
# (the scripts that source this file read its variables)
# Sourced by the browser build's scripts after `root` is set to the repository: where the wasm
# libraries live, and what Debian's emscripten 3.1.6 needs to work with this machine's Node.js.

# KOR_WEB_DEPS puts the built libraries somewhere that outlives the working tree (a CI cache).
web_deps=${KOR_WEB_DEPS:-$root/build-web/deps}
web_prefix=$web_deps/prefix

# Optimised links run Debian's node-acorn, which lies under /usr/share/nodejs: only Debian's own
# Node.js looks there by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Debian ships emscripten's libc, libc++ and other system libraries prebuilt, in a frozen cache under
# /usr/share/emscripten/cache. An EM_CACHE of one's own starts empty and is built on first use; any
# non-empty EM_FROZEN_CACHE, "0" as well, would forbid that.
if [ -n "${EM_CACHE:-}" ]; then export EM_FROZEN_CACHE=; fi

# pkg-config and CMake see the wasm libraries only, never the machine's own.
export EM_PKG_CONFIG_PATH=$web_prefix/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$web_prefix/lib/pkgconfig
# emcmake's own emulator line adds --experimental-wasm-threads, which Node.js 20 refuses: every
# try_run (emscripten's check_type_size among them) would then fail and leave sizes empty.
web_cmake_args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$web_prefix"
  -DCMAKE_INSTALL_PREFIX="$web_prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)")
