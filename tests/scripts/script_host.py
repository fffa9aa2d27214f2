"""Loading a calculation script the way the program does, for the script tests."""

import os

SCRIPTS = os.environ.get("ORVEL_SCRIPTS") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"
)


def path_of(tool):
    return os.path.join(SCRIPTS, tool + ".py")


def source(path):
    with open(path, "rb") as file:
        return file.read()


def load(path):
    # As the host does: the UTF-8 text executed as the main module.
    namespace = {"__name__": "__main__"}
    exec(source(path).decode("utf-8"), namespace)
    return namespace
