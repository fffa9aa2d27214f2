"""The payments script, run the way the program runs it."""

import unittest
from functools import partial

import script_host

PATH = script_host.path_of("payments")
source = partial(script_host.source, PATH)
load = partial(script_host.load, PATH)

calculate = load()["calculate"]

HEADER = "Invoice\tBilled_KZT\tPaid_KZT\tDue_KZT\tOverpaid_KZT\tUnmatched_KZT"
SAMPLE = (
    "I\t101\t85000\nI\t102\t48000\nI\t103\t26000\n"
    "P\tP1\t101\t50000\nP\tP2\t101\t35000\nP\tP3\t102\t30000\nP\tP3\t102\t30000\n"
    "P\tP4\t103\t30000\nP\tP5\t109\t7000"
)
SAMPLE_ANSWER = "\n".join(
    [
        HEADER,
        "101\t85000\t85000\t0\t0\t0",
        "102\t48000\t30000\t18000\t0\t0",
        "103\t26000\t30000\t0\t4000\t0",
        "109\t0\t0\t0\t0\t7000",
        "TOTAL\t18000\t4000\t7000\t1",
    ]
)
SIZE = "Expected 1-500 invoices and up to 500 payments"


def lines(*rows):
    return "\n".join("\t".join(row) for row in rows)


def invoices(count):
    return [("I", "N%d" % number, "10") for number in range(count)]


def payments(count):
    return [("P", "P%d" % number, "N0", "1") for number in range(count)]


class Calculation(unittest.TestCase):
    def test_sample(self):
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)

    def test_matching(self):
        cases = [
            # an invoice without payments is due in full
            (lines(("I", "A", "500")), ["A\t500\t0\t500\t0\t0"], "500\t0\t0\t0"),
            # payments add up; paid exactly
            (
                lines(("I", "A", "500"), ("P", "X", "A", "200"), ("P", "Y", "A", "300")),
                ["A\t500\t500\t0\t0\t0"],
                "0\t0\t0\t0",
            ),
            # every identical repeat is skipped and counted; equal amounts match however written
            (
                lines(("I", "A", "500"), ("P", "X", "A", "200"), ("P", "X", "A", "200"), ("P", "X", "A", "0200")),
                ["A\t500\t200\t300\t0\t0"],
                "300\t0\t0\t2",
            ),
            # unmatched payments: one row per unknown invoice ID, in order of first mention
            (
                lines(
                    ("I", "A", "100"),
                    ("P", "X", "Z9", "5"),
                    ("P", "Y", "B7", "7"),
                    ("P", "W", "Z9", "6"),
                    ("P", "V", "A", "150"),
                ),
                ["A\t100\t150\t0\t50\t0", "Z9\t0\t0\t0\t0\t11", "B7\t0\t0\t0\t0\t7"],
                "0\t50\t18\t0",
            ),
            # IDs are compared exactly; payment and invoice IDs are separate
            (
                lines(("I", "a", "10"), ("I", "A", "20"), ("P", "A", "a", "10"), ("P", "a", "A", "25")),
                ["a\t10\t10\t0\t0\t0", "A\t20\t25\t0\t5\t0"],
                "0\t5\t0\t0",
            ),
            # an invoice given after the payments still gets them
            (lines(("P", "X", "A", "30"), ("I", "A", "10")), ["A\t10\t30\t0\t20\t0"], "0\t20\t0\t0"),
            # the largest amounts
            (
                lines(("I", "A", "999999999"), ("P", "X", "B", "999999999")),
                ["A\t999999999\t0\t999999999\t0\t0", "B\t0\t0\t0\t0\t999999999"],
                "999999999\t0\t999999999\t0",
            ),
        ]
        for data, rows, totals in cases:
            with self.subTest(data=data):
                self.assertEqual(calculate(data), "\n".join([HEADER] + rows + ["TOTAL\t" + totals]))

    def test_limits(self):
        rows = [("I", "N%d" % number, "999999999") for number in range(500)]
        rows += [("P", "P%d" % number, "X%d" % number, "999999999") for number in range(500)]
        answer = calculate(lines(*rows)).split("\n")
        self.assertEqual(len(answer), 1002)
        self.assertEqual(answer[-2], "X499\t0\t0\t0\t0\t999999999")
        self.assertEqual(answer[-1], "TOTAL\t499999999500\t0\t499999999500\t0")


