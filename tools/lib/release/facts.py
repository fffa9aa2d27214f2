"""The release facts: what the build writes from the product record and the programs' own
texts (build/native/release-facts.tsv, by app/release_facts.cpp), read into one record."""

from dataclasses import dataclass

from release.common import ROOT, Refused, run

NATIVE = ROOT / "build" / "native"
FACTS_FILE = NATIVE / "release-facts.tsv"


@dataclass(frozen=True)
class Program:
    tool: str     # the tool key; its icon is resources/<tool>/icon.ico
    exe: str      # the program's file name
    russian: str  # the tool's titles, as the program shows them
    english: str


@dataclass(frozen=True)
class Facts:
    product: str
    version: str
    upgrade_code: str
    name_string: str  # the id of the string that names each program in three languages
    programs: tuple
    entry_points: tuple  # what the programs call in the runtime library

    @property
    def zip_name(self):
        return f"{self.product}-{self.version}-win64.zip"

    @property
    def msi_name(self):
        return f"{self.product}-{self.version}-win64.msi"


def parse_facts(text):
    """The record of a facts file's text; refuses one that lacks a fact."""
    single, programs, entry_points = {}, [], []
    for line in text.splitlines():
        name, *values = line.split("\t")
        if name == "program" and len(values) == 4:
            programs.append(Program(*values))
        elif name == "entry-point" and len(values) == 1:
            entry_points.append(values[0])
        elif name in ("product", "version", "upgrade-code", "name-string") and len(values) == 1:
            single[name] = values[0]
        else:
            raise Refused(f"{FACTS_FILE} has a line it should not have: {line!r}")
    missing = {"product", "version", "upgrade-code", "name-string"} - set(single)
    if missing or not programs or not entry_points:
        raise Refused(f"{FACTS_FILE} is incomplete")
    return Facts(single["product"], single["version"], single["upgrade-code"],
                 single["name-string"], tuple(programs), tuple(entry_points))


def read_facts():
    """Brings the facts file up to date with the sources (quietly) and reads it."""
    if not (NATIVE / "CMakeCache.txt").is_file():
        run(["cmake", "--preset", "native"], "configuring the native preset", cwd=ROOT)
    run(["cmake", "--build", "--preset", "native", "--target", "release_facts"],
        "writing the release facts", cwd=ROOT)
    return parse_facts(FACTS_FILE.read_text(encoding="utf-8"))
