"""The stock script, run the way the program runs it."""

import unittest
from functools import partial

import script_host

PATH = script_host.path_of("stock")
source = partial(script_host.source, PATH)
load = partial(script_host.load, PATH)

calculate = load()["calculate"]

HEADER = "Item\tTarget\tPacks\tUnits\tCost_KZT"
SAMPLE = "3\nA4 paper\t26\t8\t4\t5\t2400\nPens\t82\t7\t5\t10\t180\nFolders\t14\t6\t3\t12\t350"
SAMPLE_ANSWER = (
    HEADER + "\nA4 paper\t56\t6\t30\t72000\nPens\t56\t0\t0\t0\nFolders\t36\t2\t24\t8400\nTOTAL\t80400\t2\t54"
)
SIZE = "Expected safety days and 1-500 items"


def document(*products, safety="3"):
    return "\n".join([safety] + ["\t".join(product) for product in products])


def product(name="Pens", on_hand="0", daily="1", lead="1", pack="1", cost="1"):
    return (name, on_hand, daily, lead, pack, cost)


class Calculation(unittest.TestCase):
    def test_sample(self):
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)

    def test_orders(self):
        # (safety, product cells) -> its line of the answer and the totals.
        cases = [
            ("3", ("Enough", "100", "5", "2", "10", "7"), "Enough\t25\t0\t0\t0", "0\t0\t0"),
            ("0", ("One pack", "0", "2", "5", "10", "3"), "One pack\t10\t1\t10\t30", "30\t1\t10"),
            ("0", ("Just over", "0", "11", "1", "10", "3"), "Just over\t11\t2\t20\t60", "60\t1\t20"),
            ("5", ("Idle", "0", "0", "365", "1", "9"), "Idle\t0\t0\t0\t0", "0\t0\t0"),
            ("0", ("Zero lead", "0", "4", "0", "3", "1"), "Zero lead\t0\t0\t0\t0", "0\t0\t0"),
            ("1", ("Free", "0", "1", "1", "5", "0"), "Free\t2\t1\t5\t0", "0\t1\t5"),
            ("007", ("Zeros", "0003", "007", "01", "0002", "010"), "Zeros\t56\t27\t54\t540", "540\t1\t54"),
            ("0", ("Короб «Б»", "0", "1", "1", "1", "5"), "Короб «Б»\t1\t1\t1\t5", "5\t1\t1"),
        ]
        for safety, cells, line, totals in cases:
            with self.subTest(cells=cells):
                self.assertEqual(
                    calculate(document(cells, safety=safety)), HEADER + "\n" + line + "\nTOTAL\t" + totals
                )

    def test_largest_values_need_64_bits(self):
        top = product(on_hand="0", daily="9999", lead="365", pack="99999", cost="9999999")
        rows = [(str(number),) + top[1:] for number in range(500)]
        lines = calculate(document(*rows, safety="365")).split("\n")
        self.assertEqual(len(lines), 502)
        self.assertEqual(lines[1], "0\t7299270\t73\t7299927\t72999262700073")
        self.assertEqual(lines[-1], "TOTAL\t36499631350036500\t500\t3649963500")

    def test_names_differing_in_case_are_distinct(self):
        answer = calculate(document(product("Pens"), product("pens"), product("PENS")))
        self.assertEqual(answer.split("\n")[-1], "TOTAL\t12\t3\t12")


