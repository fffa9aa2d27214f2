"""Makes a release of the three programs: a portable zip, a per-user MSI and SHA256SUMS.

Run through tools/package, which installs the Debian packages this needs first:

    tools/package --python-embed PATH/python-3.14.N-embed-amd64.zip [--out dist] [--sign-pfx FILE.pfx]

Everything is made in a private work folder; --out receives the finished files only at the end,
so a refused input or a failed step leaves --out as it was. Bad input gets one line on stderr
and exit code 1; bad usage exit code 2.
"""

import argparse
import getpass
import hashlib
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import zipfile
from pathlib import Path
from xml.sax.saxutils import quoteattr

ROOT = Path(__file__).resolve().parents[2]
PRODUCT = "Orvel-1"
VERSION = "1.0.0"
ZIP_NAME = f"{PRODUCT}-{VERSION}-win64.zip"
MSI_NAME = f"{PRODUCT}-{VERSION}-win64.msi"
# Fixed for the product's whole life: every version's installer replaces the one before.
UPGRADE_CODE = "{DA0E32F4-2BAF-4DF2-9F82-E24BB223B915}"
# tool key, program; the icon is resources/<tool>/icon.ico
PROGRAMS = [
    ("stock", "OrvelStockPy.exe"),
    ("payments", "OrvelPaymentsPy.exe"),
    ("plan", "OrvelPlanPy.exe"),
]
# What the programs call in the runtime library (the runtime host looks them up by name).
ENTRY_POINTS = [
    "Py_InitializeEx", "PyRun_SimpleString", "PyImport_AddModule", "PyObject_GetAttrString",
    "PyUnicode_FromStringAndSize", "PyObject_CallOneArg", "PyUnicode_AsUTF8AndSize", "Py_DecRef",
    "PyErr_Clear", "Py_FinalizeEx",
]
RUNTIME_FILES = ["python314.dll", "python314.zip", "python314._pth", "LICENSE.txt"]
# Libraries that Windows itself provides; any other library that python314.dll imports must be
# in the archive beside it.
SYSTEM_LIBRARIES = {
    "advapi32.dll", "bcrypt.dll", "cfgmgr32.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll",
    "dbghelp.dll", "dnsapi.dll", "gdi32.dll", "imm32.dll", "iphlpapi.dll", "kernel32.dll",
    "kernelbase.dll", "mpr.dll", "msvcrt.dll", "mswsock.dll", "ncrypt.dll", "netapi32.dll",
    "normaliz.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll", "pathcch.dll", "powrprof.dll",
    "psapi.dll", "rpcrt4.dll", "secur32.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll",
    "ucrtbase.dll", "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winhttp.dll",
    "wininet.dll", "winmm.dll", "wintrust.dll", "ws2_32.dll",
}
# At most this much unpacked: the embeddable distribution is some 25 MB.
MAX_UNPACKED = 512 * 1024 * 1024
# The Russian title is the shortcut's name; the database keeps its strings in this code page.
MSI_CODEPAGE = 1251
BUILD = ROOT / "build" / "windows"


class Refused(Exception):
    """Bad input or a failed step: one line for the user."""


def say(text):
    print(f"tools/package: {text}", file=sys.stderr, flush=True)


# --- The embeddable archive -------------------------------------------------------------------

