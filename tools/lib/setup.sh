# Shared set-up of the project's commands: packages, builds, the Wine prefix and running the
# programs under Wine. Sourced by every script in tools/ that builds or runs the programs.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=-all
# No Mono or Gecko set-up; a crashing program ends at once instead of waiting in the debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

# The libraries that the programs, or the system's libraries for them, load by name after
# start; the window tests and the release tests plant a stand-in of each beside the programs.
# Exported: the window test that plants them reads the list from here.
export PLANTED_LIBRARIES=msimg32,ole32,combase,rpcrt4,comdlg32,winspool.drv,compstui,oleacc,oleaut32

# Debian packages the build, the tests and the Wine runs need.
PACKAGES=(cmake make g++ libgtest-dev libbenchmark-dev python3.11 libpython3.11 libpython3.11-dev
          g++-mingw-w64-x86-64-posix wine64 xvfb xauth imagemagick fonts-dejavu-core x11-utils
          fonts-wine locales clang-format)
# The private print queue of the print tests: a CUPS server whose jobs Ghostscript turns into
# PDF files, read back with poppler's tools.
PRINT_PACKAGES=(cups ghostscript poppler-utils)
# What tools/package and its tests need beside those.
RELEASE_PACKAGES=(wixl msitools osslsigncode openssl binutils-mingw-w64-x86-64)

log() { printf '[%s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }

# Installs what is missing of PACKAGES and of the names given.
install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}" "$@"; do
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

# CPython 3.14 compiled to WebAssembly (the npm package pyodide, run by Node.js), on which the
# calculation scripts' tests run as on a release's Python: installed into build/pyodide at the
# versions tests/scripts/pyodide/package-lock.json pins, and again only when that file changes.
# Node.js and npm come from Debian when the machine has none.
PYODIDE="$ROOT/build/pyodide/node_modules/pyodide"
install_pyodide() {
    local pins="$ROOT/tests/scripts/pyodide" folder="$ROOT/build/pyodide"
    if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
        install_missing_packages nodejs npm || return 1
    fi
    # The copy of the lock file beside the packages is written last, once they are complete.
    cmp -s "$pins/package-lock.json" "$folder/installed-lock.json" && return 0
    log "installing CPython 3.14 as WebAssembly (npm package pyodide) into build/pyodide"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp "$pins/package.json" "$pins/package-lock.json" "$folder/" &&
        (cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null) &&
        cp "$pins/package-lock.json" "$folder/installed-lock.json" ||
        { rm -rf "$folder"; return 1; }
}

# CI builds treat every warning as an error.
build_preset() {
    local preset=$1
    local werror=()
    [ -n "${CI:-}" ] && werror=(-DORVEL_WERROR=ON)
    log "configuring and building: $preset"
    cmake --preset "$preset" "${werror[@]}" >"$ROOT/build/$preset-configure.log" 2>&1 ||
        { cat "$ROOT/build/$preset-configure.log" >&2; return 1; }
    cmake --build --preset "$preset" -- --no-print-directory 2>&1 | grep -vE '^\[ *[0-9]+%\]|^Scanning|^Consolidate' || true
    [ "${PIPESTATUS[0]}" -eq 0 ]
}

# The wineserver of a prefix: -w waits (at most two minutes) until every program in it has
# ended, -k ends them. Either way, a prefix with no server running is no error.
wine_server() {
    local prefix=$1
    shift
    WINEPREFIX="$prefix" timeout 120 "$WINESERVER" "$@" 2>/dev/null || true
}

# The Wine prefix of a build tree, created once; fonts set up so Cyrillic, Kazakh and ₸ show.
prepare_wine_prefix() {
    local build=$1
    export WINEPREFIX="$build/wineprefix"
    [ -f "$WINEPREFIX/.orvel-ready" ] && return 0
    log "creating the Wine prefix (once)"
    rm -rf "$WINEPREFIX"
    "$WINE" wineboot -i >/dev/null 2>&1 || true
    wine_server "$WINEPREFIX" -w
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null || true
    cp /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$fonts/" 2>/dev/null || true
    # The font link's value: "DejaVuSans.ttf,DejaVu Sans" as a REG_MULTI_SZ in UTF-16.
    local dejavu_link='hex(7):44,00,65,00,6a,00,61,00,56,00,75,00,53,00,61,00,6e,00,73,00,2e,00,74,00,74,00,66,00,2c,00,44,00,65,00,6a,00,61,00,56,00,75,00,20,00,53,00,61,00,6e,00,73,00,00,00,00,00'
    cat >"$WINEPREFIX/orvel.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Segoe UI"="DejaVu Sans"
"Segoe UI Semibold"="DejaVu Sans"
"Tahoma"="DejaVu Sans"
"MS Shell Dlg"="DejaVu Sans"
"MS Shell Dlg 2"="DejaVu Sans"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]
"Tahoma"=$dejavu_link
"MS Shell Dlg"=$dejavu_link
"Segoe UI"=$dejavu_link

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="N"
REG
    "$WINE" regedit "$WINEPREFIX/orvel.reg" >/dev/null 2>&1
    wine_server "$WINEPREFIX" -w
    touch "$WINEPREFIX/.orvel-ready"
}

# --- Running the Windows programs on a display -------------------------------------------------

