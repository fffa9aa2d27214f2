"""Makes a release of the three programs: a portable zip, a per-user MSI and SHA256SUMS.

Run through tools/package, which installs the Debian packages this needs first:

    tools/package --python-embed PATH/python-3.14.N-embed-amd64.zip [--out dist] [--sign-pfx FILE.pfx]

Everything is made in a private work folder; --out receives the finished files only at the end,
so a refused input or a failed step leaves --out as it was. Bad input gets one line on stderr
and exit code 1; bad usage exit code 2. The steps are the modules of release/ beside this file.
"""

import argparse
import hashlib
import os
import shutil
import sys
import tempfile
from pathlib import Path

from release.archive import read_embeddable
from release.build import BUILD, build_programs, release_epoch, strip_program
from release.common import ROOT, Refused, say
from release.facts import read_facts
from release.msi import write_msi
from release.portable_zip import users_guide, write_zip
from release.signing import Signer, sign_password


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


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
    facts = read_facts()
    embeddable = read_embeddable(args.python_embed, facts.entry_points)
    password = sign_password() if args.sign_pfx is not None else None

    work = Path(tempfile.mkdtemp(prefix="orvel-release-"))
    try:
        build_programs(work, facts.programs)
        epoch = release_epoch()
        tree = work / "zip" / facts.product
        (tree / "runtime").mkdir(parents=True)
        for parts, data in embeddable:
            target = tree.joinpath("runtime", *parts)
            if not target.resolve().is_relative_to((tree / "runtime").resolve()):
                raise Refused(f"the archive's entry {'/'.join(parts)} leaves its folder")
            target.parent.mkdir(parents=True, exist_ok=True)
            with open(target, "xb") as file:
                file.write(data)
        for program in facts.programs:
            strip_program(BUILD / program.exe, tree / program.exe, epoch)
        (tree / "README.txt").write_bytes(users_guide())
        shutil.copyfile(ROOT / "LICENSE.txt", tree / "LICENSE.txt")
        shutil.copyfile(tree / "runtime" / "LICENSE.txt", tree / "LICENSE-Python.txt")

        signer = None
        if args.sign_pfx is not None:
            signer = Signer(args.sign_pfx.resolve(), password, args.timestamp_url, facts.product)
            for program in facts.programs:
                say(f"signing {program.exe}")
                signer.sign(tree / program.exe)

        say(f"writing {facts.zip_name}")
        write_zip(tree, work / facts.zip_name, epoch)
        say(f"writing {facts.msi_name}")
        msi = write_msi(tree, work, facts)
        if signer is not None:
            say(f"signing {facts.msi_name}")
            signer.sign(msi)
        names = [facts.zip_name, facts.msi_name]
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
    print(f"tools/package: release {facts.version} in {out}: {sizes}; {state}")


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
