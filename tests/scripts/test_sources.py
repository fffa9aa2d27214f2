"""The three scripts as files: plain UTF-8 with LF, only the module re, no warnings."""

import ast
import unittest
import warnings

import script_host

TOOLS = ("stock", "payments", "plan")


class Sources(unittest.TestCase):
    def test_text_and_imports(self):
        for tool in TOOLS:
            with self.subTest(tool=tool):
                raw = script_host.source(script_host.path_of(tool))
                self.assertFalse(raw.startswith(b"\xef\xbb\xbf"))
                self.assertNotIn(b"\r", raw)
                tree = ast.parse(raw.decode("utf-8"))
                imported = [a.name for node in ast.walk(tree) if isinstance(node, ast.Import) for a in node.names]
                self.assertEqual(imported, ["re"])
                self.assertFalse([node for node in ast.walk(tree) if isinstance(node, ast.ImportFrom)])

    def test_compiles_without_warnings(self):
        for tool in TOOLS:
            path = script_host.path_of(tool)
            with self.subTest(tool=tool), warnings.catch_warnings():
                warnings.simplefilter("error")
                compile(script_host.source(path).decode("utf-8"), path, "exec")


if __name__ == "__main__":
    unittest.main()
