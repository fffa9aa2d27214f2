"""The plan script, run the way the program runs it."""

import unittest
from functools import partial

import script_host

PATH = script_host.path_of("plan")
source = partial(script_host.source, PATH)
load = partial(script_host.load, PATH)

calculate = load()["calculate"]

HEADER = "ID\tTask\tFirst_day\tLast_day\tSlack_days"
SAMPLE = "A\tBrief\t2\t-\nB\tDesign\t4\tA\nC\tCopy\t3\tA\nD\tDevelopment\t5\tB\nE\tLaunch\t1\tC,D"
SAMPLE_ANSWER = "\n".join(
    [
        HEADER,
        "A\tBrief\t1\t2\t0",
        "B\tDesign\t3\t6\t0",
        "C\tCopy\t3\t5\t6",
        "D\tDevelopment\t7\t11\t0",
        "E\tLaunch\t12\t12\t0",
        "TOTAL\t12\t4\t5",
    ]
)


def tasks(*rows):
    # (ID, days, predecessors), all named "n"; or full 4-cell rows.
    return "\n".join("\t".join(row if len(row) == 4 else (row[0], "n", row[1], row[2])) for row in rows)


def chain(count, days="365"):
    return [("T0", days, "-")] + [("T%d" % n, days, "T%d" % (n - 1)) for n in range(1, count)]


class Schedule(unittest.TestCase):
    def test_sample(self):
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)

    def test_schedules(self):
        cases = [
            # independent tasks start on day 1; the shorter has slack
            (tasks(("A", "3", "-"), ("B", "5", "-")), ["A\tn\t1\t3\t2", "B\tn\t1\t5\t0"], "5\t1\t2"),
            # a diamond given successors first: the table order is kept, the schedule is not affected
            (
                tasks(("D", "1", "B,C"), ("B", "2", "A"), ("C", "4", "A"), ("A", "1", "-")),
                ["D\tn\t6\t6\t0", "B\tn\t2\t3\t2", "C\tn\t2\t5\t0", "A\tn\t1\t1\t0"],
                "6\t3\t4",
            ),
            # a side task that ends early has slack up to the project's end
            (
                tasks(("A", "2", "-"), ("B", "10", "A"), ("C", "1", "A")),
                ["A\tn\t1\t2\t0", "B\tn\t3\t12\t0", "C\tn\t3\t3\t9"],
                "12\t2\t3",
            ),
            (tasks(("T", "0365", "-")), ["T\tn\t1\t365\t0"], "365\t1\t1"),
            # names pass through unchanged
            (tasks(("b-1_", "Задача «Б»", "1", "-")), ["b-1_\tЗадача «Б»\t1\t1\t0"], "1\t1\t1"),
        ]
        for data, rows, totals in cases:
            with self.subTest(data=data):
                self.assertEqual(calculate(data), "\n".join([HEADER] + rows + ["TOTAL\t" + totals]))

    def test_long_chain(self):
        for rows in (chain(100), list(reversed(chain(100)))):
            answer = calculate(tasks(*rows)).split("\n")
            self.assertEqual(len(answer), 102)
            self.assertIn("T99\tn\t36136\t36500\t0", answer)
            self.assertIn("T0\tn\t1\t365\t0", answer)
            self.assertEqual(answer[-1], "TOTAL\t36500\t100\t100")

    def test_wide_fan(self):
        fan = [("R", "1", "-")] + [("F%d" % n, str(n), "R") for n in range(1, 100)]
        answer = calculate(tasks(*fan)).split("\n")
        self.assertEqual(answer[2], "F1\tn\t2\t2\t98")
        self.assertEqual(answer[100], "F99\tn\t2\t100\t0")
        self.assertEqual(answer[-1], "TOTAL\t100\t2\t100")
        joined = [("J", "1", ",".join("F%d" % n for n in range(1, 99)))] + fan[:99]
        answer = calculate(tasks(*joined)).split("\n")
        self.assertEqual(answer[1], "J\tn\t100\t100\t0")
        self.assertEqual(answer[2], "R\tn\t1\t1\t0")
        self.assertEqual(answer[-1], "TOTAL\t100\t3\t100")


