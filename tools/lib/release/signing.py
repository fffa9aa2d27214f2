"""Authenticode signing of the programs and the MSI, with a password that never leaves this
process but through a pipe."""

import getpass
import os
import subprocess

from release.common import Refused, child_environment, say


def sign_password():
    password = os.environ.get("ORVEL_SIGN_PASSWORD")
    if password is not None:
        return password
    try:
        with open("/dev/tty"):
            pass
    except OSError:
        raise Refused("--sign-pfx needs the certificate's password: set ORVEL_SIGN_PASSWORD "
                      "or run from a terminal") from None
    return getpass.getpass("Password of the signing certificate: ")


class Signer:
    """Authenticode signatures through osslsigncode. The password reaches it through a pipe
    (-readpass /dev/fd/N): never in its arguments, its environment or a file."""

    def __init__(self, pfx, password, timestamp_url, product):
        self.pfx, self.password, self.timestamp_url = pfx, password, timestamp_url
        self.product = product  # the signature's description
        self.untimestamped = 0

    def _sign_once(self, source, target, timestamp):
        if target.exists():
            target.unlink()
        reader, writer = os.pipe()
        try:
            os.write(writer, self.password.encode("utf-8"))
        finally:
            os.close(writer)
        command = ["osslsigncode", "sign", "-pkcs12", str(self.pfx), "-readpass", f"/dev/fd/{reader}",
                   "-h", "sha256", "-n", self.product, "-in", str(source), "-out", str(target)]
        if timestamp:
            command[2:2] = ["-ts", self.timestamp_url]
        try:
            result = subprocess.run(command, env=child_environment(), pass_fds=(reader,),
                                    stdin=subprocess.DEVNULL, capture_output=True, text=True)
        finally:
            os.close(reader)
        return result

    def sign(self, path):
        unsigned = path.with_name(path.name + ".unsigned")
        path.rename(unsigned)
        result = None
        if self.timestamp_url:
            result = self._sign_once(unsigned, path, True)
        if result is None or result.returncode != 0:
            result = self._sign_once(unsigned, path, False)
            if result.returncode == 0:
                self.untimestamped += 1
                if self.timestamp_url:
                    say(f"the timestamp server did not answer; {path.name} is signed without a timestamp")
        if result.returncode != 0:
            lines = [line for line in (result.stderr + result.stdout).splitlines() if line.strip()]
            reason = lines[0] if lines else f"exit code {result.returncode}"
            if self.password and self.password in reason:
                reason = "see osslsigncode"
            raise Refused(f"signing {path.name} failed: {reason}")
        unsigned.unlink()
