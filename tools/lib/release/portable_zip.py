"""The portable zip of the release folder, the same bytes from the same inputs."""

import time
import zipfile

from release.common import ROOT


def users_guide():
    """README.txt: the guide with a byte-order mark and CRLF, as Notepad expects."""
    text = (ROOT / "docs" / "users-guide.txt").read_text(encoding="utf-8")
    return b"\xef\xbb\xbf" + text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def write_zip(tree, target, epoch):
    """The portable zip of the folder tree: sorted entries, fixed times and attributes."""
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
