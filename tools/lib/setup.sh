# Shared set-up of the project's commands: packages, builds and the Wine prefix.
# Sourced by tools/test, tools/run and tools/screenshot.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WINE=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Debian packages the build, the tests and the Wine runs need.
PACKAGES=(cmake make g++ libgtest-dev libbenchmark-dev python3.11 libpython3.11 libpython3.11-dev
          g++-mingw-w64-x86-64-posix wine64 xvfb xauth imagemagick fonts-dejavu-core x11-utils)

log() { printf '[%s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }

install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -print -quit 2>/dev/null)" ]; then
        $sudo apt-get update -q >/dev/null
    fi
    if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null; then
        $sudo apt-get update -q >/dev/null
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
    fi
}

build_preset() {
    local preset=$1
    log "configuring and building: $preset"
    cmake --preset "$preset" >"$ROOT/build/$preset-configure.log" 2>&1 ||
        { cat "$ROOT/build/$preset-configure.log" >&2; return 1; }
    cmake --build --preset "$preset" -- --no-print-directory 2>&1 | grep -vE '^\[ *[0-9]+%\]|^Scanning|^Consolidate' || true
    [ "${PIPESTATUS[0]}" -eq 0 ]
}

# The Wine prefix of a build tree, created once; fonts set up so Cyrillic, Kazakh and ₸ show.
prepare_wine_prefix() {
    local build=$1
    export WINEPREFIX="$build/wineprefix"
    [ -f "$WINEPREFIX/.orvel-ready" ] && return 0
    log "creating the Wine prefix (once)"
    rm -rf "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    "$WINE" wineserver -w 2>/dev/null || /usr/lib/wine/wineserver -w 2>/dev/null || true
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
    cp /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$fonts/" 2>/dev/null || true
    cat >"$WINEPREFIX/orvel.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Segoe UI"="DejaVu Sans"
"Segoe UI Semibold"="DejaVu Sans"
"Tahoma"="DejaVu Sans"
"MS Shell Dlg"="DejaVu Sans"
"MS Shell Dlg 2"="DejaVu Sans"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
"Tahoma"=hex(7):44,00,65,00,6a,00,61,00,56,00,75,00,53,00,61,00,6e,00,73,00,2e,00,74,00,74,00,66,00,2c,00,44,00,65,00,6a,00,61,00,56,00,75,00,20,00,53,00,61,00,6e,00,73,00,00,00,00,00
"MS Shell Dlg"=hex(7):44,00,65,00,6a,00,61,00,56,00,75,00,53,00,61,00,6e,00,73,00,2e,00,74,00,74,00,66,00,2c,00,44,00,65,00,6a,00,61,00,56,00,75,00,20,00,53,00,61,00,6e,00,73,00,00,00,00,00
"Segoe UI"=hex(7):44,00,65,00,6a,00,61,00,56,00,75,00,53,00,61,00,6e,00,73,00,2e,00,74,00,74,00,66,00,2c,00,44,00,65,00,6a,00,61,00,56,00,75,00,20,00,53,00,61,00,6e,00,73,00,00,00,00,00

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="N"
REG
    "$WINE" regedit "$WINEPREFIX/orvel.reg" >/dev/null 2>&1
    /usr/lib/wine/wineserver -w 2>/dev/null || true
    touch "$WINEPREFIX/.orvel-ready"
}