class Rejections(unittest.TestCase):
    def test_messages(self):
        cases = [
            # size and kind of the lines
            ("", SIZE),
            (lines(("P", "X", "A", "1")), SIZE),
            (lines(*invoices(501)), SIZE),
            (lines(*(invoices(1) + payments(501))), SIZE),
            (lines(("I", "A", "1"), ("X", "A", "1")), SIZE),
            (lines(("I", "A", "1"), ("p", "X", "A", "1")), SIZE),
            (lines(("I", "A", "1")) + "\n", SIZE),
            # IDs
            (lines(("I", "", "1")), "Invalid ID: "),
            (lines(("I", "-1", "1")), "Invalid ID: -1"),
            (lines(("I", "A" * 17, "1")), "Invalid ID: " + "A" * 17),
            (lines(("I", "A 1", "1")), "Invalid ID: A 1"),
            (lines(("I", "Счёт", "1")), "Invalid ID: Счёт"),
            (lines(("I", "A", "1"), ("P", "_X", "A", "1")), "Invalid ID: _X"),
            (lines(("I", "A", "1"), ("P", "X", "A\r", "1")), "Invalid ID: A\r"),
            # amounts
            (lines(("I", "A", "0")), "Invalid number: 0"),
            (lines(("I", "A", "1000000000")), "Invalid number: 1000000000"),
            (lines(("I", "A", "1,000")), "Invalid number: 1,000"),
            (lines(("I", "A", "1"), ("P", "X", "A", "-5")), "Invalid number: -5"),
            (lines(("I", "A", "1"), ("P", "X", "A", "\u0665")), "Invalid number: \u0665"),
            # repeats
            (lines(("I", "A", "1"), ("I", "A", "1")), "Duplicate invoice: A"),
            (lines(("I", "A", "1"), ("I", "B", "1"), ("P", "X", "A", "1"), ("P", "X", "B", "1")), "Conflicting payment: X"),
            (lines(("I", "A", "1"), ("P", "X", "A", "1"), ("P", "X", "A", "2")), "Conflicting payment: X"),
            (lines(("I", "A", "1"), ("P", "X", "A", "1"), ("P", "X", "A", "1"), ("P", "X", "B", "1")), "Conflicting payment: X"),
        ]
        for data, message in cases:
            with self.subTest(data=data[:60]):
                self.assertEqual(calculate(data), "!" + message)

    def test_bounds_accepted(self):
        data = lines(("I", "A" * 16, "1"), ("P", "z-_9", "A" * 16, "999999999"))
        self.assertEqual(calculate(data).split("\n")[-1], "TOTAL\t0\t999999998\t0\t0")
        self.assertEqual(len(calculate(lines(*(invoices(500) + payments(500)))).split("\n")), 502)

    def test_wrong_cell_count(self):
        cases = [
            lines(("I", "A")),
            lines(("I", "A", "1", "x")),
            lines(("I", "A", "1"), ("P", "X", "1")),
            lines(("I", "A", "1"), ("P", "X", "A", "1", "x")),
            "I",
        ]
        for data in cases:
            with self.subTest(data=data):
                self.assertRegex(calculate(data), r"^!(too many|not enough) values to unpack")

    def test_order_of_checks(self):
        cases = [
            # within an invoice: ID, amount, duplicate
            (lines(("I", "-", "x")), "Invalid ID: -"),
            (lines(("I", "A", "1"), ("I", "A", "x")), "Invalid number: x"),
            # within a payment: its ID, the invoice ID, amount, then the repeat
            (lines(("I", "A", "1"), ("P", "-", "-B", "x")), "Invalid ID: -"),
            (lines(("I", "A", "1"), ("P", "X", "-B", "x")), "Invalid ID: -B"),
            (lines(("I", "A", "1"), ("P", "X", "A", "1"), ("P", "X", "B", "x")), "Invalid number: x"),
            # the first bad line wins, in input order
            (lines(("I", "A", "x"), ("I", "-", "1")), "Invalid number: x"),
            (lines(("I", "A", "1"), ("P", "X", "A", "1"), ("P", "X", "A", "2"), ("I", "A", "1")), "Conflicting payment: X"),
            (lines(("I", "A", "1"), ("I", "A", "1"), ("P", "X", "A", "1"), ("P", "X", "A", "2")), "Duplicate invoice: A"),
            # the size check comes before any line
            (lines(("I", "-", "x"), ("Q",)), SIZE),
        ]
        for data, message in cases:
            with self.subTest(data=data):
                self.assertEqual(calculate(data), "!" + message)


class Statelessness(unittest.TestCase):
    def test_calls_do_not_depend_on_earlier_ones(self):
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)
        self.assertEqual(calculate(SAMPLE + "\nP\tP3\t102\t1"), "!Conflicting payment: P3")
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)
        # payment IDs and skipped repeats of one call are unknown to the next
        self.assertEqual(
            calculate(lines(("I", "102", "48000"), ("P", "P3", "102", "1"))),
            HEADER + "\n102\t48000\t1\t47999\t0\t0\nTOTAL\t47999\t0\t0\t0",
        )

    def test_fresh_load_gives_the_same_answers(self):
        again = load()["calculate"]
        for data in (SAMPLE, "", lines(("I", "A", "1"), ("I", "A", "1"))):
            self.assertEqual(again(data), calculate(data))


if __name__ == "__main__":
    unittest.main()
