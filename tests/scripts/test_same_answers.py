"""The scripts answer as the earlier scripts kept in reference/ do, byte for byte, on a thousand
seeded random documents per tool: valid ones and ones with every kind of fault the scripts
reject, at the size limits and around them."""

import os
import random
import unittest

import script_host

REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference")
DOCUMENTS = 1000

# Cells that are not numbers, or lie outside every range.
BAD_NUMBERS = ["", "-1", "+1", " 1", "1 ", "1\r", "1.5", "1e3", "1_0", "1,0", "0x1", "\u0663", "\u00b2",
               "\uff11", "00000000001", "9999999999", "10000000000", "x"]
# Name starts: ASCII, Cyrillic and Kazakh, 3- and 4-byte characters, and characters that are not
# printable but no control character either.
NAMES = ["Pens", "pens", "A4 paper", "Қағаз А4", "Ручки «Б»", "₸ x", "\U0001f4e6 box", "a\u00a0b", "a\u0085b",
         "a\u2028b", "a\u200bb", "Й"]
BAD_NAMES = ["", "Pens\r", "Pe\x00ns", "Pe\x1fns", "Pens\x7f", "\x85\x7f", "a\ud800b", "\udc80", "\udc80\x01"]
IDS = ["A", "z", "0", "a-b_C", "INV-01_", "X_", "b-", "P", "Q7"]
BAD_IDS = ["", "-A", "_A", "A" * 17, "A B", "Счёт", "A\r", "\u0661", "\u00b2", "A.1", "A,B", "-", "ǅ", "A\x00"]


def load(folder, tool):
    return script_host.load(os.path.join(folder, tool + ".py"))["calculate"]


class Faults:
    """Which faults one document carries: none for about half of them, else one to three kinds,
    each put into a cell now and then."""

    def __init__(self, rng, kinds):
        self.rng = rng
        self.on = set(rng.sample(kinds, rng.choice([0, 0, 0, 0, 1, 1, 1, 2, 3])))

    def __call__(self, kind, chance=0.2):
        return kind in self.on and self.rng.random() < chance


