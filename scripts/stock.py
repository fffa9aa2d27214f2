import re

_lines = []

# Compiled once: the script runs once at start-up and calculate is called on every change.
_control = re.compile(r"[\x00-\x1f\x7f]").search
_id = re.compile(r"[A-Za-z0-9][A-Za-z0-9_-]{0,15}").fullmatch


def require(condition, message):
    if not condition:
        raise ValueError(message)


def integer(value, low, high):
    # 1 to 10 ASCII digits ([0-9]{1,10}): isdigit alone also accepts digits of other
    # scripts, which int() reads; isascii leaves only 0-9.
    if value.isdigit() and value.isascii() and len(value) <= 10:
        number = int(value)
        if low <= number <= high:
            return number
    raise ValueError("Invalid number: " + value)


def check_name(value):
    # A printable ASCII text holds no control character, so the search runs only for the
    # rest. Any non-ASCII text is encoded, as its length in bytes is the limit.
    if (
        not value
        or (len(value) > 192 if value.isascii() else len(value.encode("utf-8")) > 192)
        or (not value.isprintable() and _control(value) is not None)
    ):
        raise ValueError("Invalid name")


def check_id(value):
    # Letters and digits alone need no pattern; an ID with "-" or "_" is matched.
    if not (value.isalnum() and value.isascii() and len(value) <= 16) and _id(value) is None:
        raise ValueError("Invalid ID: " + value)


def print_row(*cells):
    _lines.append("\t".join(map(str, cells)))


def report(rows):
    require(2 <= len(rows) <= 501 and len(rows[0]) == 1, "Expected safety days and 1-500 items")
    safety = integer(rows[0][0], 0, 365)
    # One pass: each product's line is written as soon as its row has passed its checks.
    # A later failure discards the answer, so nothing needs to be kept for a second pass.
    print_row("Item", "Target", "Packs", "Units", "Cost_KZT")
    append = _lines.append
    names = set()
    total_cost = ordered = total_units = 0
    for position in range(1, len(rows)):
        name, on_hand, daily_use, lead_days, per_pack, unit_cost = rows[position]
        check_name(name)
        if name in names:
            raise ValueError("Duplicate item: " + name)
        names.add(name)
        target = integer(daily_use, 0, 9999) * (integer(lead_days, 0, 365) + safety)
        deficit = target - integer(on_hand, 0, 999999)
        pack = integer(per_pack, 1, 99999)
        price = integer(unit_cost, 0, 9999999)
        if deficit > 0:
            packs = (deficit + pack - 1) // pack
            units = packs * pack
            cost = units * price
            total_cost += cost
            ordered += 1
            total_units += units
            append(f"{name}\t{target}\t{packs}\t{units}\t{cost}")
        else:
            append(f"{name}\t{target}\t0\t0\t0")
    print_row("TOTAL", total_cost, ordered, total_units)


def calculate(data):
    _lines.clear()
    try:
        report([line.split("\t") for line in data.split("\n")])
        return "\n".join(_lines)
    except (ValueError, IndexError) as error:
        return "!" + str(error)
