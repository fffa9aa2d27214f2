"""The Linux side of the test stand-in for python314.dll: runs the embedding calls that the
stand-in forwards over loopback TCP on this real CPython.

One connection is one runtime, from Py_InitializeEx to Py_FinalizeEx, served by a process
of its own: every runtime starts with a fresh "__main__", and whatever a script does ends
with its connection. The listening server itself keeps no state and never needs a restart.

Usage: python_server.py [--port N] [--pid-file FILE]   (port: ORVEL_PYTHON_PORT or 47314)
"""

import argparse
import os
import socketserver
import struct
import sys
import traceback
import types

INITIALIZE, RUN, ADD_MODULE, GET_ATTRIBUTE, FROM_STRING, CALL, AS_UTF8, DEC_REF, CLEAR, FINALIZE = (
    range(1, 11)
)

DEFAULT_PORT = 47314


class Runtime:
    """What one embedded runtime holds: its objects by handle and its error indicator."""

    def __init__(self):
        self.objects = {}  # handle -> [object, references held by the program, borrowed]
        self.handles = {}  # id(object) -> handle
        self.next_handle = 1
        self.error = None
        self.main = types.ModuleType("__main__")
        sys.modules["__main__"] = self.main

    def hand_out(self, value, borrowed=False):
        handle = self.handles.get(id(value))
        if handle is None:
            handle = self.next_handle
            self.next_handle += 1
            self.objects[handle] = [value, 0, False]
            self.handles[id(value)] = handle
        entry = self.objects[handle]
        if borrowed:
            entry[2] = True  # kept until the runtime ends, as the owner keeps it
        else:
            entry[1] += 1
        return handle

    def get(self, handle):
        entry = self.objects.get(handle)
        if entry is None:
            raise SystemError("bad handle %d" % handle)
        return entry[0]

    def release(self, handle):
        """Drops one reference; 1 when the object is gone for the program."""
        entry = self.objects.get(handle)
        if entry is None:
            return 0
        entry[1] -= 1
        if entry[1] > 0 or entry[2]:
            return 0
        del self.objects[handle]
        del self.handles[id(entry[0])]
        return 1

    def failed(self, error):
        self.error = error
        return 0

    # Each operation answers a number and, for AS_UTF8, the bytes.

    def run(self, code):
        try:
            exec(compile(code, "<string>", "exec"), self.main.__dict__)
            return 0
        except BaseException:  # the runtime prints the traceback to its stderr: nowhere
            return -1

    def add_module(self, name):
        name = name.decode("utf-8")
        module = sys.modules.get(name)
        if module is None:
            module = sys.modules[name] = types.ModuleType(name)
        return self.hand_out(module, borrowed=True)

    def get_attribute(self, handle, name):
        try:
            return self.hand_out(getattr(self.get(handle), name.decode("utf-8")))
        except BaseException as error:
            return self.failed(error)

    def from_string(self, size, is_null, data):
        try:
            if size < 0:
                raise SystemError("Negative size passed to PyUnicode_FromStringAndSize")
            if is_null and size > 0:
                raise SystemError("NULL string with positive size")
            return self.hand_out(data.decode("utf-8"))
        except BaseException as error:
            return self.failed(error)

    def call(self, callable_handle, argument_handle):
        try:
            result = self.get(callable_handle)(self.get(argument_handle))
        except BaseException as error:
            return self.failed(error)
        if self.error is not None:
            # A call made while an error stands fails as CPython fails it.
            return self.failed(SystemError("returned a result with an exception set"))
        return self.hand_out(result)

    def as_utf8(self, handle):
        try:
            value = self.get(handle)
            if not isinstance(value, str):
                raise TypeError("bad argument type for built-in operation")
            return value.encode("utf-8")
        except BaseException as error:
            self.failed(error)
            return None


class Reader:
    def __init__(self, payload):
        self.payload = payload
        self.at = 0

    def byte(self):
        self.at += 1
        return self.payload[self.at - 1]

    def number(self):
        (value,) = struct.unpack_from("<q", self.payload, self.at)
        self.at += 8
        return value

    def text(self):
        (size,) = struct.unpack_from("<I", self.payload, self.at)
        self.at += 4 + size
        return self.payload[self.at - size : self.at]


class Connection(socketserver.BaseRequestHandler):
    def handle(self):
        # Nothing a script writes may reach the log, even through the descriptors.
        log = os.fdopen(os.dup(2), "w")
        null = os.open(os.devnull, os.O_RDWR)
        for fd in (0, 1, 2):
            os.dup2(null, fd)
        sys.stdin = open(os.devnull)
        sys.stdout = sys.stderr = open(os.devnull, "w")
        stream = self.request.makefile("rwb")
        runtime = None
        try:
            while True:
                header = stream.read(4)
                if len(header) < 4:
                    return
                (size,) = struct.unpack("<I", header)
                reader = Reader(stream.read(size))
                operation = reader.byte()
                rest = b""
                if operation == INITIALIZE:
                    runtime = Runtime()
                    value = 0
                elif runtime is None:
                    raise RuntimeError("operation %d before Py_InitializeEx" % operation)
                elif operation == RUN:
                    value = runtime.run(reader.text())
                elif operation == ADD_MODULE:
                    value = runtime.add_module(reader.text())
                elif operation == GET_ATTRIBUTE:
                    value = runtime.get_attribute(reader.number(), reader.text())
                elif operation == FROM_STRING:
                    size, is_null = reader.number(), reader.number()
                    data = reader.text() if size > 0 and not is_null else b""
                    value = runtime.from_string(size, is_null, data)
                elif operation == CALL:
                    value = runtime.call(reader.number(), reader.number())
                elif operation == AS_UTF8:
                    form = runtime.as_utf8(reader.number())
                    value, rest = (-1, b"") if form is None else (len(form), form)
                elif operation == DEC_REF:
                    value = runtime.release(reader.number())
                elif operation == CLEAR:
                    runtime.error = None
                    value = 0
                elif operation == FINALIZE:
                    value = 0
                else:
                    raise RuntimeError("unknown operation %d" % operation)
                reply = struct.pack("<q", value) + rest
                stream.write(struct.pack("<I", len(reply)) + reply)
                stream.flush()
                if operation == FINALIZE:
                    return
        except Exception:
            traceback.print_exc(file=log)
        finally:
            log.flush()


class Server(socketserver.ForkingMixIn, socketserver.TCPServer):
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    port = int(os.environ.get("ORVEL_PYTHON_PORT", DEFAULT_PORT))
    parser.add_argument("--port", type=int, default=port)
    parser.add_argument("--pid-file")
    arguments = parser.parse_args()
    with Server(("127.0.0.1", arguments.port), Connection) as server:
        if arguments.pid_file:
            # Written once listening: whoever waits for it can connect at once.
            with open(arguments.pid_file + ".new", "w") as file:
                file.write("%d\n" % os.getpid())
            os.replace(arguments.pid_file + ".new", arguments.pid_file)
        print("listening on 127.0.0.1:%d" % arguments.port, flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
