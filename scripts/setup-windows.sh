#!/usr/bin/env bash
# Installs what the Windows cross-build and its Wine checks need, then builds static libpng and
# libjpeg-turbo for MinGW-w64 from Debian's own source packages (Debian ships no MinGW builds of
# them). The libraries land in a cache, by default build/windows-deps, and are built once.
# With --benchmark it also builds Google Benchmark for MinGW, the same way, into a cache of its own
# (scripts/bench-windows.sh asks for it). Highway needs no build: the cross-build copies the headers
# of Debian's libhwy-dev (cmake/VectorKernel.cmake).
#
#   QEL_WINDOWS_DEPS_DIR       where the libraries are built and installed (default build/windows-deps)
#   QEL_WINDOWS_BENCHMARK_DIR  where Google Benchmark is (default build/windows-benchmark-deps)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    # The cross compiler (POSIX threads, which the framework's std::thread needs), Windows zlib,
    # Wine to run the checks, and dpkg-dev for unpacking the source packages.
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 dpkg-dev
    # The SIMD layer of the audio path, header-only.
    libhwy-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo

if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

with_benchmark=false
[ "${1:-}" = "--benchmark" ] && with_benchmark=true

toolchain="$PWD/cmake/MinGW-w64-x86_64.cmake"
compiler_version="$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)"

# Prepares an empty cache DIR for building from source packages: a private apt configuration listing
# only the source indexes of the main suites (the newest security versions are not served as sources),
# so that the machine's own apt setup is untouched, and a log for the builds' chatter, shown only when
# a step fails.
prepare_cache() {
    deps_dir="$1"
    rm -rf "$deps_dir"
    mkdir -p "$deps_dir"
    apt_dir="$deps_dir/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
    cat > "$apt_dir/sources.list" <<'SOURCES'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
SOURCES
    apt_options=(
        -o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
        -o "APT::Sandbox::User=$(id -un)"
    )
    log="$deps_dir/build.log"
    logged apt-get "${apt_options[@]}" update
}

logged() {
    "$@" >> "$log" 2>&1 || { cat "$log" >&2; echo "Failed: $*" >&2; exit 1; }
}

# Builds and installs the unpacked source package NAME-* into prefix; leaves its directory in source_dir.
cross_build() {
    local name="$1"
    shift
    source_dir="$(find "$deps_dir" -maxdepth 1 -type d -name "$name-*" | head -n 1)"
    logged cmake -S "$source_dir" -B "$deps_dir/build-$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@"
    logged cmake --build "$deps_dir/build-$name" -j "${QEL_BUILD_JOBS:-4}"
    logged cmake --install "$deps_dir/build-$name"
}

# True when prefix already holds what the recipe builds; a cache built otherwise is built again.
already_built() {
    [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$1" ]
}

build_image_libraries() {
    prefix="$1/prefix"
    # Bump the recipe when the way the libraries are built changes, so that caches are rebuilt.
    local recipe="libpng+libjpeg-turbo static, recipe 3, gcc $compiler_version"
    already_built "$recipe" && return

    prepare_cache "$1"
    echo "Building libpng and libjpeg-turbo for MinGW into $deps_dir"
    (cd "$deps_dir" && logged apt-get "${apt_options[@]}" source libpng1.6 libjpeg-turbo)

    local zlib_options=(
        -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
        -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a
    )

    cross_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF "${zlib_options[@]}"

    # No SIMD: the module decodes no JPEG at all, and it spares the build an assembler.
    cross_build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
        -DWITH_SIMD=OFF -DWITH_JAVA=OFF

    # The framework's JPEG loader includes the library's internal header too, and includes the library
    # inside a namespace of its own, after the Windows headers. It needs the library's `boolean` declared
    # there as well, as the same unsigned char that Windows' rpcndr.h declares (which a repeated
    # typedef of one type allows), instead of being left out when rpcndr.h has been read.
    cp "$source_dir/jpegint.h" "$prefix/include/"
    sed -i '/^#ifndef __RPCNDR_H__/,/^#endif/c\typedef unsigned char boolean;' "$prefix/include/jconfig.h"
    grep -q '^typedef unsigned char boolean;' "$prefix/include/jconfig.h"

    echo "$recipe" > "$prefix/.complete"
    echo "Windows libraries ready in $prefix"
}

# Google Benchmark, static, for the benchmarks under Wine (Debian ships it for Linux only).
build_benchmark() {
    prefix="$1/prefix"
    local recipe="google-benchmark static, recipe 1, gcc $compiler_version"
    already_built "$recipe" && return

    prepare_cache "$1"
    echo "Building Google Benchmark for MinGW into $deps_dir"
    (cd "$deps_dir" && logged apt-get "${apt_options[@]}" source benchmark)
    # Its version as Debian's own build gives it (the sources come without the Git tags it reads).
    local version
    version="$(find "$deps_dir" -maxdepth 1 -type d -name 'benchmark-*' -printf '%f' | sed 's/^benchmark-//')"
    cross_build benchmark -DGIT_VERSION="$version" -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF \
        -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF \
        -DBENCHMARK_ENABLE_INSTALL=ON -DBENCHMARK_INSTALL_DOCS=OFF

    echo "$recipe" > "$prefix/.complete"
    echo "Google Benchmark for Windows ready in $prefix"
}

build_image_libraries "$(realpath -m "${QEL_WINDOWS_DEPS_DIR:-build/windows-deps}")"
if $with_benchmark; then
    build_benchmark "$(realpath -m "${QEL_WINDOWS_BENCHMARK_DIR:-build/windows-benchmark-deps}")"
fi