def exactly(prefix, char, limit):
    # The prefix and the character repeated, filled up with "a" to the limit in UTF-8 bytes.
    room = limit - len(prefix.encode())
    width = len(char.encode())
    return prefix + char * (room // width) + "a" * (room % width)


def number(rng, low, high, fault=False):
    if fault:
        return rng.choice(BAD_NUMBERS + [str(high + 1), str(low - 1)])
    # In the range, mostly at or near its ends, sometimes with leading zeros up to 10 digits.
    text = str(rng.choice([low, high, rng.randint(low, high), rng.randint(low, min(high, low + 9))]))
    if rng.random() < 0.2 and len(text) < 10:
        text = "0" * rng.randint(1, 10 - len(text)) + text
    return text


def name(rng, serial, fault=False):
    if fault:
        return rng.choice(BAD_NAMES + [exactly(serial, rng.choice("aж€\U0001f4e6"), 193)])
    if rng.random() < 0.1:
        return exactly(serial, rng.choice("aж€\U0001f4e6"), 192)
    return rng.choice(NAMES) + " " + serial


def identifier(rng, serial, fault=False):
    if fault:
        return rng.choice(BAD_IDS)
    if rng.random() < 0.1:
        return rng.choice("Aa0") * (16 - len(serial)) + serial
    return rng.choice(IDS) + serial


def count(rng, faults, usual, limit):
    if rng.random() < 0.01 or faults("size", 0.2):
        return rng.choice([limit, limit + 1])
    return rng.randint(1, usual)


def shaped(rng, faults, cells):
    if faults("shape", 0.1):
        return cells[:-1] if rng.random() < 0.5 else cells + [rng.choice(["", "1", "x"])]
    return cells


def joined(rng, faults, rows):
    data = "\n".join("\t".join(row) for row in rows)
    if faults("end", 1):
        data += rng.choice(["\n", "\r", "\n\n", "\t"])
    return data


def stock_document(rng):
    faults = Faults(rng, ["size", "shape", "end", "number", "name", "duplicate", "safety"])
    safety = [number(rng, 0, 365, faults("safety", 0.5))]
    if faults("safety", 0.5):
        safety.append("1")
    rows = [safety]
    names = []
    for serial in range(count(rng, faults, 12, 500) - rng.choice([0] * 20 + [1])):
        label = rng.choice(names) if names and faults("duplicate") else name(rng, str(serial), faults("name", 0.1))
        names.append(label)
        # A row with bad numbers mostly has more than one, so that the order of the checks shows.
        bad = faults("number", 0.1)
        cells = [label] + [number(rng, low, high, bad and rng.random() < 0.5)
                           for low, high in ((0, 999999), (0, 9999), (0, 365), (1, 99999), (0, 9999999))]
        rows.append(shaped(rng, faults, cells))
    return joined(rng, faults, rows)


def payments_document(rng):
    faults = Faults(rng, ["size", "shape", "end", "number", "id", "duplicate", "conflict", "kind", "order"])
    invoices = [identifier(rng, str(serial), faults("id", 0.05)) for serial in range(count(rng, faults, 8, 500))]
    if faults("order", 0.2):
        invoices = []
    rows = [shaped(rng, faults, ["I", invoice, number(rng, 1, 999999999, faults("number", 0.05))])
            for invoice in invoices]
    if invoices and faults("duplicate", 0.5):
        # An invoice ID again, now and then with a bad amount too.
        rows.insert(rng.randint(0, len(rows)), ["I", rng.choice(invoices), number(rng, 1, 9, rng.random() < 0.3)])
    known = [row[1] for row in rows] or IDS
    payments = []
    total = count(rng, faults, 10, 500)
    for serial in range(0 if total < 20 and rng.random() < 0.1 else total):
        if payments and rng.random() < 0.3:
            # The same payment again: as it was, written otherwise, or with another invoice or amount.
            cells = list(rng.choice(payments))
            if rng.random() < 0.3:
                cells[3] = "0" + cells[3]
            if faults("conflict", 0.8):
                cells[rng.choice([2, 3])] = rng.choice(known) if rng.random() < 0.5 else number(rng, 1, 999)
        else:
            # Mostly a known invoice; now and then one that names none, which stays unmatched.
            invoice = rng.choice(known) if rng.random() < 0.85 else identifier(rng, "u%d" % rng.randint(0, 3))
            bad = faults("id", 0.1)
            cells = ["P", identifier(rng, "p%d" % serial, bad and rng.random() < 0.6),
                     identifier(rng, "", True) if bad and rng.random() < 0.6 else invoice,
                     number(rng, 1, 999999999 if rng.random() < 0.2 else 999, faults("number", 0.05))]
        payments.append(cells)
        rows.append(shaped(rng, faults, cells))
    if faults("kind", 1):
        rows.insert(rng.randint(0, len(rows)), [rng.choice(["X", "p", "i", "", "I ", "P\r"]), "A", "1"])
    if faults("order", 0.5):
        rng.shuffle(rows)
    return joined(rng, faults, rows)


def predecessors(rng, faults, tasks, position):
    earlier = tasks[:position]
    if faults("cycle", 0.3):
        # The task itself or one after it: a cycle, unless that one does not wait on this.
        return ",".join(rng.sample(earlier, min(len(earlier), rng.randint(0, 2))) +
                        [rng.choice(tasks[position:])])
    if not earlier or rng.random() < 0.3:
        return "-"
    chosen = rng.sample(earlier, min(len(earlier), rng.choice([1, 1, 2, 3, 40])))
    if faults("unknown", 0.3):
        chosen.insert(rng.randint(0, len(chosen)), rng.choice(["Z9", "a", tasks[position] + "x"]))
    if faults("repeat", 0.3):
        chosen.insert(rng.randint(0, len(chosen)), rng.choice(chosen))
    text = ",".join(chosen)
    if faults("list", 0.3):
        text = rng.choice(["", ",", text + ",", "," + text, text + ",,A", text + ", A", "-," + text,
                           text + ";A", text + "," + rng.choice(BAD_IDS)])
    return text


def plan_document(rng):
    faults = Faults(rng, ["size", "shape", "end", "cells", "id", "duplicate", "cycle", "unknown", "repeat", "list",
                          "order"])
    tasks = [identifier(rng, str(serial), faults("id", 0.05)) for serial in range(count(rng, faults, 10, 100))]
    if faults("duplicate", 0.5):
        tasks[rng.randrange(len(tasks))] = rng.choice(tasks)
    rows = []
    for position, task in enumerate(tasks):
        bad = faults("cells", 0.3)
        rows.append(shaped(rng, faults, [
            identifier(rng, "", True) if bad and rng.random() < 0.2 else task,
            name(rng, str(position), bad and rng.random() < 0.5),
            number(rng, 1, 365, bad and rng.random() < 0.5),
            predecessors(rng, faults, tasks, position),
        ]))
    if faults("order", 1):
        rng.shuffle(rows)
    return joined(rng, faults, rows)


def kind(answer):
    return "answer" if not answer.startswith("!") else answer[1:].split(":")[0].split(" (")[0]


CASES = {
    "stock": (stock_document, ["answer", "Expected safety days", "Invalid number", "Invalid name", "Duplicate item",
                               "too many values", "not enough values", "'utf-8' codec"]),
    "payments": (payments_document, ["answer", "Expected 1-500 invoices", "Invalid ID", "Invalid number",
                                     "Duplicate invoice", "Conflicting payment", "too many values",
                                     "not enough values"]),
    "plan": (plan_document, ["answer", "Expected 1-100 tasks", "Invalid ID", "Duplicate task", "Invalid name",
                             "Invalid number", "Repeated predecessor", "Unknown predecessor", "Dependency cycle",
                             "too many values", "not enough values"]),
}


class SameAnswers(unittest.TestCase):
    def test_random_documents(self):
        for tool, (document, kinds) in CASES.items():
            with self.subTest(tool=tool):
                calculate = load(script_host.SCRIPTS, tool)
                earlier = load(REFERENCE, tool)
                rng = random.Random("answers of " + tool)
                seen = {}
                for number in range(DOCUMENTS):
                    data = document(rng)
                    expected = earlier(data)
                    self.assertEqual(calculate(data), expected, "document %d: %r" % (number, data[:300]))
                    seen[kind(expected)] = seen.get(kind(expected), 0) + 1
                # The documents reach every answer the scripts can give, valid ones among the most.
                missing = [k for k in kinds if not any(found.startswith(k) for found in seen)]
                self.assertEqual(missing, [], seen)
                self.assertGreater(seen["answer"], DOCUMENTS // 5, seen)


if __name__ == "__main__":
    unittest.main()
