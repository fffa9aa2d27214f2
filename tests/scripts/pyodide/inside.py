"""On CPython 3.14: the script tests, then the scripts' answers to the documents of a file.

    python3.14 inside.py DOCUMENTS.json ANSWERS.json

DOCUMENTS.json maps each tool to a list of documents; ANSWERS.json gets the Python version and
each tool's answers in the same order. The exit code is 1 when a test failed."""

import glob
import json
import os
import sys
import unittest

TESTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# As the native suite runs them: the scripts of this tree, no bytecode written beside them.
os.environ["ORVEL_SCRIPTS"] = os.path.normpath(os.path.join(TESTS, "..", "..", "scripts"))
sys.dont_write_bytecode = True
sys.path.insert(0, TESTS)

import script_host  # noqa: E402


def tests_pass():
    names = sorted(os.path.basename(path)[:-3] for path in glob.glob(os.path.join(TESTS, "test_*.py")))
    suite = unittest.defaultTestLoader.loadTestsFromNames(names)
    return unittest.TextTestRunner(stream=sys.stdout, verbosity=2).run(suite).wasSuccessful()


def answers(documents):
    result = {"version": sys.version.split()[0]}
    for tool, texts in documents.items():
        calculate = script_host.load(script_host.path_of(tool))["calculate"]
        result[tool] = [calculate(text) for text in texts]
    return result


def main():
    documents_path, answers_path = sys.argv[1:]
    passed = tests_pass()
    with open(documents_path, encoding="ascii") as file:
        documents = json.load(file)
    with open(answers_path, "w", encoding="ascii") as file:
        json.dump(answers(documents), file)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
