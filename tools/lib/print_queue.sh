# A private print queue for the print tests: a CUPS server whose every file lives in one folder
# (configuration, spool, logs and its Unix socket; /etc/cups is not touched), with one queue,
# the default, whose backend turns each job's PostScript into a PDF file with Ghostscript.
# Sourced after setup.sh by tools/print-test.
#
#   start_print_queue DIR    starts the server and the queue; exports CUPS_SERVER, which Wine
#                            programs started afterwards print through
#   stop_print_queue DIR     stops the server that start_print_queue started
# Each job lands as DIR/jobs/job-N.pdf, its title in DIR/jobs/job-N.title.

ORVEL_CUPSD_PID=
PRINT_QUEUE=OrvelPdf

start_print_queue() {
    local dir=$1 folder
    rm -rf "$dir"
    mkdir -p "$dir"/{root,bin/backend,spool,tmp,cache,state,logs,jobs} || return 1
    # The server's programs are the system's, beside the backend of this queue.
    for folder in filter cgi-bin daemon monitor notifier driver; do
        [ -d "/usr/lib/cups/$folder" ] && ln -s "/usr/lib/cups/$folder" "$dir/bin/$folder"
    done
    chmod 1777 "$dir/tmp" "$dir/jobs"
    cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/root
ServerBin $dir/bin
DataDir /usr/share/cups
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/logs/access_log
ErrorLog $dir/logs/error_log
PageLog $dir/logs/page_log
SystemGroup root
Sandboxing Relaxed
CONF
    cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    # The backend: no arguments asks what it serves; otherwise job-id user title copies
    # options [file], the PostScript on standard input when no file is named. Mode 0700 runs
    # it as the server's user.
    cat >"$dir/bin/backend/orvelpdf" <<'BACKEND'
#!/bin/bash
if [ $# -eq 0 ]; then
    echo 'direct orvelpdf "Unknown" "PDF files"'
    exit 0
fi
out=${DEVICE_URI#orvelpdf:}
printf '%s\n' "$3" >"$out/job-$1.title"
gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="$out/job-$1.pdf.part" "${6:--}" &&
    mv "$out/job-$1.pdf.part" "$out/job-$1.pdf"
BACKEND
    chmod 0700 "$dir/bin/backend/orvelpdf"
    # A PostScript printer with A4 and Letter at 300 dpi.
    cat >"$dir/orvel.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ORVELPDF.PPD"
*Manufacturer: "Orvel"
*Product: "(PDF files)"
*ModelName: "Orvel PDF files"
*ShortNickName: "Orvel PDF files"
*NickName: "Orvel PDF files"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*DefaultResolution: 300dpi
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea Letter/Letter: "0 0 612 792"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
PPD
    /usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/logs/cupsd.out" 2>&1 &
    ORVEL_CUPSD_PID=$!
    export CUPS_SERVER="$dir/cups.sock"
    local i
    for i in $(seq 100); do
        [ -S "$dir/cups.sock" ] && lpstat -r >/dev/null 2>&1 && break
        kill -0 "$ORVEL_CUPSD_PID" 2>/dev/null || break
        sleep 0.1
    done
    lpstat -r >/dev/null 2>&1 || { log "the private CUPS server did not start"; cat "$dir/logs/"* >&2; return 1; }
    lpadmin -p "$PRINT_QUEUE" -E -v "orvelpdf:$dir/jobs" -P "$dir/orvel.ppd" &&
        lpadmin -d "$PRINT_QUEUE" || { log "the private print queue was not made"; return 1; }
}

stop_print_queue() {
    [ -n "$ORVEL_CUPSD_PID" ] || return 0
    kill "$ORVEL_CUPSD_PID" 2>/dev/null || true
    wait "$ORVEL_CUPSD_PID" 2>/dev/null || true
    ORVEL_CUPSD_PID=
    unset CUPS_SERVER
}

# Waits until the queue has no job left, at most the given seconds.
wait_for_print_queue() {
    local seconds=$1 i
    for i in $(seq $((seconds * 10))); do
        [ -z "$(lpstat -o "$PRINT_QUEUE" 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    return 1
}
