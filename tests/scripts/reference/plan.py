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


def components(successors):
    # Strongly connected components (Tarjan), iterative so that a long chain
    # of tasks never meets the interpreter's recursion limit.
    count = len(successors)
    number = [0] * count
    low = [0] * count
    component = [-1] * count
    stack = []
    visited = 0
    found = 0
    for root in range(count):
        if number[root]:
            continue
        visited += 1
        number[root] = low[root] = visited
        stack.append(root)
        walk = [[root, 0]]
        while walk:
            step = walk[-1]
            node = step[0]
            if step[1] < len(successors[node]):
                after = successors[node][step[1]]
                step[1] += 1
                if not number[after]:
                    visited += 1
                    number[after] = low[after] = visited
                    stack.append(after)
                    walk.append([after, 0])
                elif component[after] < 0:
                    low[node] = min(low[node], number[after])
                continue
            walk.pop()
            if walk:
                parent = walk[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == number[node]:
                while True:
                    member = stack.pop()
                    component[member] = found
                    if member == node:
                        break
                found += 1
    return component


def cycle(successors, looped):
    # The cycle shown starts at the first task in the table that lies on any
    # cycle, and is the shortest one through it.
    component = components(successors)
    sizes = [0] * len(successors)
    for index in component:
        sizes[index] += 1
    start = next(task for task in range(len(successors)) if looped[task] or sizes[component[task]] > 1)
    parent = [-1] * len(successors)
    queue = [start]
    position = 0
    while True:
        node = queue[position]
        position += 1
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


def report(rows):
    require(1 <= len(rows) <= 100, "Expected 1-100 tasks")
    index = {}
    tasks = []
    for row in rows:
        task, name, days, predecessors = row
        check_id(task)
        require(task not in index, "Duplicate task: " + task)
        check_name(name)
        length = integer(days, 1, 365)
        before = []
        if predecessors != "-":
            named = set()
            for other in predecessors.split(","):
                check_id(other)
                require(other not in named, "Repeated predecessor: " + task + ": " + other)
                named.add(other)
                before.append(other)
        index[task] = len(tasks)
        tasks.append((task, name, length, before))
    for task, _, _, before in tasks:
        for other in before:
            require(other in index, "Unknown predecessor: " + task + ": " + other)

    count = len(tasks)
    preceding = [[index[other] for other in before] for _, _, _, before in tasks]
    successors = [[] for _ in range(count)]
    looped = [False] * count
    for task in range(count):
        for other in preceding[task]:
            successors[other].append(task)
            looped[task] = looped[task] or other == task
    # Kahn's algorithm: a task joins the order once all its predecessors have.
    waiting = [len(before) for before in preceding]
    order = [task for task in range(count) if not waiting[task]]
    position = 0
    while position < len(order):
        for after in successors[order[position]]:
            waiting[after] -= 1
            if not waiting[after]:
                order.append(after)
        position += 1
    if len(order) < count:
        path = cycle(successors, looped)
        raise ValueError("Dependency cycle: " + " \u2192 ".join(tasks[task][0] for task in path))

    early = [0] * count
    finish = [0] * count
    for task in order:
        early[task] = max((finish[other] for other in preceding[task]), default=0)
        finish[task] = early[task] + tasks[task][2]
    duration = max(finish)
    late = [0] * count
    for task in reversed(order):
        late[task] = min((late[after] for after in successors[task]), default=duration) - tasks[task][2]

    print_row("ID", "Task", "First_day", "Last_day", "Slack_days")
    critical = 0
    for task, (identifier, name, _, _) in enumerate(tasks):
        slack = late[task] - early[task]
        if slack == 0:
            critical += 1
        print_row(identifier, name, early[task] + 1, finish[task], slack)
    print_row("TOTAL", duration, critical, count)


def calculate(data):
    _lines.clear()
    try:
        report([line.split("\t") for line in data.split("\n")])
        return "\n".join(_lines)
    except (ValueError, IndexError) as error:
        return "!" + str(error)
