"""The programs of a release: built from the sources, stripped, stamped with the sources' time."""

import os
import subprocess

from release.common import ROOT, Refused, child_environment, run, say

BUILD = ROOT / "build" / "windows"


def build_programs(work, programs):
    """The programs, built in Release into BUILD."""
    say("building the windows preset (Release)")
    with open(work / "build.log", "w") as log:
        run(["cmake", "--preset", "windows", "-DCMAKE_BUILD_TYPE=Release"], "configuring the windows preset",
            cwd=ROOT, log=log)
        run(["cmake", "--build", "--preset", "windows", "--target"] + [p.exe[:-4] for p in programs],
            "the windows build", cwd=ROOT, log=log)
    for program in programs:
        if not (BUILD / program.exe).is_file():
            raise Refused(f"the build made no {program.exe}")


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