class Rejections(unittest.TestCase):
    def test_messages(self):
        big = "ж" * 96  # 192 bytes
        cases = [
            # document size and the safety-days line
            ("", SIZE),
            ("3", SIZE),
            ("3\t1\n" + "\t".join(product()), SIZE),
            (document(*[product(str(n)) for n in range(501)]), SIZE),
            (document(product(), safety=""), "Invalid number: "),
            (document(product(), safety="366"), "Invalid number: 366"),
            (document(product(), safety="-1"), "Invalid number: -1"),
            # numbers: ASCII digits only, 1 to 10 of them, inside the range
            (document(product(daily="7.5")), "Invalid number: 7.5"),
            (document(product(daily="+7")), "Invalid number: +7"),
            (document(product(daily=" 7")), "Invalid number:  7"),
            (document(product(daily="7\r")), "Invalid number: 7\r"),
            (document(product(daily="\u0667")), "Invalid number: \u0667"),
            (document(product(daily="\uff17")), "Invalid number: \uff17"),
            (document(product(daily="00000000007")), "Invalid number: 00000000007"),
            (document(product(daily="10000")), "Invalid number: 10000"),
            (document(product(lead="366")), "Invalid number: 366"),
            (document(product(on_hand="1000000")), "Invalid number: 1000000"),
            (document(product(pack="0")), "Invalid number: 0"),
            (document(product(pack="100000")), "Invalid number: 100000"),
            (document(product(cost="10000000")), "Invalid number: 10000000"),
            (document(product(cost="")), "Invalid number: "),
            # names
            (document(product("")), "Invalid name"),
            (document(product("a" * 193)), "Invalid name"),
            (document(product(big + "ж")), "Invalid name"),
            (document(product("Pens\r")), "Invalid name"),
            (document(product("Pe\x00ns")), "Invalid name"),
            (document(product("Pe\x1fns")), "Invalid name"),
            (document(product("Pens\x7f")), "Invalid name"),
            (document(product("Pens"), product("Pens")), "Duplicate item: Pens"),
            (document(product(big), product(big)), "Duplicate item: " + big),
        ]
        for data, message in cases:
            with self.subTest(data=data[:60]):
                self.assertEqual(calculate(data), "!" + message)

    def test_longest_name_and_bounds_accepted(self):
        cells = product("a" * 192, on_hand="999999", daily="9999", lead="365", pack="99999", cost="9999999")
        self.assertTrue(calculate(document(cells, safety="365")).startswith(HEADER + "\n" + "a" * 192 + "\t"))
        self.assertTrue(calculate(document(product("ж" * 96))).startswith(HEADER + "\n"))

    def test_wrong_cell_count(self):
        cases = [
            document(product()[:5]),
            document(product() + ("1",)),
            document(product()) + "\n",  # a final line feed is one more, empty, product
        ]
        for data in cases:
            with self.subTest(data=data):
                self.assertRegex(calculate(data), r"^!(too many|not enough) values to unpack")

    def test_order_of_checks(self):
        # Within a row: count, name, duplicate, daily use, lead days, on hand, pack, cost.
        cases = [
            (document(product("", daily="x", cost="y")), "Invalid name"),
            (document(product(), product(daily="x")), "Duplicate item: Pens"),
            (document(product(on_hand="a", daily="b", lead="c", pack="d", cost="e")), "Invalid number: b"),
            (document(product(on_hand="a", lead="c", pack="d", cost="e")), "Invalid number: c"),
            (document(product(on_hand="a", pack="d", cost="e")), "Invalid number: a"),
            (document(product(pack="d", cost="e")), "Invalid number: d"),
            # the first bad row wins; the safety days come before every row
            (document(product("A", cost="e"), product("")), "Invalid number: e"),
            (document(product(""), safety="x"), "Invalid number: x"),
        ]
        for data, message in cases:
            with self.subTest(data=data):
                self.assertEqual(calculate(data), "!" + message)
        self.assertRegex(calculate(document(product("")[:5], product(""))), r"^!not enough values")

    def test_limits(self):
        full = document(*[product(str(n)) for n in range(500)])
        lines = calculate(full).split("\n")
        self.assertEqual(len(lines), 502)
        self.assertEqual(lines[-1], "TOTAL\t2000\t500\t2000")


class Statelessness(unittest.TestCase):
    def test_calls_do_not_depend_on_earlier_ones(self):
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)
        self.assertEqual(calculate(document(product(), product())), "!Duplicate item: Pens")
        self.assertEqual(calculate(SAMPLE), SAMPLE_ANSWER)
        big = document(*[product(str(n)) for n in range(500)])
        self.assertEqual(len(calculate(big).split("\n")), 502)
        self.assertEqual(calculate(document(product())), HEADER + "\nPens\t4\t4\t4\t4\nTOTAL\t4\t1\t4")

    def test_fresh_load_gives_the_same_answers(self):
        again = load()["calculate"]
        for data in (SAMPLE, "", document(product("Pens"), product("Pens"))):
            self.assertEqual(again(data), calculate(data))


class Helpers(unittest.TestCase):
    def test_names(self):
        namespace = load()
        for name in ("require", "integer", "check_name", "check_id", "print_row", "report", "calculate"):
            self.assertTrue(callable(namespace[name]), name)
        self.assertEqual(namespace["_lines"], [])

    def test_id_rule(self):
        check_id = load()["check_id"]
        for good in ("A", "0", "a-b_C", "A" * 16):
            check_id(good)
        for bad in ("", "-A", "_A", "A" * 17, "A B", "Ж", "A\n", "\u0661"):
            with self.subTest(bad=bad), self.assertRaisesRegex(ValueError, "^Invalid ID: "):
                check_id(bad)


if __name__ == "__main__":
    unittest.main()