def entry_parts(info):
    """The path parts of a safe archive entry; refuses names that could leave the work folder."""
    name = info.filename
    shown = re.sub(r"[\x00-\x1f\x7f]", lambda m: f"\\x{ord(m.group()):02x}", name)
    if name.startswith(("/", "\\")):
        raise Refused(f"the archive's entry {shown} has an absolute path")
    if re.match(r"^[A-Za-z]:", name):
        raise Refused(f"the archive's entry {shown} has a drive letter")
    parts = re.split(r"[\\/]", name.rstrip("/\\") if info.is_dir() else name)
    if ".." in parts:
        raise Refused(f"the archive's entry {shown} leads out of its folder (..)")
    if any(part in ("", ".") for part in parts) or re.search(r'[\x00-\x1f<>:"|?*]', name):
        raise Refused(f"the archive's entry {shown} has a name that Windows cannot hold")
    kind = stat.S_IFMT(info.external_attr >> 16)
    if info.create_system == 3 and kind not in (0, stat.S_IFREG, stat.S_IFDIR):
        raise Refused(f"the archive's entry {shown} is a link or a special file")
    if info.flag_bits & 0x1:
        raise Refused(f"the archive's entry {shown} is encrypted")
    return parts


def read_embeddable(path):
    """The archive's files as (parts, bytes), checked; raises Refused with the reason."""
    if not path.is_file():
        raise Refused(f"no such file: {path}")
    if not zipfile.is_zipfile(path):
        raise Refused(f"{path} is not a zip archive")
    try:
        with zipfile.ZipFile(path) as archive:
            infos = archive.infolist()
            files, seen, total = [], set(), 0
            for info in infos:
                parts = entry_parts(info)
                key = "/".join(parts).lower()
                if key in seen:
                    raise Refused(f"the archive holds {info.filename} twice")
                seen.add(key)
                if info.is_dir():
                    continue
                total += info.file_size
                if total > MAX_UNPACKED:
                    raise Refused(f"{path} unpacks to more than {MAX_UNPACKED >> 20} MiB")
                files.append((parts, info))
            top = {parts[0] for parts, _ in files if len(parts) == 1}
            for name in RUNTIME_FILES:
                if name not in top:
                    raise Refused(f"the archive lacks {name} at its top level "
                                  "(expected: the CPython 3.14 embeddable package for 64-bit Windows)")
            contents = [(parts, archive.read(info)) for parts, info in files]
    except (zipfile.BadZipFile, zipfile.LargeZipFile, OSError, EOFError) as error:
        raise Refused(f"{path} is damaged: {error}") from None
    library = next(data for parts, data in contents if parts == ["python314.dll"])
    check_runtime_library(library, top)
    return contents


def check_runtime_library(data, top):
    """python314.dll must be a 64-bit DLL of CPython 3.14 with the ten entry points."""
    image = PeImage(data)
    if image.machine != 0x8664 or image.magic != 0x20B:
        raise Refused(f"python314.dll is not a 64-bit (x86-64) library: machine "
                      f"0x{image.machine:x}, optional header 0x{image.magic:x}")
    if not image.is_dll:
        raise Refused("python314.dll is not a DLL")
    if image.export_name.lower() != "python314.dll":
        raise Refused(f"python314.dll is {image.export_name or 'an unnamed library'}, "
                      "not the runtime of CPython 3.14")
    for entry in ENTRY_POINTS:
        if entry not in image.exports:
            raise Refused(f"python314.dll lacks the entry point {entry}")
    present = {name.lower() for name in top}
    for library in image.imports:
        name = library.lower()
        if name in SYSTEM_LIBRARIES or name.startswith(("api-ms-win-", "ext-ms-")):
            continue
        if name not in present:
            raise Refused(f"the archive lacks {library}, which python314.dll needs beside it")


