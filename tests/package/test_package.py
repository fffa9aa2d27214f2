"""Tests of tools/package and of what it makes, the MSI and the zip, under Wine.

Run by tools/package-test, which sets ORVEL_BUILD (the windows build tree), WINEPREFIX (a
prefix for these tests only), DISPLAY and the stand-in runtime's server. The embeddable archive
is a test-only one: the stand-in python314.dll in the layout of the CPython 3.14 embeddable
distribution.
"""

import getpass
import io
import os
import re
import secrets
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest
import uuid
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "lib"))
from release.archive import check_runtime_library  # noqa: E402
from release.common import Refused  # noqa: E402
from release.facts import parse_facts, read_facts  # noqa: E402
from release.msi import wix_text  # noqa: E402
from release.portable_zip import write_zip  # noqa: E402

BUILD = Path(os.environ.get("ORVEL_BUILD", ROOT / "build" / "windows"))
PREFIX = Path(os.environ.get("WINEPREFIX", BUILD / "package-prefix" / "wineprefix"))
WINE = "/usr/lib/wine/wine64"
PACKAGE = ROOT / "tools" / "package"
# The facts tools/package makes the release from, brought up to date as it does.
FACTS = read_facts()
ZIP_NAME, MSI_NAME, VERSION = FACTS.zip_name, FACTS.msi_name, FACTS.version
UPGRADE_CODE = "{DA0E32F4-2BAF-4DF2-9F82-E24BB223B915}"
PROGRAMS = {"stock": "OrvelStockPy.exe", "payments": "OrvelPaymentsPy.exe", "plan": "OrvelPlanPy.exe"}
USER = getpass.getuser()
INSTALL_DIR = PREFIX / "drive_c" / "users" / USER / "AppData" / "Local" / "Programs" / "Orvel-1"
INSTALL_DIR_WINDOWS = f"C:\\users\\{USER}\\AppData\\Local\\Programs\\Orvel-1"
DOCUMENTS_WINDOWS = f"C:\\users\\{USER}\\Documents"
START_MENU = (PREFIX / "drive_c" / "users" / USER / "AppData" / "Roaming" / "Microsoft" / "Windows"
              / "Start Menu" / "Programs" / "Orvel-1")

WORK = Path(tempfile.mkdtemp(prefix="package-tests-", dir=BUILD))

# What a program may import. Windows' known DLLs, which it loads from the system folder
# whatever lies beside the program, and comctl32, whose version 6 comes from the side-by-side
# store because the manifest names it. Any other library would be looked for beside the
# program first, where a file of the same name could be planted.
KNOWN_SYSTEM_LIBRARIES = {
    "advapi32.dll", "comdlg32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
    "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "ws2_32.dll",
}
MANIFEST_LIBRARIES = {"comctl32.dll"}


def imported_libraries(path):
    """The libraries a PE image imports, at load time or delayed, as the linker's tools read them."""
    out = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", str(path)], capture_output=True,
                         text=True, check=True).stdout
    return {name.lower() for name in re.findall(r"^\s*DLL Name: (\S+)", out, re.M)}


def embeddable_files():
    """The files of the test-only embeddable archive, by name."""
    library = (BUILD / "standin" / "python314.dll").read_bytes()
    stdlib = io.BytesIO()
    with zipfile.ZipFile(stdlib, "w") as archive:
        archive.writestr("re/__init__.py", "")
    return {
        "python314.dll": library,
        "python314.zip": stdlib.getvalue(),
        "python314._pth": b"python314.zip\r\n.\r\n",
        "LICENSE.txt": b"Test licence of the stand-in runtime.\r\n",
        "python3.dll": b"MZ test-only forwarder placeholder",
    }


def patched(data, old, new):
    assert len(old) == len(new) and old in data, old
    return data.replace(old, new)


def write_archive(path, files, extra=()):
    """A zip of the files (name -> bytes) and extra ZipInfo entries (info, bytes)."""
    with zipfile.ZipFile(path, "w") as archive:
        for name, data in files.items():
            archive.writestr(name, data)
        for info, data in extra:
            archive.writestr(info, data)
    return path