class Rejections(unittest.TestCase):
    def test_messages(self):
        cases = [
            (tasks(*chain(101, "1")), "Expected 1-100 tasks"),
            # the task's own cells
            (tasks(("", "1", "-")), "Invalid ID: "),
            (tasks(("-", "1", "-")), "Invalid ID: -"),
            (tasks(("A" * 17, "1", "-")), "Invalid ID: " + "A" * 17),
            (tasks(("A", "1", "-"), ("A", "2", "-")), "Duplicate task: A"),
            (tasks(("A", "", "1", "-")), "Invalid name"),
            (tasks(("A", "x\x01", "1", "-")), "Invalid name"),
            (tasks(("A", "a" * 193, "1", "-")), "Invalid name"),
            (tasks(("A", "0", "-")), "Invalid number: 0"),
            (tasks(("A", "366", "-")), "Invalid number: 366"),
            (tasks(("A", "1.5", "-")), "Invalid number: 1.5"),
            (tasks(("A", "", "-")), "Invalid number: "),
            # predecessor lists
            (tasks(("A", "1", "")), "Invalid ID: "),
            (tasks(("A", "1", "-"), ("B", "1", "A,")), "Invalid ID: "),
            (tasks(("A", "1", "-"), ("B", "1", ",A")), "Invalid ID: "),
            (tasks(("A", "1", "-"), ("B", "1", "-,A")), "Invalid ID: -"),
            (tasks(("A", "1", "-"), ("B", "1", "A, C")), "Invalid ID:  C"),
            (tasks(("A", "1", "-"), ("B", "1", "A;C")), "Invalid ID: A;C"),
            (tasks(("A", "1", "-"), ("B", "1", "A,A")), "Repeated predecessor: B: A"),
            (tasks(("A", "1", "-"), ("C", "1", "-"), ("B", "1", "A,C,A")), "Repeated predecessor: B: A"),
            (tasks(("A", "1", "A,A")), "Repeated predecessor: A: A"),
            # predecessors that name no task, the first in row order
            (tasks(("A", "1", "Z1"), ("B", "1", "Z0")), "Unknown predecessor: A: Z1"),
            (tasks(("A", "1", "-"), ("B", "1", "A,Z2,Z1")), "Unknown predecessor: B: Z2"),
            (tasks(("A", "1", "a")), "Unknown predecessor: A: a"),
            (tasks(("A", "1", "A"), ("B", "1", "Q")), "Unknown predecessor: B: Q"),
        ]
        for data, message in cases:
            with self.subTest(data=data[:60]):
                self.assertEqual(calculate(data), "!" + message)

    def test_cycles(self):
        loop = [("T0", "1", "T99")] + chain(100, "1")[1:]
        cases = [
            (tasks(("A", "1", "A")), "A → A"),
            (tasks(("A", "1", "B"), ("B", "1", "A")), "A → B → A"),
            # starts and ends at the cycle's task that stands first in the table
            (tasks(("X", "1", "-"), ("B", "1", "C"), ("C", "1", "D"), ("D", "1", "B")), "B → D → C → B"),
            # a task that only waits on a cycle is not part of it
            (
                tasks(("A", "1", "X"), ("X", "1", "Y"), ("Y", "1", "X"), ("B", "1", "C"), ("C", "1", "B")),
                "X → Y → X",
            ),
            # of the cycles through that task, the shortest
            (tasks(("A", "1", "C,B"), ("B", "1", "A"), ("C", "1", "B")), "A → B → A"),
            (tasks(("A", "1", "B"), ("B", "1", "A,B")), "A → B → A"),
            (tasks(("A", "1", "-"), ("B", "1", "A,B")), "B → B"),
            (tasks(*loop), " → ".join("T%d" % n for n in range(100)) + " → T0"),
        ]
        for data, cycle in cases:
            with self.subTest(data=data[:60]):
                self.assertEqual(calculate(data), "!Dependency cycle: " + cycle)

    def test_wrong_cell_count(self):
        for data in ("", "A\tn\t1", "A\tn\t1\t-\tx", SAMPLE + "\n"):
            with self.subTest(data=data):
                self.assertRegex(calculate(data), r"^!(too many|not enough) values to unpack")

    def test_order_of_checks(self):
        cases = [
            # within a row: ID, duplicate, name, days, predecessors from the left
            (tasks(("-", "", "0", "")), "Invalid ID: -"),
            (tasks(("A", "1", "-"), ("A", "", "0", "")), "Duplicate task: A"),
            (tasks(("A", "", "0", "")), "Invalid name"),
            (tasks(("A", "0", "")), "Invalid number: 0"),
            (tasks(("A", "1", "-"), ("B", "1", "A,A,-")), "Repeated predecessor: B: A"),
            (tasks(("A", "1", "-"), ("B", "1", "-x,A,A")), "Invalid ID: -x"),
            # every row is checked before any reference is resolved
            (tasks(("A", "1", "Z"), ("B", "0", "-")), "Invalid number: 0"),
            (tasks(("A", "1", "A"), ("B", "1", "B,B")), "Repeated predecessor: B: B"),
        ]
        for data, message in cases:
            with self.subTest(data=data):
                self.assertEqual(calculate(data), "!" + message)


class Statelessness(unittest.TestCase):
    def test_calls_do_not_depend_on_earlier_ones(self):
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)
        self.assertEqual(calculate(SAMPLE + "\nF\tFix\t1\tF"), "!Dependency cycle: F → F")
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)
        self.assertEqual(calculate(tasks(("B", "1", "A"))), "!Unknown predecessor: B: A")

    def test_fresh_load_gives_the_same_answers(self):
        again = load()["calculate"]
        for data in (SAMPLE, "", tasks(("A", "1", "A"))):
            self.assertEqual(again(data), calculate(data))


if __name__ == "__main__":
    unittest.main()
