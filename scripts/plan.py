import re

_lines = []

# Compiled once: the script runs once at start-up and calculate is called on every change.
_control = re.compile(r"[\x00-\x1f\x7f]").search
_id = re.compile(r"[A-Za-z0-9][A-Za-z0-9_-]{0,15}").fullmatch
# A predecessor list of which every ID meets the rule of check_id.
_id_list = re.compile(r"[A-Za-z0-9][A-Za-z0-9_-]{0,15}(?:,[A-Za-z0-9][A-Za-z0-9_-]{0,15})*").fullmatch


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


def cycle(successors):
    # The cycle shown starts at the first task in the table that lies on any cycle, that is,
    # the first that a walk along its successors leads back to, and is the shortest one
    # through it (breadth first).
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
    raise ValueError("Dependency cycle")


def report(rows):
    require(1 <= len(rows) <= 100, "Expected 1-100 tasks")
    index = {}
    names = []
    lengths = []
    lists = []
    for row in rows:
        task, name, days, predecessors = row
        check_id(task)
        if task in index:
            raise ValueError("Duplicate task: " + task)
        check_name(name)
        length = integer(days, 1, 365)
        if predecessors == "-":
            before = []
        else:
            before = predecessors.split(",")
            if _id_list(predecessors) is None or len(set(before)) < len(before):
                # Something in the list is wrong: walk it to report the first fault.
                named = set()
                for other in before:
                    check_id(other)
                    if other in named:
                        raise ValueError("Repeated predecessor: " + task + ": " + other)
                    named.add(other)
        index[task] = len(names)
        names.append(name)
        lengths.append(length)
        lists.append(before)
    # Every row has passed its checks before the first reference is resolved.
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
    # Kahn's algorithm: a task joins the order once all its predecessors have. Its first
    # day is final then, so the forward pass runs along; the loop also visits the tasks
    # appended to order while it runs.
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
        path = cycle(successors)
        raise ValueError("Dependency cycle: " + " \u2192 ".join(tasks[task] for task in path))

    # Backward pass: each task's latest start, its successors' earliest latest start (or the
    # duration) less its days.
    duration = max(finish)
    late = [0] * count
    for task in reversed(order):
        after = successors[task]
        late[task] = (min(map(late.__getitem__, after)) if after else duration) - lengths[task]

    print_row("ID", "Task", "First_day", "Last_day", "Slack_days")
    append = _lines.append
    critical = 0
    for task in range(count):
        slack = late[task] - early[task]
        if not slack:
            critical += 1
        append(f"{tasks[task]}\t{names[task]}\t{early[task] + 1}\t{finish[task]}\t{slack}")
    print_row("TOTAL", duration, critical, count)


def calculate(data):
    _lines.clear()
    try:
        report([line.split("\t") for line in data.split("\n")])
        return "\n".join(_lines)
    except (ValueError, IndexError) as error:
        return "!" + str(error)