def run_package(*arguments, env=None, cwd=ROOT):
    environment = dict(os.environ)
    environment.pop("ORVEL_SIGN_PASSWORD", None)
    environment.update(env or {})
    # A session of its own: no terminal to prompt on, also when the tests run from one.
    return subprocess.run([str(PACKAGE), *map(str, arguments)], cwd=cwd, env=environment,
                          stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          start_new_session=True)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def wine(*arguments, timeout=300, env=None):
    result = subprocess.run([WINE, *map(str, arguments)], stdin=subprocess.DEVNULL,
                            capture_output=True, timeout=timeout, env={**os.environ, **(env or {})})
    return result


def wait_for_wine():
    subprocess.run(["/usr/lib/wine/wineserver", "-w"], timeout=120)


def probe(*arguments, env=None):
    """The probe's lines, split at tabs."""
    result = wine(BUILD / "orvel_package_probe.exe", *arguments, env=env)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    return [line.split("\t") for line in result.stdout.decode("utf-8").splitlines() if line]


def product_code(msi):
    out = subprocess.run(["msiinfo", "export", str(msi), "Property"], capture_output=True,
                         text=True, check=True).stdout
    return re.search(r"^ProductCode\t(\{[0-9A-F-]+\})", out, re.M).group(1)


def squished(guid):
    """A GUID as Windows Installer writes it into registry key names."""
    hexes = guid.strip("{}").replace("-", "")
    parts = [hexes[0:8], hexes[8:12], hexes[12:16]] + [hexes[i:i + 2] for i in range(16, 32, 2)]
    return "".join(part[::-1] for part in parts).upper()


def newer_package(source, target):
    """A copy of the package that says it is version 1.0.1, with a product code of its own."""
    shutil.copyfile(source, target)
    code = "{" + str(uuid.uuid4()).upper() + "}"
    for property, value in (("ProductVersion", "1.0.1"), ("ProductCode", code)):
        subprocess.run(["msibuild", str(target), "-q",
                        f"UPDATE `Property` SET `Value`='{value}' WHERE `Property`='{property}'"],
                       check=True, capture_output=True)
    return code


def msiexec(*arguments):
    result = wine("msiexec", *arguments)
    wait_for_wine()
    return result.returncode


# The user's own choices for .tsv files before the product comes: a default program of theirs,
# Explorer's record of it, and another program offered to open them with.
USER_TSV_DEFAULT = "UserSheet.tsv"
OTHER_OFFER = "OtherEditor.tsv"
CLASSES = "HKCU\\Software\\Classes"
USER_CHOICE = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.tsv\\UserChoice"


def reg(*arguments):
    result = wine("reg", *arguments)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")


def classes_for_tsv(facts):
    """The .tsv key's default, Explorer's record of the user's choice, and the ProgIDs offered to
    open .tsv files with, each with its default, type name, program name, icon and command."""
    default = next(line[1] for line in facts if line[0] == "tsv")
    choice = next(line[1] for line in facts if line[0] == "userchoice")
    offered = {line[1]: line[2:] for line in facts if line[0] == "progid"}
    return default, choice, offered


class Release:
    """Two runs of tools/package on the same inputs, made once for the tests that read them."""
    made = False

    @classmethod
    def make(cls):
        if cls.made:
            return
        cls.files = embeddable_files()
        cls.archive = write_archive(WORK / "python-3.14.0-embed-amd64.zip", cls.files)
        cls.outputs, cls.results = [], []
        for run in (1, 2):
            out = WORK / f"release-{run}"
            result = run_package("--python-embed", cls.archive, "--out", out)
            assert result.returncode == 0, result.stdout + result.stderr
            cls.results.append(result)
            cls.outputs.append(out)
        cls.made = True