class PeImage:
    """The few facts of a Windows PE image that the check needs."""

    def __init__(self, data):
        self.data = data
        try:
            self._parse()
        except (struct.error, IndexError, UnicodeDecodeError):
            raise Refused("python314.dll is not a valid Windows library") from None

    def _u16(self, offset):
        return struct.unpack_from("<H", self.data, offset)[0]

    def _u32(self, offset):
        return struct.unpack_from("<I", self.data, offset)[0]

    def _parse(self):
        if self.data[:2] != b"MZ":
            raise struct.error("no MZ header")
        pe = self._u32(0x3C)
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise struct.error("no PE header")
        coff = pe + 4
        self.machine = self._u16(coff)
        sections = self._u16(coff + 2)
        optional_size = self._u16(coff + 16)
        self.is_dll = bool(self._u16(coff + 18) & 0x2000)
        optional = coff + 20
        self.magic = self._u16(optional)
        self.exports, self.imports, self.export_name = set(), [], ""
        if self.magic != 0x20B:
            return
        directories = self._u32(optional + 108)
        table = optional + optional_size
        self.sections = [struct.unpack_from("<IIII", self.data, table + 40 * i + 8)
                         for i in range(sections)]
        export_rva = self._u32(optional + 112) if directories > 0 else 0
        import_rva = self._u32(optional + 120) if directories > 1 else 0
        if export_rva:
            export = self._offset(export_rva)
            self.export_name = self._text(self._u32(export + 12))
            names = self._offset(self._u32(export + 32))
            for i in range(self._u32(export + 24)):
                self.exports.add(self._text(self._u32(names + 4 * i)))
        if import_rva:
            descriptor = self._offset(import_rva)
            while any(self.data[descriptor:descriptor + 20]):
                self.imports.append(self._text(self._u32(descriptor + 12)))
                descriptor += 20

    def _offset(self, rva):
        for size, address, raw_size, raw in self.sections:
            if address <= rva < address + max(size, raw_size):
                return raw + rva - address
        raise struct.error("address outside the sections")

    def _text(self, rva):
        start = self._offset(rva)
        end = self.data.index(b"\0", start)
        return self.data[start:end].decode("ascii")


# --- Building and signing ---------------------------------------------------------------------

def child_environment():
    """The environment of every child process: without the signing password."""
    environment = dict(os.environ)
    environment.pop("ORVEL_SIGN_PASSWORD", None)
    return environment


def run(command, what, cwd=None, log=None):
    result = subprocess.run(command, cwd=cwd, env=child_environment(), stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if log is not None:
        log.write(result.stdout)
    if result.returncode != 0:
        tail = "\n".join(result.stdout.strip().splitlines()[-15:])
        if tail:
            print(tail, file=sys.stderr)
        raise Refused(f"{what} failed (exit code {result.returncode})")
    return result.stdout


def build_programs(work):
    say("building the windows preset (Release)")
    with open(work / "build.log", "w") as log:
        run(["cmake", "--preset", "windows", "-DCMAKE_BUILD_TYPE=Release"], "configuring the windows preset",
            cwd=ROOT, log=log)
        run(["cmake", "--build", "--preset", "windows", "--target"] + [exe[:-4] for _, exe in PROGRAMS],
            "the windows build", cwd=ROOT, log=log)
    for _, exe in PROGRAMS:
        if not (BUILD / exe).is_file():
            raise Refused(f"the build made no {exe}")


def release_epoch():
    """The time stamped on every file of the release: the sources' commit time."""
    if os.environ.get("SOURCE_DATE_EPOCH", "").isdigit():
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%ct"],
                             capture_output=True, text=True, check=True).stdout.strip()
        return int(out)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return 1767225600  # 2026-01-01


def strip_program(source, target, epoch):
    """A release copy of a program: no symbols, and the link time set to the release's."""
    environment = child_environment()
    environment["SOURCE_DATE_EPOCH"] = str(epoch)
    result = subprocess.run(["x86_64-w64-mingw32-strip", "--strip-all", "-o", str(target), str(source)],
                            env=environment, capture_output=True, text=True)
    if result.returncode != 0:
        raise Refused(f"stripping {source.name} failed: {result.stderr.strip()}")


def sign_password():
    password = os.environ.get("ORVEL_SIGN_PASSWORD")
    if password is not None:
        return password
    try:
        with open("/dev/tty"):
            pass
    except OSError:
        raise Refused("--sign-pfx needs the certificate's password: set ORVEL_SIGN_PASSWORD "
                      "or run from a terminal") from None
    return getpass.getpass("Password of the signing certificate: ")


