"""The floor of the script benchmark: the leanest Python found for the rules of each tool's
calculation, one function per tool, with the same answers as the scripts for every input.

Benchmark code only, never carried by a program. Nothing here keeps the scripts' shape:
no helpers, no module-level answer list, no list of split rows; every check is inlined,
numbers and IDs are read with string methods and a pattern runs only where they cannot
decide, and each tool reads its input in one pass.
"""

import re

_control = re.compile(r"[\x00-\x1f\x7f]").search
_id = re.compile(r"[A-Za-z0-9][A-Za-z0-9_-]{0,15}").fullmatch
_ids = re.compile(r"[A-Za-z0-9][A-Za-z0-9_-]{0,15}(?:,[A-Za-z0-9][A-Za-z0-9_-]{0,15})*").fullmatch


def _bad_number(value):
    return ValueError("Invalid number: " + value)


def _bad_id(value):
    return ValueError("Invalid ID: " + value)


def stock(data):
    try:
        lines = data.split("\n")
        first = lines[0]
        if not 2 <= len(lines) <= 501 or "\t" in first:
            raise ValueError("Expected safety days and 1-500 items")
        if not (first.isdigit() and first.isascii() and len(first) <= 10) or int(first) > 365:
            raise _bad_number(first)
        safety = int(first)
        names = set()
        add = names.add
        out = ["Item\tTarget\tPacks\tUnits\tCost_KZT"]
        append = out.append
        total_cost = ordered = total_units = 0
        for position in range(1, len(lines)):
            name, on_hand, daily, lead, per_pack, unit_cost = lines[position].split("\t")
            if (
                not name
                or (len(name) > 192 if name.isascii() else len(name.encode("utf-8")) > 192)
                or (not name.isprintable() and _control(name) is not None)
            ):
                raise ValueError("Invalid name")
            if name in names:
                raise ValueError("Duplicate item: " + name)
            add(name)
            if not (daily.isdigit() and daily.isascii() and len(daily) <= 10) or (use := int(daily)) > 9999:
                raise _bad_number(daily)
            if not (lead.isdigit() and lead.isascii() and len(lead) <= 10) or (days := int(lead)) > 365:
                raise _bad_number(lead)
            if not (on_hand.isdigit() and on_hand.isascii() and len(on_hand) <= 10) or (held := int(on_hand)) > 999999:
                raise _bad_number(on_hand)
            if not (per_pack.isdigit() and per_pack.isascii() and len(per_pack) <= 10) or not (
                0 < (pack := int(per_pack)) <= 99999
            ):
                raise _bad_number(per_pack)
            if not (unit_cost.isdigit() and unit_cost.isascii() and len(unit_cost) <= 10) or (
                price := int(unit_cost)
            ) > 9999999:
                raise _bad_number(unit_cost)
            target = use * (days + safety)
            deficit = target - held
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
        append(f"TOTAL\t{total_cost}\t{ordered}\t{total_units}")
        return "\n".join(out)
    except (ValueError, IndexError) as error:
        return "!" + str(error)


def _payments_size_fails(lines):
    kinds = [line.split("\t", 1)[0] for line in lines]
    invoices = kinds.count("I")
    payments = kinds.count("P")
    return not (1 <= invoices <= 500 and payments <= 500 and invoices + payments == len(lines))


def payments(data):
    # The size check stands before every line's checks. It is decided along the way instead
    # of by a counting pass: a line of another kind or a 501st of one kind fails it at once,
    # and only when a line fails its own checks are all kinds counted to see which comes first.
    size = "Expected 1-500 invoices and up to 500 payments"
    lines = data.split("\n")
    try:
        billed = {}
        seen = {}
        setdefault = seen.setdefault
        paid = {}
        skipped = 0
        invoices = payments = 0
        for line in lines:
            cells = line.split("\t")
            kind = cells[0]
            if kind == "I":
                invoices += 1
                if invoices > 500:
                    return "!" + size
                _, invoice, amount = cells
                if not (invoice.isalnum() and invoice.isascii() and len(invoice) <= 16) and _id(invoice) is None:
                    raise _bad_id(invoice)
                if not (amount.isdigit() and amount.isascii() and len(amount) <= 10) or not (
                    0 < (value := int(amount)) <= 999999999
                ):
                    raise _bad_number(amount)
                if invoice in billed:
                    raise ValueError("Duplicate invoice: " + invoice)
                billed[invoice] = value
            elif kind == "P":
                payments += 1
                if payments > 500:
                    return "!" + size
                _, payment, invoice, amount = cells
                if not (payment.isalnum() and payment.isascii() and len(payment) <= 16) and _id(payment) is None:
                    raise _bad_id(payment)
                if not (invoice.isalnum() and invoice.isascii() and len(invoice) <= 16) and _id(invoice) is None:
                    raise _bad_id(invoice)
                if not (amount.isdigit() and amount.isascii() and len(amount) <= 10) or not (
                    0 < (value := int(amount)) <= 999999999
                ):
                    raise _bad_number(amount)
                entry = (invoice, value)
                known = setdefault(payment, entry)
                if known is entry:
                    paid[invoice] = paid.get(invoice, 0) + value
                elif known == entry:
                    skipped += 1
                else:
                    raise ValueError("Conflicting payment: " + payment)
            else:
                return "!" + size
        if not invoices:
            return "!" + size
    except ValueError as error:
        return "!" + (size if _payments_size_fails(lines) else str(error))
    out = ["Invoice\tBilled_KZT\tPaid_KZT\tDue_KZT\tOverpaid_KZT\tUnmatched_KZT"]
    append = out.append
    pop = paid.pop
    due = overpaid = unmatched = 0
    for invoice, amount in billed.items():
        received = pop(invoice, 0)
        if amount > received:
            due += amount - received
            append(f"{invoice}\t{amount}\t{received}\t{amount - received}\t0\t0")
        else:
            overpaid += received - amount
            append(f"{invoice}\t{amount}\t{received}\t0\t{received - amount}\t0")
    for invoice, received in paid.items():
        unmatched += received
        append(f"{invoice}\t0\t0\t0\t0\t{received}")
    append(f"TOTAL\t{due}\t{overpaid}\t{unmatched}\t{skipped}")
    return "\n".join(out)


