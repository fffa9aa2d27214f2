// Runs a Python program on CPython 3.14 compiled to WebAssembly, the Python of a release:
//   node run.mjs PYODIDE_FOLDER PROGRAM.py [ARGS...]
// PYODIDE_FOLDER is the installed npm package; everything it loads (the interpreter and the
// standard library) comes from that folder, never from the network. The project's folder is
// mounted at its own path, so a program in it sees the same paths as on the host, and reads and
// writes files only there. The exit code is the program's.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const [folder, program, ...args] = process.argv.slice(2);
if (!folder || !program) {
    console.error("usage: node run.mjs PYODIDE_FOLDER PROGRAM.py [ARGS...]");
    process.exit(2);
}
const { loadPyodide } = await import(pathToFileURL(path.join(path.resolve(folder), "pyodide.mjs")).href);
const python = await loadPyodide({ indexURL: path.resolve(folder) + "/" });

// Unbuffered, so the output keeps its order with the runner's own messages.
python.setStdout({ write: (bytes) => fs.writeSync(1, bytes) });
python.setStderr({ write: (bytes) => fs.writeSync(2, bytes) });

// The project's folder, at its own path.
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
python.FS.mkdirTree(root);
python.FS.mount(python.FS.filesystems.NODEFS, { root }, root);
if (process.cwd() === root || process.cwd().startsWith(root + "/")) python.FS.chdir(process.cwd());

python.globals.set("program_argv", [path.resolve(program), ...args]);
let code = 1;
try {
    code = python.runPython(`
import runpy, sys
sys.argv = list(program_argv)
del program_argv
try:
    runpy.run_path(sys.argv[0], run_name="__main__")
    code = 0
except SystemExit as end:
    code = end.code if isinstance(end.code, int) else (0 if end.code is None else 1)
code
`);
} catch (error) {
    console.error(error.message);
}
process.exit(code);