class Signer:
    """Authenticode signatures through osslsigncode. The password reaches it through a pipe
    (-readpass /dev/fd/N): never in its arguments, its environment or a file."""

    def __init__(self, pfx, password, timestamp_url):
        self.pfx, self.password, self.timestamp_url = pfx, password, timestamp_url
        self.untimestamped = 0

    def _sign_once(self, source, target, timestamp):
        if target.exists():
            target.unlink()
        reader, writer = os.pipe()
        try:
            os.write(writer, self.password.encode("utf-8"))
        finally:
            os.close(writer)
        command = ["osslsigncode", "sign", "-pkcs12", str(self.pfx), "-readpass", f"/dev/fd/{reader}",
                   "-h", "sha256", "-n", PRODUCT, "-in", str(source), "-out", str(target)]
        if timestamp:
            command[2:2] = ["-ts", self.timestamp_url]
        try:
            result = subprocess.run(command, env=child_environment(), pass_fds=(reader,),
                                    stdin=subprocess.DEVNULL, capture_output=True, text=True)
        finally:
            os.close(reader)
        return result

    def sign(self, path):
        unsigned = path.with_name(path.name + ".unsigned")
        path.rename(unsigned)
        result = None
        if self.timestamp_url:
            result = self._sign_once(unsigned, path, True)
        if result is None or result.returncode != 0:
            result = self._sign_once(unsigned, path, False)
            if result.returncode == 0:
                self.untimestamped += 1
                if self.timestamp_url:
                    say(f"the timestamp server did not answer; {path.name} is signed without a timestamp")
        if result.returncode != 0:
            lines = [line for line in (result.stderr + result.stdout).splitlines() if line.strip()]
            reason = lines[0] if lines else f"exit code {result.returncode}"
            if self.password and self.password in reason:
                reason = "see osslsigncode"
            raise Refused(f"signing {path.name} failed: {reason}")
        unsigned.unlink()


# --- The release files ------------------------------------------------------------------------

def tool_titles():
    """The Russian and English title of each tool, from the programs' own tool definitions."""
    source = (ROOT / "texts" / "tools.cpp").read_text(encoding="utf-8")
    titles = {}
    for tool, _ in PROGRAMS:
        pair = []
        for language in ("Russian", "English"):
            match = re.search(rf'//\s*{tool},\s*{language}\s*\n\s*\{{u"([^"]+)"', source)
            if not match:
                raise Refused(f"texts/tools.cpp has no {language} title of {tool}")
            pair.append(match.group(1))
        titles[tool] = tuple(pair)
    return titles


def users_guide():
    """README.txt: the guide with a byte-order mark and CRLF, as Notepad expects."""
    text = (ROOT / "docs" / "users-guide.txt").read_text(encoding="utf-8")
    return b"\xef\xbb\xbf" + text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def write_zip(tree, target, epoch):
    """The portable zip of the folder tree: sorted entries, fixed times and attributes."""
    import time
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # zip times start in 1980
    entries = sorted(path for path in tree.rglob("*"))
    with zipfile.ZipFile(target, "w") as archive:
        for name in [tree.name] + [f"{tree.name}/{p.relative_to(tree).as_posix()}" for p in entries]:
            path = tree.parent / name
            if path.is_dir():
                info = zipfile.ZipInfo(name + "/", stamp)
                info.external_attr = 0x10  # MS-DOS directory
                info.create_system = 0
                archive.writestr(info, b"")
            else:
                info = zipfile.ZipInfo(name, stamp)
                info.external_attr = 0x20  # MS-DOS archive bit
                info.create_system = 0
                info.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(info, path.read_bytes(), compresslevel=9)