class BadInputTest(unittest.TestCase):
    """Every refused input: one line that names the fault, exit code 1, nothing in --out."""

    def test_each_bad_input_is_refused_alone_with_its_own_message(self):
        files = embeddable_files()
        library = files["python314.dll"]
        # PE32 header of a 32-bit library: machine i386 and the PE32 optional header.
        pe = int.from_bytes(library[0x3C:0x40], "little")
        i386 = bytearray(library)
        i386[pe + 4:pe + 6] = (0x14C).to_bytes(2, "little")
        i386[pe + 24:pe + 26] = (0x10B).to_bytes(2, "little")
        link = zipfile.ZipInfo("runtime-link.dll")
        link.create_system = 3
        link.external_attr = (stat.S_IFLNK | 0o777) << 16
        cases = [
            ("no such file", WORK / "missing.zip", "no such file"),
            ("not a zip", WORK / "not-a-zip.zip", "is not a zip archive"),
            ("a 32-bit DLL", {"python314.dll": bytes(i386)}, "not a 64-bit (x86-64) library"),
            ("a 3.13 DLL", {"python314.dll": patched(library, b"python314.dll\0", b"python313.dll\0")},
             "python314.dll is python313.dll, not the runtime of CPython 3.14"),
            ("a DLL missing one entry point",
             {"python314.dll": patched(library, b"PyErr_Clear\0", b"PyErr_Clean\0")},
             "lacks the entry point PyErr_Clear"),
            ("a DLL needing a library the archive lacks",
             {"python314.dll": patched(library, b"WS2_32.dll\0", b"WS9_32.dll\0")},
             "lacks WS9_32.dll, which python314.dll needs"),
            ("no python314.zip", {"python314.zip": None}, "lacks python314.zip at its top level"),
            ("python314.zip only below the top", {"python314.zip": None, "lib/python314.zip": b"PK"},
             "lacks python314.zip at its top level"),
            ("a .. entry", {"../evil.txt": b"x"}, "leads out of its folder"),
            ("a .. entry with backslashes", {"lib\\..\\..\\evil.txt": b"x"}, "leads out of its folder"),
            ("an absolute path", {"/tmp/evil.txt": b"x"}, "has an absolute path"),
            ("a drive letter", {"C:evil.txt": b"x"}, "has a drive letter"),
            ("a link", [(link, b"/etc/passwd")], "is a link"),
        ]
        (WORK / "not-a-zip.zip").write_text("just text\n")
        for what, change, message in cases:
            with self.subTest(what):
                if isinstance(change, Path):
                    archive = change
                else:
                    changed = dict(files)
                    extra = change if isinstance(change, list) else ()
                    for name, data in (change.items() if isinstance(change, dict) else ()):
                        if data is None:
                            del changed[name]
                        else:
                            changed[name] = data
                    archive = write_archive(WORK / f"bad-{len(what)}-{what[:6]}.zip", changed, extra)
                out = WORK / f"out-{what.replace(' ', '-')}"
                result = run_package("--python-embed", archive, "--out", out)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn(message, lines[0])
                self.assertFalse(out.exists(), f"{out} was written")
        self.assertFalse((Path("/tmp") / "evil.txt").exists())

    def test_a_password_is_never_taken_from_the_command_line(self):
        result = run_package("--python-embed", WORK / "missing.zip", "--password", "x",
                             "--out", WORK / "out-password")
        self.assertEqual(result.returncode, 2)
        self.assertIn("unrecognized arguments", result.stderr)
        self.assertFalse((WORK / "out-password").exists())


class ZipTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        Release.make()

    def test_the_same_inputs_give_the_same_zip_bytes(self):
        first, second = (out / ZIP_NAME for out in Release.outputs)
        self.assertEqual(first.read_bytes(), second.read_bytes())

    def test_the_zip_holds_the_documented_tree_with_the_runtime_unchanged(self):
        with zipfile.ZipFile(Release.outputs[0] / ZIP_NAME) as archive:
            infos = archive.infolist()
            names = [info.filename for info in infos]
            self.assertEqual(names, sorted(names))
            runtime = {f"Orvel-1/runtime/{name}" for name in Release.files}
            self.assertEqual(set(names), {"Orvel-1/", "Orvel-1/runtime/", "Orvel-1/README.txt",
                                          "Orvel-1/LICENSE.txt", "Orvel-1/LICENSE-Python.txt"}
                             | {f"Orvel-1/{exe}" for exe in PROGRAMS.values()} | runtime)
            for name, data in Release.files.items():
                self.assertEqual(archive.read(f"Orvel-1/runtime/{name}"), data, name)
            self.assertEqual(archive.read("Orvel-1/LICENSE-Python.txt"), Release.files["LICENSE.txt"])
            # Every time in the release is the sources' commit time, not the time of the build.
            epoch = int(os.environ.get("SOURCE_DATE_EPOCH") or subprocess.run(
                ["git", "-C", str(ROOT), "log", "-1", "--format=%ct"],
                capture_output=True, text=True, check=True).stdout)
            stamp = time.gmtime(epoch)[:6]
            stamp = stamp[:5] + (stamp[5] - stamp[5] % 2,)  # zip times count in 2 s steps
            self.assertEqual({(info.date_time, info.create_system) for info in infos}, {(stamp, 0)})
            guide = archive.read("Orvel-1/README.txt")
            self.assertTrue(guide.startswith(b"\xef\xbb\xbf"))
            text = guide[3:].decode("utf-8")
            self.assertNotIn("\n", text.replace("\r\n", ""))
            for heading in ("РУССКИЙ", "ҚАЗАҚША", "ENGLISH"):
                self.assertIn(heading, text)
            for exe in PROGRAMS.values():
                program = archive.read(f"Orvel-1/{exe}")
                pe = int.from_bytes(program[0x3C:0x40], "little")
                self.assertEqual(program[pe:pe + 4], b"PE\0\0")
                self.assertEqual(int.from_bytes(program[pe + 8:pe + 12], "little"), epoch, exe)
                self.assertNotIn(b"python_standin", program)

    def test_the_programs_import_only_system_libraries_and_the_manifests(self):
        unpacked = WORK / "imports"
        with zipfile.ZipFile(Release.outputs[0] / ZIP_NAME) as archive:
            for exe in PROGRAMS.values():
                archive.extract(f"Orvel-1/{exe}", unpacked)
        for exe in PROGRAMS.values():
            with self.subTest(exe):
                imports = imported_libraries(unpacked / "Orvel-1" / exe)
                self.assertIn("kernel32.dll", imports)  # the table was read
                self.assertEqual(imports - KNOWN_SYSTEM_LIBRARIES - MANIFEST_LIBRARIES, set())

    def test_sha256sums_name_both_files(self):
        out = Release.outputs[0]
        sums = subprocess.run(["sha256sum", "-c", "SHA256SUMS"], cwd=out, capture_output=True, text=True)
        self.assertEqual(sums.returncode, 0, sums.stdout + sums.stderr)
        self.assertEqual(sorted(line.split("  ")[1] for line in (out / "SHA256SUMS").read_text().splitlines()),
                         sorted([ZIP_NAME, MSI_NAME]))

    def test_the_last_line_says_the_release_is_unsigned(self):
        self.assertIn("UNSIGNED", Release.results[0].stdout.strip().splitlines()[-1])


class SigningTest(unittest.TestCase):
    """A self-signed certificate made here; the password must appear in no output, no argument
    and no environment of a child process. osslsigncode is reached through a logging stand-in
    first on PATH."""

    @classmethod
    def setUpClass(cls):
        Release.make()
        cls.dir = WORK / "signing"
        cls.dir.mkdir()
        cls.password = "pw-" + secrets.token_hex(12)
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3",
                        "-subj", "/CN=Orvel-1 test signing", "-addext", "extendedKeyUsage=codeSigning",
                        "-addext", "keyUsage=digitalSignature",
                        "-keyout", cls.dir / "key.pem", "-out", cls.dir / "cert.pem"],
                       check=True, capture_output=True)
        subprocess.run(["openssl", "pkcs12", "-export", "-inkey", cls.dir / "key.pem",
                        "-in", cls.dir / "cert.pem", "-out", cls.dir / "test.pfx", "-passout", "env:PFX_PASSWORD"],
                       check=True, capture_output=True, env={**os.environ, "PFX_PASSWORD": cls.password})
        shim = cls.dir / "bin" / "osslsigncode"
        shim.parent.mkdir()
        shim.write_text(f"""#!/bin/bash
{{ printf '%s\\0' "$@"; printf '\\n'; }} >>"{cls.dir}/arguments.log"
env >>"{cls.dir}/environment.log"
exec /usr/bin/osslsigncode "$@"
""")
        shim.chmod(0o755)
        cls.path = f"{shim.parent}:{os.environ['PATH']}"

    def sign(self, out, password, *more):
        return run_package("--python-embed", Release.archive, "--out", out, "--sign-pfx",
                           self.dir / "test.pfx", *more,
                           env={"ORVEL_SIGN_PASSWORD": password, "PATH": self.path})

    def verify(self, path):
        return subprocess.run(["/usr/bin/osslsigncode", "verify", "-CAfile", self.dir / "cert.pem",
                               "-in", path], capture_output=True, text=True)

    def test_programs_and_msi_are_signed_and_the_password_stays_hidden(self):
        out = self.dir / "out"
        for log in ("arguments.log", "environment.log"):
            (self.dir / log).unlink(missing_ok=True)
        # No timestamp server answers on the discard port: the signatures are made without one.
        result = self.sign(out, self.password, "--timestamp-url", "http://127.0.0.1:9/")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("signed, without a timestamp", result.stdout.strip().splitlines()[-1])
        self.assertIn("the timestamp server did not answer", result.stderr)
        unpacked = self.dir / "unpacked"
        with zipfile.ZipFile(out / ZIP_NAME) as archive:
            archive.extractall(unpacked)
        for path in [out / MSI_NAME] + [unpacked / "Orvel-1" / exe for exe in PROGRAMS.values()]:
            with self.subTest(path.name):
                verified = self.verify(path)
                self.assertEqual(verified.returncode, 0, verified.stdout + verified.stderr)
                self.assertIn("Signature verification: ok", verified.stdout)
        self.assertNotIn(self.password, result.stdout + result.stderr)
        arguments = (self.dir / "arguments.log").read_bytes()
        # Each of the three programs and the MSI: once with the timestamp, once without.
        self.assertEqual(arguments.count(b"\n"), 8)
        self.assertNotIn(self.password.encode(), arguments)
        self.assertNotIn(b"ORVEL_SIGN_PASSWORD", (self.dir / "environment.log").read_bytes())
        for path in out.iterdir():
            self.assertNotIn(self.password.encode(), path.read_bytes(), path.name)

    def test_an_unsigned_file_fails_the_check(self):
        verified = self.verify(Release.outputs[0] / MSI_NAME)
        self.assertNotEqual(verified.returncode, 0)

    def test_a_wrong_password_is_refused_and_nothing_is_written(self):
        out = self.dir / "out-wrong"
        result = self.sign(out, "not-the-password")
        self.assertEqual(result.returncode, 1)
        self.assertIn("signing OrvelStockPy.exe failed", result.stderr.strip().splitlines()[-1])
        self.assertFalse(out.exists())

    def test_without_a_password_or_terminal_signing_is_refused(self):
        out = self.dir / "out-none"
        result = run_package("--python-embed", Release.archive, "--out", out, "--sign-pfx",
                             self.dir / "test.pfx")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.strip().splitlines(),
                         ["tools/package: --sign-pfx needs the certificate's password: set "
                          "ORVEL_SIGN_PASSWORD or run from a terminal"])
        self.assertFalse(out.exists())