# The prefix's own fonts (Marlett draws the frame's caption buttons): copied again when a prefix
# made before fonts-wine was installed lacks them.
add_wine_fonts() {
    local fonts="$1/drive_c/windows/Fonts" font
    [ -d "$fonts" ] || return 0
    for font in /usr/share/wine/fonts/*.ttf; do
        [ -e "$font" ] && [ ! -e "$fonts/$(basename "$font")" ] && cp "$font" "$fonts/"
    done
    return 0
}

# A prefix for another DPI beside the build's own (a DPI change needs a prefix, or a restarted
# wineserver, of its own). Hard links keep it small; the registry is copied. Prints its path.
prepare_dpi_prefix() {
    local build=$1 dpi=$2
    local base="$build/wineprefix"
    if [ "$dpi" -eq 96 ]; then
        echo "$base"
        return 0
    fi
    local prefix="$build/wineprefix-$dpi"
    if [ ! -f "$prefix/.orvel-ready" ]; then
        log "creating the Wine prefix for $dpi DPI (once)"
        wine_server "$base" -w
        rm -rf "$prefix"
        mkdir -p "$prefix"
        cp -al "$base/drive_c" "$prefix/" &&
            cp -a "$base/dosdevices" "$base"/*.reg "$base/.update-timestamp" "$prefix/" || return 1
        printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' \
            "$dpi" >"$prefix/dpi.reg"
        WINEPREFIX="$prefix" "$WINE" regedit "$prefix/dpi.reg" >/dev/null 2>&1 || return 1
        wine_server "$prefix" -w
        touch "$prefix/.orvel-ready"
    fi
    echo "$prefix"
}

# Wine takes the user interface language from the C library's locale, so the locales of the
# three languages are compiled into the build tree (no system change) and named by LOCPATH.
prepare_locales() {
    local dir="$1/locales" locale
    mkdir -p "$dir"
    for locale in kk_KZ ru_RU en_US; do
        [ -f "$dir/$locale.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES" ] && continue
        localedef -i "$locale" -f UTF-8 "$dir/$locale.UTF-8" 2>/dev/null ||
            [ -f "$dir/$locale.UTF-8/LC_MESSAGES/SYS_LC_MESSAGES" ] ||
            { log "cannot compile the locale $locale.UTF-8"; return 1; }
    done
    export LOCPATH="$dir"
}

# The Linux locale of a language of the programs: Kazakh starts them in Kazakh, any other
# locale in Russian (English is chosen in the window).
locale_of() {
    case $1 in
        kk) echo kk_KZ.UTF-8 ;;
        ru) echo ru_RU.UTF-8 ;;
        *) echo en_US.UTF-8 ;;
    esac
}

# A private X server on a free display, so that pictures and pixel checks see only the
# programs. Sets DISPLAY; stop_private_display ends it.
ORVEL_XVFB_PID=
start_private_display() {
    local width=${1:-1920} height=${2:-1280}
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset \
        3>"$number_file" >/dev/null 2>&1 &
    ORVEL_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$number_file" ] && break
        kill -0 "$ORVEL_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$number_file" ]; then
        rm -f "$number_file"
        log "Xvfb did not start"
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
    log "Xvfb on display $DISPLAY (${width}x${height})"
}

stop_private_display() {
    [ -n "$ORVEL_XVFB_PID" ] || return 0
    kill "$ORVEL_XVFB_PID" 2>/dev/null || true
    wait "$ORVEL_XVFB_PID" 2>/dev/null || true
    ORVEL_XVFB_PID=
}

# The stand-in runtime's server for a build tree, on a free port unless ORVEL_PYTHON_PORT names
# one; a server already running for the tree keeps its port. Sets ORVEL_PYTHON_PORT and
# ORVEL_STANDIN_STARTED (1 when this call started it).
ORVEL_STANDIN_STARTED=0
start_standin() {
    local build=$1 pid
    ORVEL_STANDIN_STARTED=0
    pid=$(cat "$build/python-standin.pid" 2>/dev/null) || pid=
    if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q python_server.py; then
        ORVEL_PYTHON_PORT=$(tr '\0' '\n' <"/proc/$pid/cmdline" | sed -n '/^--port$/{n;p;q}')
        export ORVEL_PYTHON_PORT
        return 0
    fi
    if [ -z "${ORVEL_PYTHON_PORT:-}" ]; then
        ORVEL_PYTHON_PORT=$(/usr/bin/python3.11 -c \
            'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    fi
    export ORVEL_PYTHON_PORT
    "$ROOT/tools/python-standin" start "$build" >/dev/null || return 1
    ORVEL_STANDIN_STARTED=1
}

stop_standin() {
    [ "$ORVEL_STANDIN_STARTED" -eq 1 ] && "$ROOT/tools/python-standin" stop "$1" >/dev/null
    ORVEL_STANDIN_STARTED=0
    return 0
}

# Runs a Wine command in a prefix under a locale, whatever locale variables the caller has,
# for at most the given seconds.
wine_in() {
    local prefix=$1 locale=$2 seconds=$3
    shift 3
    timeout "$seconds" env -u LC_ALL -u LC_MESSAGES -u LC_CTYPE -u LANGUAGE \
        WINEPREFIX="$prefix" LANG="$locale" "$WINE" "$@"
}

# A Unix path as the programs see it under Wine (drive Z: is the root).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# One picture of a program's main window: TOOL LANG OUT.png in the given prefix, with the
# display, locales and stand-in server already set up.
take_screenshot() {
    local build=$1 prefix=$2 tool=$3 language=$4 out=$5 what=${6:-shot}
    local bitmap="${out%.png}.bmp"
    mkdir -p "$(dirname "$out")"
    (cd "$build" && wine_in "$prefix" "$(locale_of "$language")" 120 \
        ./orvel_gui_driver.exe "$what" "$tool" "$language" "$(windows_path "$bitmap")") || return 1
    convert "$bitmap" "$out" && rm -f "$bitmap"
}