def write_msi(tree, work, titles):
    """The per-user MSI of the folder tree, built with wixl, with Cyrillic shortcut names.

    wixl writes an empty name for a non-ASCII shortcut, ignores the database code page and
    cannot allow the same version to upgrade. So it is given ASCII names, and three tables are
    then imported into its database with msibuild: _ForceCodepage (1251, so the string pool
    holds the Russian names as Windows Installer will read them), Shortcut (the real names) and
    Upgrade (same-version upgrades)."""
    msi_dir = work / "msi"
    msi_dir.mkdir()
    for tool, _ in PROGRAMS:
        shutil.copyfile(ROOT / "resources" / tool / "icon.ico", msi_dir / f"{tool}.ico")

    # One component per file, keyed by the file; one per folder below the program folder, keyed
    # by a value of the user's registry, so that uninstall removes the folder too.
    ids = set()

    def identifier(prefix, relative):
        base = f"{prefix}_" + re.sub(r"[^A-Za-z0-9_]", "_", relative)[:60]
        name, number = base, 1
        while name.lower() in ids:
            number += 1
            name = f"{base}_{number}"
        ids.add(name.lower())
        return name

    components = []

    def directory(folder, indent):
        lines = []
        for path in sorted(folder.iterdir()):
            relative = path.relative_to(tree).as_posix()
            component = identifier("c", relative)
            components.append(component)
            if path.is_dir():
                lines += [
                    f'{indent}<Directory Id="{identifier("d", relative)}" Name={quoteattr(path.name)}>',
                    f'{indent}  <Component Id="{component}" Guid="*" Win64="yes">',
                    f'{indent}    <RegistryValue Root="HKCU" Key="Software\\{PRODUCT}\\Folders" '
                    f'Name={quoteattr(relative)} Type="integer" Value="1" KeyPath="yes"/>',
                    f'{indent}    <RemoveFolder Id="{identifier("r", relative)}" On="uninstall"/>',
                    f"{indent}  </Component>",
                ]
                lines += directory(path, indent + "  ")
                lines.append(f"{indent}</Directory>")
            else:
                lines += [
                    f'{indent}<Component Id="{component}" Guid="*" Win64="yes">',
                    f'{indent}  <File Id="{identifier("f", relative)}" Name={quoteattr(path.name)} '
                    f'Source={quoteattr(os.path.relpath(path, msi_dir))} KeyPath="yes"/>',
                    f"{indent}</Component>",
                ]
        return lines

    files = directory(tree, "            ")
    # ASCII names here (the tool keys); the Russian titles replace them below.
    shortcuts = [
        f'            <Shortcut Id="s_{tool}" Name="{tool}" Description={quoteattr(titles[tool][1])} '
        f'Target="[INSTALLDIR]{exe}" WorkingDirectory="INSTALLDIR" Icon="{tool}.ico"/>'
        for tool, exe in PROGRAMS]
    wxs = f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="{PRODUCT}" Language="1049" Codepage="{MSI_CODEPAGE}" Version="{VERSION}" Manufacturer="{PRODUCT}"
           UpgradeCode="{UPGRADE_CODE}">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perUser"
             SummaryCodepage="{MSI_CODEPAGE}" Description="{PRODUCT} {VERSION}" Manufacturer="{PRODUCT}"/>
    <MajorUpgrade DowngradeErrorMessage="A newer version of {PRODUCT} is already installed."/>
    <Media Id="1" Cabinet="orvel.cab" EmbedCab="yes" CompressionLevel="high"/>
{chr(10).join(f'    <Icon Id="{tool}.ico" SourceFile="{tool}.ico"/>' for tool, _ in PROGRAMS)}
    <Property Id="ARPPRODUCTICON" Value="stock.ico"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Property Id="ARPNOREPAIR" Value="1"/>
    <CustomAction Id="SetInstallLocation" Property="ARPINSTALLLOCATION" Value="[INSTALLDIR]"/>
    <InstallExecuteSequence>
      <Custom Action="SetInstallLocation" Sequence="1001"/>
    </InstallExecuteSequence>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="LocalAppDataFolder">
        <Directory Id="UserProgramsFolder" Name="Programs">
          <Directory Id="INSTALLDIR" Name="{PRODUCT}">
            <Component Id="c_installdir" Guid="*" Win64="yes">
              <RegistryValue Root="HKCU" Key="Software\\{PRODUCT}" Name="InstallFolder" Type="string"
                             Value="[INSTALLDIR]" KeyPath="yes"/>
              <RemoveFolder Id="r_installdir" On="uninstall"/>
            </Component>
{chr(10).join(files)}
          </Directory>
        </Directory>
      </Directory>
      <Directory Id="ProgramMenuFolder">
        <Directory Id="MenuFolder" Name="{PRODUCT}">
          <Component Id="c_shortcuts" Guid="*" Win64="yes">
{chr(10).join(shortcuts)}
            <RegistryValue Root="HKCU" Key="Software\\{PRODUCT}" Name="Shortcuts" Type="integer"
                           Value="1" KeyPath="yes"/>
            <RemoveFolder Id="r_menu" On="uninstall"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="Programs" Title="{PRODUCT}" Level="1">
      <ComponentRef Id="c_installdir"/>
      <ComponentRef Id="c_shortcuts"/>
{chr(10).join(f'      <ComponentRef Id="{c}"/>' for c in components)}
    </Feature>
  </Product>