class PartsTest(unittest.TestCase):
    """The parts of tools/package on their own, where a fault is cheaper to show than through a
    whole release."""

    def test_a_facts_file_that_lacks_a_fact_or_has_a_stray_line_is_refused(self):
        good = ("product\tOrvel-1\nversion\t9.9.9\nupgrade-code\t{X}\nname-string\t240\n"
                "program\ts\ts.exe\tС\tS\nentry-point\tPy_A\n")
        self.assertEqual(parse_facts(good).msi_name, "Orvel-1-9.9.9-win64.msi")
        for what, text in [("no version", good.replace("version\t9.9.9\n", "")),
                           ("no program", good.replace("program\ts\ts.exe\tС\tS\n", "")),
                           ("no name string", good.replace("name-string\t240\n", "")),
                           ("no entry point", good.replace("entry-point\tPy_A\n", "")),
                           ("a program without its titles", good.replace("\tС\tS", "")),
                           ("a stray line", good + "titles\tx\n")]:
            with self.subTest(what), self.assertRaises(Refused):
                parse_facts(text)

    def test_the_runtime_check_asks_for_every_entry_point_of_the_facts(self):
        library = (BUILD / "standin" / "python314.dll").read_bytes()
        top = set(embeddable_files())
        check_runtime_library(library, top, FACTS.entry_points)
        with self.assertRaisesRegex(Refused, "lacks the entry point Py_NotThere"):
            check_runtime_library(library, top, FACTS.entry_points + ("Py_NotThere",))

    def test_the_wix_text_is_filled_in_and_starts_every_shortcut_in_documents(self):
        tree = WORK / "wix" / "Orvel-1"
        (tree / "runtime").mkdir(parents=True)
        (tree / "runtime" / "python314.dll").write_bytes(b"x")
        text = wix_text(tree, WORK / "wix", FACTS)
        self.assertNotIn("$", text)
        ns = {"w": "http://schemas.microsoft.com/wix/2006/wi"}
        root = ET.fromstring(text.encode("utf-8"))
        self.assertEqual(root.find("w:Product", ns).get("Version"), VERSION)
        shortcuts = root.findall(".//w:Shortcut", ns)
        self.assertEqual(len(shortcuts), len(PROGRAMS))
        self.assertEqual({s.get("WorkingDirectory") for s in shortcuts}, {"PersonalFolder"})
        self.assertIsNotNone(root.find(".//w:Directory[@Id='PersonalFolder']", ns))

    def test_the_zip_does_not_depend_on_the_files_own_times(self):
        zips = []
        for run, stamp in enumerate((1_000_000_000, 1_700_000_000)):
            tree = WORK / f"times-{run}" / "Orvel-1"
            (tree / "runtime").mkdir(parents=True)
            for path in (tree / "README.txt", tree / "runtime" / "python314.zip"):
                path.write_bytes(b"same")
                os.utime(path, (stamp, stamp))
            zips.append(WORK / f"times-{run}.zip")
            write_zip(tree, zips[-1], 1_767_225_600)
        self.assertEqual(zips[0].read_bytes(), zips[1].read_bytes())


