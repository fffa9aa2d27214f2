"""Checks of the resources that the Windows build embeds: the committed ones, and those the
build writes from the product record into ORVEL_GENERATED (build/native/generated)."""

import os
import re
import struct
import unittest
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "resources")
GENERATED = os.environ.get("ORVEL_GENERATED", os.path.join(ROOT, "build", "native", "generated"))
SIZES = [16, 24, 32, 48, 64, 128, 256]

TOOLS = {
    "stock": ("0", "Orvel-1 - Inventory and purchasing", "Inventory and purchasing", "OrvelStockPy.exe"),
    "payments": ("1", "Orvel-1 - Payment reconciliation", "Payment reconciliation", "OrvelPaymentsPy.exe"),
    "plan": ("2", "Orvel-1 - Project planner", "Project planner", "OrvelPlanPy.exe"),
}


def read(*parts, mode="r"):
    with open(os.path.join(RESOURCES, *parts), mode) as f:
        return f.read()


class IconTest(unittest.TestCase):
    def test_seven_rgba_png_images(self):
        for tool in TOOLS:
            with self.subTest(tool=tool):
                ico = read(tool, "icon.ico", mode="rb")
                reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
                self.assertEqual((reserved, kind, count), (0, 1, len(SIZES)))
                for i, size in enumerate(SIZES):
                    width, height, _, _, _, bits, length, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
                    self.assertEqual((width or 256, height or 256, bits), (size, size, 32))
                    png = ico[offset:offset + length]
                    self.assertEqual(png[:8], b"\x89PNG\r\n\x1a\n", f"{size} px entry is not PNG")
                    png_width, png_height, depth, colour = struct.unpack_from(">IIBB", png, 16)
                    self.assertEqual((png_width, png_height, depth, colour), (size, size, 8, 6))


class ManifestTest(unittest.TestCase):
    def test_manifest(self):
        ns = {
            "v1": "urn:schemas-microsoft-com:asm.v1",
            "v3": "urn:schemas-microsoft-com:asm.v3",
            "c": "urn:schemas-microsoft-com:compatibility.v1",
            "ws": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
        }
        # Windows refuses to start a program whose manifest does not parse.
        with open(os.path.join(GENERATED, "app.manifest"), "rb") as f:
            root = ET.fromstring(f.read())
        self.assertEqual(root.find("v1:assemblyIdentity", ns).attrib,
                         {"type": "win32", "name": "Orvel1.DesktopTools", "version": "1.0.0.0",
                          "processorArchitecture": "amd64"})
        controls = root.find("v1:dependency/v1:dependentAssembly/v1:assemblyIdentity", ns).attrib
        self.assertEqual((controls["name"], controls["version"], controls["publicKeyToken"], controls["language"]),
                         ("Microsoft.Windows.Common-Controls", "6.0.0.0", "6595b64144ccf1df", "*"))
        self.assertIn(controls["processorArchitecture"], ("amd64", "*"))
        level = root.find("v3:trustInfo/v3:security/v3:requestedPrivileges/v3:requestedExecutionLevel", ns)
        self.assertEqual(level.get("level"), "asInvoker")
        self.assertEqual([system.get("Id") for system in root.findall("c:compatibility/c:application/c:supportedOS", ns)],
                         ["{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"])
        self.assertEqual(root.find("v3:application/v3:windowsSettings/ws:dpiAware", ns).text, "true")
        self.assertIsNone(root.find(".//{*}dpiAwareness"), "per-monitor awareness would bypass uiDpi")


class ScriptTest(unittest.TestCase):
    def test_tool_texts_and_files(self):
        for tool, (digit, product, description, file_name) in TOOLS.items():
            with self.subTest(tool=tool):
                script = read(tool, tool + ".rc")
                self.assertIn(f'#include "{tool}/program.h"', script)
                defines = dict(re.findall(r'^#define (\w+) "(.*)"$', script, re.M))
                with open(os.path.join(GENERATED, tool, "program.h"), encoding="utf-8") as f:
                    defines.update(re.findall(r'^#define (\w+) "(.*)"$', f.read(), re.M))
                self.assertEqual(defines, {
                    "ORVEL_TOOL_DIGIT": digit,
                    "ORVEL_SCRIPT": f"../../scripts/{tool}.py",
                    "ORVEL_PRODUCT_NAME": product,
                    "ORVEL_DESCRIPTION": description,
                    "ORVEL_FILE_NAME": file_name,
                })
                # windres resolves file names from the tool's folder, also inside common.rc.
                folder = os.path.join(RESOURCES, tool)
                named = re.findall(r'^\S+ (?:RCDATA|ICON|RT_MANIFEST) "(.*)"$', read("common.rc"), re.M)
                self.assertEqual(named, ["icon.ico"])
                for name in [defines["ORVEL_SCRIPT"]] + named:
                    self.assertTrue(os.path.isfile(os.path.join(folder, name)), name)
                with open(os.path.join(GENERATED, "product.h"), encoding="utf-8") as f:
                    manifest = re.search(r'^#define ORVEL_MANIFEST "(.*)"$', f.read(), re.M).group(1)
                self.assertTrue(os.path.isfile(manifest), manifest)



class VersionTest(unittest.TestCase):
    def test_the_shipped_documents_name_the_product_records_version(self):
        # The licence and the users' guide go into the release as they are; they say the
        # version in their own words, so a version change must reach them too.
        with open(os.path.join(GENERATED, "product.h"), encoding="utf-8") as f:
            version = re.search(r'^#define ORVEL_VERSION "(.*)"$', f.read(), re.M).group(1)
        for name, line in (("LICENSE.txt", f"Version {version}"),
                           (os.path.join("docs", "users-guide.txt"), f"Orvel-1 {version}")):
            with self.subTest(name), open(os.path.join(ROOT, name), encoding="utf-8") as f:
                self.assertTrue(any(first.endswith(line) for first in f.read().splitlines()[:2]), name)

if __name__ == "__main__":
    unittest.main()
