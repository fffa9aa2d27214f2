"""The check of the CPython embeddable archive: safe entries, the runtime's files, and a
python314.dll that the programs can use."""

import re
import stat
import zipfile

from release.common import Refused
from release.pe import PeImage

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


def read_embeddable(path, entry_points):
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
    check_runtime_library(library, top, entry_points)
    return contents


def check_runtime_library(data, top, entry_points):
    """python314.dll must be a 64-bit DLL of CPython 3.14 with the programs' entry points."""
    image = PeImage(data)
    if image.machine != 0x8664 or image.magic != 0x20B:
        raise Refused(f"python314.dll is not a 64-bit (x86-64) library: machine "
                      f"0x{image.machine:x}, optional header 0x{image.magic:x}")
    if not image.is_dll:
        raise Refused("python314.dll is not a DLL")
    if image.export_name.lower() != "python314.dll":
        raise Refused(f"python314.dll is {image.export_name or 'an unnamed library'}, "
                      "not the runtime of CPython 3.14")
    for entry in entry_points:
        if entry not in image.exports:
            raise Refused(f"python314.dll lacks the entry point {entry}")
    present = {name.lower() for name in top}
    for library in image.imports:
        name = library.lower()
        if name in SYSTEM_LIBRARIES or name.startswith(("api-ms-win-", "ext-ms-")):
            continue
        if name not in present:
            raise Refused(f"the archive lacks {library}, which python314.dll needs beside it")