class WineInstallTest(unittest.TestCase):
    """The MSI and the zip on a Windows system (Wine): install, run, reinstall, upgrade, remove."""

    @classmethod
    def setUpClass(cls):
        Release.make()
        cls.first, cls.second = (out / MSI_NAME for out in Release.outputs)
        cls.codes = [product_code(cls.first), product_code(cls.second)]
        assert cls.codes[0] != cls.codes[1]

    def check_installed(self, facts, code, version=VERSION):
        titles = {line[1]: (line[2], line[3]) for line in facts if line[0] == "title"}
        self.assertEqual(set(titles), set(PROGRAMS))
        shortcuts = {line[1]: line[2:] for line in facts if line[0] == "shortcut"}
        self.assertEqual(set(shortcuts), {f"{russian}.lnk" for russian, _ in titles.values()})
        for tool, (russian, english) in titles.items():
            target, description, icon, index, workdir = shortcuts[f"{russian}.lnk"]
            self.assertEqual(target.lower(), f"{INSTALL_DIR_WINDOWS}\\{PROGRAMS[tool]}".lower())
            self.assertEqual(description, english)
            # The first Open or Save offers the user's own folder, not the program folder.
            self.assertEqual(workdir.rstrip("\\").lower(), DOCUMENTS_WINDOWS.lower())
            icon_file = PREFIX / "drive_c" / icon[3:].replace("\\", "/")
            self.assertEqual(icon_file.read_bytes(), (ROOT / "resources" / tool / "icon.ico").read_bytes())
            self.assertEqual(index, "0")
        products = [line[1:] for line in facts if line[0] == "product"]
        self.assertEqual(len(products), 1, products)
        self.assertEqual(products[0][0], code)
        self.assertEqual(products[0][1].rstrip("\\").lower(), INSTALL_DIR_WINDOWS.lower())
        self.assertEqual(products[0][2:5], [version, "Orvel-1", "Orvel-1"])
        # The icon of the Apps & Features entry (ARPPRODUCTICON), kept by the installer.
        product_icon = PREFIX / "drive_c" / products[0][5][3:].replace("\\", "/")
        self.assertEqual(product_icon.read_bytes(), (ROOT / "resources" / "stock" / "icon.ico").read_bytes())
        entries = [line[1:] for line in facts if line[0] == "uninstall"]
        self.assertEqual(len(entries), 1, entries)
        hive, key, name, display_version, publisher, icon, uninstall = entries[0]
        self.assertEqual((key, name, display_version, publisher), (code, "Orvel-1", version, "Orvel-1"))
        self.assertIn(code, uninstall)

    def check_open_with(self, facts, progids, names):
        """Each program offered for .tsv files with its own ProgID, by the name in the system's
        language; the user's default and their other program as they were."""
        default, choice, offered = classes_for_tsv(facts)
        self.assertEqual((default, choice), (USER_TSV_DEFAULT, USER_TSV_DEFAULT))
        self.assertEqual(set(offered), set(progids) | {OTHER_OFFER})
        for progid, tool in progids.items():
            exe = f"{INSTALL_DIR_WINDOWS}\\{PROGRAMS[tool]}"
            english = next(p.english for p in FACTS.programs if p.tool == tool)
            self.assertEqual(offered[progid], [english, names[tool], names[tool], f"{exe},0",
                                               f'"{exe}" "%1"'], progid)

    def windows_reached(self, facts, folder):
        return {line[2]: line[3] for line in facts if line[0] == "window" and line[1] == folder
                and line[4] == "0"}

    def test_install_run_reinstall_upgrade_and_remove(self):
        marker = PREFIX / ".orvel-installing"
        marker.touch()
        unpacked = WORK / "unpacked"
        with zipfile.ZipFile(Release.outputs[0] / ZIP_NAME) as archive:
            archive.extractall(unpacked)
        unpacked_windows = windows_path(unpacked / "Orvel-1")

        # The user already keeps .tsv files for another program; the portable programs, run from
        # the zip, register nothing.
        reg("add", f"{CLASSES}\\.tsv", "/ve", "/d", USER_TSV_DEFAULT, "/f")
        reg("add", f"{CLASSES}\\.tsv\\OpenWithProgids", "/v", OTHER_OFFER, "/d", "", "/f")
        reg("add", USER_CHOICE, "/v", "ProgId", "/d", USER_TSV_DEFAULT, "/f")
        facts = probe("--programs", unpacked_windows, "--classes")
        self.assertEqual(set(self.windows_reached(facts, unpacked_windows)), set(PROGRAMS), facts)
        self.assertEqual(classes_for_tsv(facts), (USER_TSV_DEFAULT, USER_TSV_DEFAULT,
                                                  {OTHER_OFFER: ["-", "-", "-", "-", "-"]}))
        # The files opened through "Open with": a folder whose name has a space, as the shell
        # hands a path to the command.
        opened = WORK / "open with файлы"
        opened.mkdir()
        samples = {"stock": "2\nБумага А4\t10\t8\t4\t5\t2400\n",
                   "payments": "I\t101\t1000\nP\tP1\t101\t400\n",
                   "plan": "A\tНачало\t2\t-\n"}

        drive = PREFIX / "drive_c"
        before = set(drive.rglob("*"))
        self.assertEqual(msiexec("/i", windows_path(self.first), "/qn"), 0)
        self.assertEqual(sorted(p.name for p in INSTALL_DIR.iterdir()),
                         sorted(["LICENSE-Python.txt", "LICENSE.txt", "README.txt", "runtime"]
                                + list(PROGRAMS.values())))
        languages = {line[1]: {"ru": line[2], "en": line[3], "kk": line[4]} for line in probe()
                     if line[0] == "title"}
        progids = {f"Orvel1.{Path(exe).stem}.tsv": tool for tool, exe in PROGRAMS.items()}
        for progid, tool in progids.items():
            (opened / f"{progid}.tsv").write_text(samples[tool], encoding="utf-8")
        facts = probe("--programs", INSTALL_DIR_WINDOWS, "--programs", unpacked_windows,
                      "--shortcuts", windows_path(START_MENU), "--upgrade-code", UPGRADE_CODE,
                      "--msi", windows_path(self.first), "--open-with", windows_path(opened))
        print("\n".join("\t".join(line) for line in facts), file=sys.stderr)
        self.check_installed(facts, self.codes[0])
        self.check_open_with(facts, progids, {tool: names["en"] for tool, names in languages.items()})
        # Each program opens its file through the registered command, the file as its one
        # argument: the title names the file.
        started = {line[1]: line[2:] for line in facts if line[0] in ("opened", "notopened")}
        self.assertEqual(set(started), set(progids) | {OTHER_OFFER}, facts)
        for progid, tool in progids.items():
            title, code = started[progid]
            self.assertEqual(title, f"{languages[tool]['ru']}   ·   {progid}.tsv   —   Орвел-1 · Python")
            self.assertEqual(code, "0")
        # The names come in the language of Windows.
        for language, locale in (("ru", "ru_RU.UTF-8"), ("kk", "kk_KZ.UTF-8")):
            named = probe("--classes", env={"LANG": locale})
            self.check_open_with(named, progids,
                                 {tool: names[language] for tool, names in languages.items()})
        self.assertNotEqual(next(line[1] for line in facts if line[0] == "codepage"), "1251")
        titles = {line[1]: line[2] for line in facts if line[0] == "title"}
        for folder in (INSTALL_DIR_WINDOWS, unpacked_windows):
            reached = self.windows_reached(facts, folder)
            self.assertEqual(set(reached), set(PROGRAMS), f"main windows from {folder}: {facts}")
            for tool, title in reached.items():
                self.assertIn(titles[tool], title)
        # No library planted beside the installed programs is loaded (tests/gui's
        # library_search_test, which plants them and removes them again).
        planted = wine(BUILD / "orvel_gui_tests.exe", env={
            "ORVEL_PROGRAMS_FOLDER": INSTALL_DIR_WINDOWS,
            "ORVEL_PLANTED_LOG": windows_path(WORK / "planted-loads.txt"),
            "WINEDLLOVERRIDES": f"{os.environ['WINEDLLOVERRIDES']};{os.environ['PLANTED_LIBRARIES']}=n,b"})
        output = planted.stdout.decode("utf-8", "replace")
        self.assertEqual(planted.returncode, 0, output)
        self.assertIn("[       OK ] LibrarySearch.NoLibraryPlantedBesideTheProgramsIsLoaded", output)

        summary = next(line for line in facts if line[0] == "summary")
        self.assertTrue(int(summary[1]) & 8, "the package asks for elevated rights")
        self.assertTrue(summary[2].startswith("x64;"), summary)
        self.assertEqual(summary[3], "1251")

        # The same package again, and reinstalled whole, which puts back a lost program.
        self.assertEqual(msiexec("/i", windows_path(self.first), "/qn"), 0)
        (INSTALL_DIR / "OrvelPlanPy.exe").unlink()
        self.assertEqual(msiexec("/i", windows_path(self.first), "/qn", "REINSTALL=ALL",
                                 "REINSTALLMODE=amus"), 0)
        self.assertTrue((INSTALL_DIR / "OrvelPlanPy.exe").is_file())

        # Another build of the same version replaces the first.
        self.assertEqual(msiexec("/i", windows_path(self.second), "/qn"), 0)
        facts = probe("--shortcuts", windows_path(START_MENU), "--upgrade-code", UPGRADE_CODE)
        self.check_installed(facts, self.codes[1])

        # A later version replaces it, and then this version is refused: no downgrade.
        newer = WORK / "newer.msi"
        newer_code = newer_package(self.second, newer)
        self.assertEqual(msiexec("/i", windows_path(newer), "/qn"), 0)
        self.check_installed(probe("--shortcuts", windows_path(START_MENU), "--upgrade-code",
                                   UPGRADE_CODE), newer_code, "1.0.1")
        self.assertNotEqual(msiexec("/i", windows_path(self.second), "/qn"), 0)
        facts = probe("--shortcuts", windows_path(START_MENU), "--upgrade-code", UPGRADE_CODE)
        self.check_installed(facts, newer_code, "1.0.1")
        self.codes.append(newer_code)

        # Removal: every file, shortcut and registry value of the product goes, the user's own
        # documents stay, even one saved into the program folder.
        documents = PREFIX / "drive_c" / "users" / USER / "Documents"
        documents.mkdir(parents=True, exist_ok=True)
        mine = [documents / "склад.tsv", INSTALL_DIR / "мой-склад.tsv"]
        for path in mine:
            path.write_text("3\n")
        self.assertEqual(msiexec("/x", windows_path(newer), "/qn"), 0)
        for path in mine:
            self.assertTrue(path.is_file(), path)
        # The programs are no longer offered for .tsv files; the user's own choices stay.
        self.assertEqual(classes_for_tsv(probe("--classes")),
                         (USER_TSV_DEFAULT, USER_TSV_DEFAULT, {OTHER_OFFER: ["-", "-", "-", "-", "-"]}))
        left = set(drive.rglob("*")) - before - set(mine) - {INSTALL_DIR, documents}
        # The system's own folders may stay behind, empty: Windows Installer's caches, and the
        # user's programs folder that holds the install folder. On a machine that has used them
        # before they were there already.
        system_folders = {drive / "windows" / "Installer", INSTALL_DIR.parent,
                          drive / "users" / USER / "AppData" / "Roaming" / "Microsoft" / "Installer"}
        for folder in left & system_folders:
            self.assertEqual([p.name for p in folder.iterdir() if p != INSTALL_DIR], [], folder)
        self.assertEqual(sorted(map(str, left - system_folders)), [])
        self.assertEqual([p.name for p in INSTALL_DIR.iterdir()], ["мой-склад.tsv"])
        self.assertFalse(START_MENU.exists())
        registry = "".join((PREFIX / name).read_text(encoding="utf-8", errors="replace")
                           for name in ("user.reg", "system.reg"))
        for word in ["Orvel"] + [c.strip("{}") for c in self.codes] + [squished(c) for c in self.codes] \
                + [squished(UPGRADE_CODE)]:
            self.assertNotIn(word.lower(), registry.lower(), f"{word} is left in the registry")
        mine[1].unlink()
        INSTALL_DIR.rmdir()
        marker.unlink()


def tearDownModule():
    shutil.rmtree(WORK, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(verbosity=2)