def _shortest_cycle(successors):
    # The tasks that lie on a cycle are those from which the task itself can be reached
    # again; the cycle shown starts at the first of them in the table and is the shortest
    # one through it.
    count = len(successors)
    for start in range(count):
        parent = [-1] * count
        queue = [start]
        for node in queue:
            for after in successors[node]:
                if after == start:
                    path = [start]
                    while node != start:
                        path.append(node)
                        node = parent[node]
                    path.append(start)
                    path.reverse()
                    return path
                if parent[after] < 0 and after != start:
                    parent[after] = node
                    queue.append(after)
    raise AssertionError("no cycle")


def plan(data):
    try:
        lines = data.split("\n")
        if not 1 <= len(lines) <= 100:
            raise ValueError("Expected 1-100 tasks")
        index = {}
        names = []
        lengths = []
        lists = []
        for line in lines:
            task, name, days, predecessors = line.split("\t")
            if not (task.isalnum() and task.isascii() and len(task) <= 16) and _id(task) is None:
                raise _bad_id(task)
            if task in index:
                raise ValueError("Duplicate task: " + task)
            if (
                not name
                or (len(name) > 192 if name.isascii() else len(name.encode("utf-8")) > 192)
                or (not name.isprintable() and _control(name) is not None)
            ):
                raise ValueError("Invalid name")
            if not (days.isdigit() and days.isascii() and len(days) <= 10) or not 0 < (length := int(days)) <= 365:
                raise _bad_number(days)
            if predecessors == "-":
                before = []
            else:
                before = predecessors.split(",")
                if _ids(predecessors) is None or len(set(before)) < len(before):
                    named = set()
                    for other in before:
                        if _id(other) is None:
                            raise _bad_id(other)
                        if other in named:
                            raise ValueError("Repeated predecessor: " + task + ": " + other)
                        named.add(other)
            index[task] = len(names)
            names.append(name)
            lengths.append(length)
            lists.append(before)
        tasks = list(index)
        count = len(tasks)
        successors = [[] for _ in range(count)]
        waiting = [0] * count
        for task, before in enumerate(lists):
            waiting[task] = len(before)
            for other in before:
                position = index.get(other)
                if position is None:
                    raise ValueError("Unknown predecessor: " + tasks[task] + ": " + other)
                successors[position].append(task)
        early = [0] * count
        finish = [0] * count
        order = [task for task in range(count) if not waiting[task]]
        for task in order:
            end = early[task] + lengths[task]
            finish[task] = end
            for after in successors[task]:
                if early[after] < end:
                    early[after] = end
                waiting[after] -= 1
                if not waiting[after]:
                    order.append(after)
        if len(order) < count:
            path = _shortest_cycle(successors)
            raise ValueError("Dependency cycle: " + " \u2192 ".join(tasks[task] for task in path))
        duration = max(finish)
        late = [0] * count
        for task in reversed(order):
            after = successors[task]
            late[task] = (min(map(late.__getitem__, after)) if after else duration) - lengths[task]
        out = ["ID\tTask\tFirst_day\tLast_day\tSlack_days"]
        append = out.append
        critical = 0
        for task in range(count):
            slack = late[task] - early[task]
            if not slack:
                critical += 1
            append(f"{tasks[task]}\t{names[task]}\t{early[task] + 1}\t{finish[task]}\t{slack}")
        append(f"TOTAL\t{duration}\t{critical}\t{count}")
        return "\n".join(out)
    except (ValueError, IndexError) as error:
        return "!" + str(error)
