#!/usr/bin/python3.11
"""Each tool's script on its largest documents against the floor (bench/scripts_floor.py, the
leanest Python found for the same rules), and a fresh interpreter per calculation against the
embedded way, calculate called again in one loaded interpreter.

    bench/scripts_bench.py [--rounds N] [--scripts DIR]

Every figure is a median over rounds in which script, floor and a fresh process take turns;
each ratio is the median of the ratios within the rounds, so that the machine's noise falls on
both sides of it alike. Only the ratios are worth comparing between runs. --scripts points at another folder of the three scripts (an earlier version).
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import scripts_floor  # noqa: E402


def stock_products():
    # 500 products with every number at its largest and 48-character names: the longest rows.
    rows = ["365"]
    for n in range(500):
        name = "Тауар %03d " % n + "қ" * 38
        rows.append("\t".join((name, str(n * 1997 % 1000000), "9999", "365", str(99999 - 7 * n), "9999999")))
    return "\n".join(rows)


def invoices_and_payments():
    # 500 invoices and 500 payments: 480 distinct, the last 20 repeated, some to no invoice.
    rows = ["I\tINV%d\t%d" % (n, 100000 + n) for n in range(500)]
    rows += ["P\tP%d\tINV%d\t%d" % (n % 480, n % 480 + 30, 1000 + n % 480) for n in range(500)]
    return "\n".join(rows)


def chain():
    return "\n".join("T%d\tTask\t3\t%s" % (n, "T%d" % (n - 1) if n else "-") for n in range(100))


def fan():
    rows = ["T0\tStart\t1\t-"] + ["T%d\tTask\t%d\tT0" % (n, 1 + n % 9) for n in range(1, 99)]
    rows.append("T99\tFinish\t1\t" + ",".join("T%d" % n for n in range(1, 99)))
    return "\n".join(rows)


CASES = [
    ("stock", "500 products", stock_products),
    ("payments", "500 + 500", invoices_and_payments),
    ("plan", "100-task chain", chain),
    ("plan", "100-task fan", fan),
]

# As the program runs a script: its UTF-8 source executed as the main module, then calculate.
FRESH = (
    "import sys; ns = {'__name__': '__main__'}; exec(open(sys.argv[1], encoding='utf-8').read(), ns); "
    "sys.stdout.write(ns['calculate'](open(sys.argv[2], encoding='utf-8').read()))"
)


def load(path):
    namespace = {"__name__": "__main__"}
    with open(path, encoding="utf-8") as file:
        exec(file.read(), namespace)
    return namespace["calculate"]


def per_call(function, data, calls):
    start = time.perf_counter()
    for _ in range(calls):
        function(data)
    return (time.perf_counter() - start) / calls


def fresh(script, input_path):
    start = time.perf_counter()
    done = subprocess.run([sys.executable, "-c", FRESH, script, input_path], stdout=subprocess.PIPE, check=True)
    elapsed = time.perf_counter() - start
    if not done.stdout or done.stdout.startswith(b"!"):
        raise SystemExit("the fresh interpreter's answer is wrong")
    return elapsed


def measure(script, floor, data, rounds, paths):
    # Enough calls for about 5 ms a turn: short turns keep the two sides of a ratio close in
    # time, and each ratio is taken within its round before the median is taken.
    calls = max(1, int(0.005 / max(per_call(script, data, 3), 1e-6)))
    rows = []
    for round_ in range(rounds):
        turns = [("script", script), ("floor", floor)]
        times = {}
        for name, function in turns if round_ % 2 else reversed(turns):
            times[name] = per_call(function, data, calls)
        times["fresh"] = fresh(*paths)
        rows.append(times)
    median = statistics.median
    return {
        "script": median(row["script"] for row in rows),
        "floor": median(row["floor"] for row in rows),
        "fresh": median(row["fresh"] for row in rows),
        "ratio": median(row["script"] / row["floor"] for row in rows),
        "fresh ratio": median(row["fresh"] / row["script"] for row in rows),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--rounds", type=int, default=31)
    parser.add_argument("--scripts", default=os.path.join(HERE, "..", "scripts"))
    options = parser.parse_args()
    folder = os.path.abspath(options.scripts)
    print("scripts: %s\ninterpreter: %s (%s)" % (folder, sys.executable, sys.version.split()[0]))
    print("medians of %d alternating rounds; goals: script/floor <= 1.3, fresh/embedded >= 8\n" % options.rounds)
    print("%-9s %-15s %10s %10s %8s %10s %8s" % ("tool", "document", "script us", "floor us", "ratio",
                                                 "fresh ms", "fresh/emb"))
    with tempfile.TemporaryDirectory() as temporary:
        for tool, label, make in CASES:
            data = make()
            path = os.path.join(folder, tool + ".py")
            script = load(path)
            floor = getattr(scripts_floor, tool)
            answer = script(data)
            if answer.startswith("!") or floor(data) != answer:
                raise SystemExit("%s, %s: the script and the floor do not give the same answer" % (tool, label))
            input_path = os.path.join(temporary, "input.txt")
            with open(input_path, "w", encoding="utf-8", newline="") as file:
                file.write(data)
            result = measure(script, floor, data, options.rounds, (path, input_path))
            print("%-9s %-15s %10.0f %10.0f %8.2f %10.1f %8.1f" % (
                tool, label, result["script"] * 1e6, result["floor"] * 1e6, result["ratio"],
                result["fresh"] * 1e3, result["fresh ratio"]))


if __name__ == "__main__":
    main()
