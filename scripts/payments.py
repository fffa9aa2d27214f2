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


def sizes_fit(rows):
    kinds = [row[0] for row in rows]
    invoices = kinds.count("I")
    payments = kinds.count("P")
    return 1 <= invoices <= 500 and payments <= 500 and invoices + payments == len(rows)


def report(rows):
    size = "Expected 1-500 invoices and up to 500 payments"
    billed = {}
    seen = {}
    # Invoice ID -> sum of its counted payments, in order of first mention.
    paid = {}
    skipped = 0
    # The size check comes before every row's own checks, yet needs no counting pass of its
    # own: when a row fails, the kinds are counted then, and the size message wins if they
    # are wrong too; when none fails, the tables give the counts.
    try:
        for row in rows:
            kind = row[0]
            if kind == "I":
                _, invoice, amount = row
                check_id(invoice)
                value = integer(amount, 1, 999999999)
                if invoice in billed:
                    raise ValueError("Duplicate invoice: " + invoice)
                billed[invoice] = value
            elif kind == "P":
                _, payment, invoice, amount = row
                check_id(payment)
                check_id(invoice)
                entry = (invoice, integer(amount, 1, 999999999))
                # One lookup: a new payment ID gets this entry back, a known one its first.
                known = seen.setdefault(payment, entry)
                if known is entry:
                    paid[invoice] = paid.get(invoice, 0) + entry[1]
                elif known == entry:
                    # The same transaction entered twice counts once.
                    skipped += 1
                else:
                    # Anything else under a known payment ID is a conflict the user must resolve.
                    raise ValueError("Conflicting payment: " + payment)
            else:
                raise ValueError(size)
    except ValueError:
        require(sizes_fit(rows), size)
        raise
    # Every invoice ID is in billed once, every payment row in seen or among the skipped.
    require(1 <= len(billed) <= 500 and len(seen) + skipped <= 500, size)
    print_row("Invoice", "Billed_KZT", "Paid_KZT", "Due_KZT", "Overpaid_KZT", "Unmatched_KZT")
    append = _lines.append
    due = overpaid = unmatched = 0
    for invoice, amount in billed.items():
        # Taken out, so that what stays in paid is what no invoice matched.
        received = paid.pop(invoice, 0)
        if amount > received:
            due += amount - received
            append(f"{invoice}\t{amount}\t{received}\t{amount - received}\t0\t0")
        else:
            overpaid += received - amount
            append(f"{invoice}\t{amount}\t{received}\t0\t{received - amount}\t0")
    for invoice, received in paid.items():
        unmatched += received
        append(f"{invoice}\t0\t0\t0\t0\t{received}")
    print_row("TOTAL", due, overpaid, unmatched, skipped)


def calculate(data):
    _lines.clear()
    try:
        report([line.split("\t") for line in data.split("\n")])
        return "\n".join(_lines)
    except (ValueError, IndexError) as error:
        return "!" + str(error)
