import re

_lines = []


def require(condition, message):
    if not condition:
        raise ValueError(message)


def integer(value, low, high):
    # [0-9], not \d: \d also accepts digits of other scripts, which int() reads.
    require(re.fullmatch(r"[0-9]{1,10}", value) is not None, "Invalid number: " + value)
    number = int(value)
    require(low <= number <= high, "Invalid number: " + value)
    return number


def check_name(value):
    require(
        value != ""
        and len(value.encode("utf-8")) <= 192
        and re.search(r"[\x00-\x1f\x7f]", value) is None,
        "Invalid name",
    )


def check_id(value):
    require(re.fullmatch(r"[A-Za-z0-9][A-Za-z0-9_-]{0,15}", value) is not None, "Invalid ID: " + value)


def print_row(*cells):
    _lines.append("\t".join(str(cell) for cell in cells))


def report(rows):
    require(2 <= len(rows) <= 501 and len(rows[0]) == 1, "Expected safety days and 1-500 items")
    safety = integer(rows[0][0], 0, 365)
    products = {}
    for row in rows[1:]:
        name, on_hand, daily_use, lead_days, per_pack, unit_cost = row
        check_name(name)
        require(name not in products, "Duplicate item: " + name)
        target = integer(daily_use, 0, 9999) * (integer(lead_days, 0, 365) + safety)
        deficit = max(0, target - integer(on_hand, 0, 999999))
        pack = integer(per_pack, 1, 99999)
        packs = (deficit + pack - 1) // pack
        units = packs * pack
        cost = units * integer(unit_cost, 0, 9999999)
        products[name] = (target, packs, units, cost)
    print_row("Item", "Target", "Packs", "Units", "Cost_KZT")
    for name, (target, packs, units, cost) in products.items():
        print_row(name, target, packs, units, cost)
    print_row(
        "TOTAL",
        sum(cost for _, _, _, cost in products.values()),
        sum(1 for _, _, units, _ in products.values() if units > 0),
        sum(units for _, _, units, _ in products.values()),
    )


def calculate(data):
    _lines.clear()
    try:
        report([line.split("\t") for line in data.split("\n")])
        return "\n".join(_lines)
    except (ValueError, IndexError) as error:
        return "!" + str(error)
