"""The scripts on CPython 3.14, the Python of a release, beside Debian's 3.11 that runs every other
test: all script tests pass on 3.14 too, and the scripts give the same answers, byte for byte, on
both, to a thousand random documents per tool of the kinds the same-answers test makes.

    python3.11 check.py PYODIDE_FOLDER

PYODIDE_FOLDER is the npm package pyodide (CPython 3.14 compiled to WebAssembly), run by Node.js
in one process for all of it. The exit code is 1 on a failed test or any other answer."""

import json
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
ROOT = os.path.dirname(os.path.dirname(TESTS))
sys.path.insert(0, TESTS)
import script_host  # noqa: E402
import test_same_answers  # noqa: E402

SHOWN = 5


def documents():
    # Other seeds than the same-answers test's, which runs on 3.14 with its own documents too.
    made = {}
    for tool, (document, _) in test_same_answers.CASES.items():
        rng = random.Random("on both Pythons: " + tool)
        made[tool] = [document(rng) for _ in range(test_same_answers.DOCUMENTS)]
    return made


def same(old, new):
    # A row with too many cells fails in the script with Python's own unpacking text, which 3.14
    # ends with the count it got. The program never shows it: its reader refuses a row with
    # another cell count before any script runs.
    if old == new:
        return True
    match = re.fullmatch(r"(!too many values to unpack \(expected \d+)\)", old)
    return match is not None and re.fullmatch(re.escape(match[1]) + r", got \d+\)", new) is not None


def main():
    folder = sys.argv[1]
    made = documents()
    os.makedirs(os.path.join(ROOT, "build"), exist_ok=True)
    with tempfile.TemporaryDirectory(dir=os.path.join(ROOT, "build")) as work:
        documents_path = os.path.join(work, "documents.json")
        answers_path = os.path.join(work, "answers.json")
        with open(documents_path, "w", encoding="ascii") as file:
            json.dump(made, file)
        run = subprocess.run(["node", os.path.join(HERE, "run.mjs"), folder, os.path.join(HERE, "inside.py"),
                              documents_path, answers_path], cwd=ROOT)
        if not os.path.exists(answers_path):
            print("CPython 3.14 gave no answers (exit code %d)" % run.returncode)
            return 1
        with open(answers_path, encoding="ascii") as file:
            answered = json.load(file)

    version = answered["version"]
    failed = run.returncode != 0
    if not version.startswith("3.14."):
        print("expected CPython 3.14, ran %s" % version)
        failed = True
    differences = []
    unpacking = 0
    for tool, texts in made.items():
        calculate = script_host.load(script_host.path_of(tool))["calculate"]
        for number, (text, new) in enumerate(zip(texts, answered[tool], strict=True)):
            old = calculate(text)
            unpacking += old != new and same(old, new)
            if not same(old, new):
                differences.append("%s document %d: %r\n  3.11: %r\n  %s: %r" %
                                   (tool, number, text[:200], old[:200], version, new[:200]))
    for difference in differences[:SHOWN]:
        print(difference)
    count = sum(len(texts) for texts in made.values())
    print("CPython %s beside %s: script tests %s; %d of %d answers the same (%d only in the unpacking text)" %
          (version, sys.version.split()[0], "failed" if run.returncode else "passed", count - len(differences), count,
           unpacking))
    return 1 if failed or differences else 0


if __name__ == "__main__":
    sys.exit(main())