</Wix>
"""
    (msi_dir / "orvel.wxs").write_text(wxs, encoding="utf-8")
    msi = work / MSI_NAME
    run(["wixl", "-a", "x64", "-o", str(msi), "orvel.wxs"], "wixl", cwd=msi_dir)

    def table(name):
        return run(["msiinfo", "export", str(msi), name], f"reading the {name} table").splitlines()

    def put(name, lines):
        (msi_dir / f"{name}.idt").write_text("\r\n".join(lines) + "\r\n", encoding="utf-8")
        run(["msibuild", str(msi), "-i", f"{name}.idt"], f"writing the {name} table", cwd=msi_dir)

    put("_ForceCodepage", ["", "", f"{MSI_CODEPAGE}\t_ForceCodepage"])
    rows = table("Shortcut")
    header = rows[0].split("\t")
    named = []
    for row in rows[3:]:
        cells = row.split("\t")
        tool = cells[header.index("Name")]
        cells[header.index("Name")] = titles[tool][0]
        named.append("\t".join(cells))
    put("Shortcut", rows[:3] + named)
    rows = table("Upgrade")
    header = rows[0].split("\t")
    upgraded = []
    for row in rows[3:]:
        cells = row.split("\t")
        if cells[header.index("ActionProperty")] == "WIX_UPGRADE_DETECTED":
            # msidbUpgradeAttributesVersionMaxInclusive: this version replaces itself too.
            cells[header.index("Attributes")] = str(int(cells[header.index("Attributes")]) | 0x200)
        upgraded.append("\t".join(cells))
    put("Upgrade", rows[:3] + upgraded)

    # Read back what the database now says.
    names = sorted(row.split("\t")[header_index(table("Shortcut"), "Name")] for row in table("Shortcut")[3:])
    if names != sorted(russian for russian, _ in titles.values()):
        raise Refused(f"the MSI's shortcut names came out as {names}")
    return msi


def header_index(rows, column):
    return rows[0].split("\t").index(column)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


# --- The command ------------------------------------------------------------------------------

def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        prog="tools/package", allow_abbrev=False,
        description="Makes the Windows release (zip, MSI, SHA256SUMS) from the sources and the "
                    "CPython 3.14 embeddable package. The signing password comes from "
                    "ORVEL_SIGN_PASSWORD or a prompt, never from the command line.")
    parser.add_argument("--python-embed", required=True, type=Path, metavar="PATH",
                        help="python-3.14.N-embed-amd64.zip")
    parser.add_argument("--out", default=ROOT / "dist", type=Path, metavar="DIR",
                        help="where the release files go (default: dist/)")
    parser.add_argument("--sign-pfx", type=Path, metavar="FILE.pfx",
                        help="sign the programs and the MSI with this certificate")
    parser.add_argument("--timestamp-url", metavar="URL",
                        default=os.environ.get("ORVEL_TIMESTAMP_URL") or None,
                        help="an RFC 3161 timestamp server for the signatures "
                             "(default: ORVEL_TIMESTAMP_URL; none: no timestamp)")
    return parser.parse_args(argv)


def make_release(args):
    out = args.out.resolve()
    if out.exists() and not out.is_dir():
        raise Refused(f"--out {out} is not a folder")
    if args.sign_pfx is not None and not args.sign_pfx.is_file():
        raise Refused(f"no such certificate file: {args.sign_pfx}")
    embeddable = read_embeddable(args.python_embed)
    titles = tool_titles()
    password = sign_password() if args.sign_pfx is not None else None

    work = Path(tempfile.mkdtemp(prefix="orvel-release-"))
    try:
        build_programs(work)
        epoch = release_epoch()
        tree = work / "zip" / PRODUCT
        (tree / "runtime").mkdir(parents=True)
        for parts, data in embeddable:
            target = tree.joinpath("runtime", *parts)
            if not target.resolve().is_relative_to((tree / "runtime").resolve()):
                raise Refused(f"the archive's entry {'/'.join(parts)} leaves its folder")
            target.parent.mkdir(parents=True, exist_ok=True)
            with open(target, "xb") as file:
                file.write(data)
        for _, exe in PROGRAMS:
            strip_program(BUILD / exe, tree / exe, epoch)
        (tree / "README.txt").write_bytes(users_guide())
        shutil.copyfile(ROOT / "LICENSE.txt", tree / "LICENSE.txt")
        shutil.copyfile(tree / "runtime" / "LICENSE.txt", tree / "LICENSE-Python.txt")

        signer = None
        if args.sign_pfx is not None:
            signer = Signer(args.sign_pfx.resolve(), password, args.timestamp_url)
            for _, exe in PROGRAMS:
                say(f"signing {exe}")
                signer.sign(tree / exe)

        say(f"writing {ZIP_NAME}")
        write_zip(tree, work / ZIP_NAME, epoch)
        say(f"writing {MSI_NAME}")
        msi = write_msi(tree, work, titles)
        if signer is not None:
            say(f"signing {MSI_NAME}")
            signer.sign(msi)
        names = [ZIP_NAME, MSI_NAME]
        (work / "SHA256SUMS").write_text("".join(f"{sha256(work / n)}  {n}\n" for n in names))

        # Each file is copied beside its place and then renamed into it, so --out never holds
        # half a file.
        out.mkdir(parents=True, exist_ok=True)
        for name in names + ["SHA256SUMS"]:
            partial = out / f".{name}.partial"
            try:
                shutil.copyfile(work / name, partial)
                os.replace(partial, out / name)
            except OSError as error:
                partial.unlink(missing_ok=True)
                raise Refused(f"cannot write {out / name}: {error.strerror}") from None
    finally:
        shutil.rmtree(work, ignore_errors=True)

    sizes = ", ".join(f"{n} {(out / n).stat().st_size / 1e6:.1f} MB" for n in names)
    if signer is None:
        state = "UNSIGNED (no --sign-pfx given)"
    elif signer.untimestamped == 0:
        state = "signed, with a timestamp"
    else:
        state = "signed, without a timestamp"
    print(f"tools/package: release {VERSION} in {out}: {sizes}; {state}")


def main(argv):
    args = parse_arguments(argv)
    try:
        make_release(args)
    except Refused as error:
        say(str(error))
        return 1
    except KeyboardInterrupt:
        say("interrupted; nothing written")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
