"""Reads what Copy table writes (clipboard_sheets) into a spreadsheet program, headless, and
compares every cell with what the sheet must show.

The HTML form must arrive cell for cell: text as written (IDs with their leading zeros too),
numbers as numbers. The text form has no column types: a spreadsheet takes an ID of digits for a
number and shows the apostrophe that guards a cell starting like a formula; those cells are
listed, any other difference fails.

Usage: check_sheets.py FOLDER   (soffice on the path; a HOME of its own for its profile)
"""
import pathlib
import subprocess
import sys

TO_CSV = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true"  # every text cell quoted
TEXT_IMPORT = "Text - txt - csv (StarCalc):9,,76,1,,0,false,true"  # TAB, UTF-8, no quoting
HTML_IMPORT = "HTML (StarCalc)"


def fields(line):
    """The cells of one CSV line as (text, quoted) pairs."""
    cells, i = [], 0
    while i <= len(line):
        if i < len(line) and line[i] == '"':
            j, value = i + 1, ""
            while True:
                k = line.index('"', j)
                value += line[j:k]
                if line[k + 1:k + 2] == '"':
                    value += '"'
                    j = k + 2
                    continue
                i = k + 2
                break
            cells.append((value, True))
        else:
            k = line.find(",", i)
            k = len(line) if k < 0 else k
            cells.append((line[i:k], False))
            i = k + 1
    return cells


def converted(source, infilter, out):
    subprocess.run(["soffice", "--headless", f"--infilter={infilter}", "--convert-to", TO_CSV,
                    "--outdir", str(out), str(source)], check=True, capture_output=True)
    text = (out / (source.stem + ".csv")).read_text(encoding="utf-8")
    return [fields(line) for line in text.splitlines()]


def expected(path):
    return [[(cell[2:], cell[0] == "t") for cell in line.split("\t")]
            for line in path.read_text(encoding="utf-8").splitlines()]


def main():
    folder = pathlib.Path(sys.argv[1])
    failures, notes, checked = [], [], 0
    for cells in sorted(folder.glob("*.cells")):
        want = expected(cells)
        for form, suffix, infilter in (("html", ".html", HTML_IMPORT), ("text", ".txt", TEXT_IMPORT)):
            out = folder / ("out-" + form)
            out.mkdir(exist_ok=True)
            got = converted(cells.with_suffix(suffix), infilter, out)
            name = f"{cells.stem} ({form})"
            if len(got) != len(want):
                failures.append(f"{name}: {len(got)} rows instead of {len(want)}")
                continue
            for r, (row, wanted) in enumerate(zip(got, want), 1):
                if len(row) != len(wanted):
                    failures.append(f"{name} row {r}: {len(row)} cells instead of {len(wanted)}")
                    continue
                for c, ((value, quoted), (text, is_text)) in enumerate(zip(row, wanted), 1):
                    checked += 1
                    if value == text and quoted == is_text:
                        continue
                    where = f"{name} row {r} cell {c}: {value!r} ({'text' if quoted else 'number'})" \
                            f" for {text!r} ({'text' if is_text else 'number'})"
                    known = form == "text" and is_text and (text.isdigit() or text[:1] in "=+-@")
                    (notes if known else failures).append(where)
    for note in notes:
        print("as the text form allows:", note)
    for failure in failures:
        print("FAILED:", failure)
    print(f"check_sheets: {checked} cells, {len(failures)} wrong, {len(notes)} as the text form allows")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
