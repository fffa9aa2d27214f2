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
    invoices = sum(1 for row in rows if row[0] == "I")
    payments = sum(1 for row in rows if row[0] == "P")
    require(
        1 <= invoices <= 500 and payments <= 500 and invoices + payments == len(rows),
        "Expected 1-500 invoices and up to 500 payments",
    )
    billed = {}
    seen = {}
    # Invoice ID -> sum of its counted payments, in order of first mention.
    paid = {}
    skipped = 0
    for row in rows:
        if row[0] == "I":
            _, invoice, amount = row
            check_id(invoice)
            value = integer(amount, 1, 999999999)
            require(invoice not in billed, "Duplicate invoice: " + invoice)
            billed[invoice] = value
        else:
            _, payment, invoice, amount = row
            check_id(payment)
            check_id(invoice)
            value = integer(amount, 1, 999999999)
            if payment in seen:
                # The same transaction entered twice counts once; anything else
                # under a known payment ID is a conflict the user must resolve.
                require(seen[payment] == (invoice, value), "Conflicting payment: " + payment)
                skipped += 1
                continue
            seen[payment] = (invoice, value)
            paid[invoice] = paid.get(invoice, 0) + value
    print_row("Invoice", "Billed_KZT", "Paid_KZT", "Due_KZT", "Overpaid_KZT", "Unmatched_KZT")
    due = overpaid = unmatched = 0
    for invoice, amount in billed.items():
        received = paid.get(invoice, 0)
        print_row(invoice, amount, received, max(0, amount - received), max(0, received - amount), 0)
        due += max(0, amount - received)
        overpaid += max(0, received - amount)
    for invoice, received in paid.items():
        if invoice not in billed:
            print_row(invoice, 0, 0, 0, 0, received)
            unmatched += received
    print_row("TOTAL", due, overpaid, unmatched, skipped)


def calculate(data):
    _lines.clear()
    try:
        report([line.split("\t") for line in data.split("\n")])
        return "\n".join(_lines)
    except (ValueError, IndexError) as error:
        return "!" + str(error)
