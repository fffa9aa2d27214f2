"""What every part of tools/package shares: the refusal, the messages and child processes."""

import os
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]


class Refused(Exception):
    """Bad input or a failed step: one line for the user."""


def say(text):
    print(f"tools/package: {text}", file=sys.stderr, flush=True)


def child_environment():
    """The environment of every child process: without the signing password."""
    environment = dict(os.environ)
    environment.pop("ORVEL_SIGN_PASSWORD", None)
    return environment


def run(command, what, cwd=None, log=None):
    """The command's output; a failure shows its last lines and is refused as `what`."""
    result = subprocess.run(command, cwd=cwd, env=child_environment(), stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if log is not None:
        log.write(result.stdout)
    if result.returncode != 0:
        tail = "\n".join(result.stdout.strip().splitlines()[-15:])
        if tail:
            print(tail, file=sys.stderr)
        raise Refused(f"{what} failed (exit code {result.returncode})")
    return result.stdout
