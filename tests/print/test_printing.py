"""Printing under Wine to a real printer: the private CUPS queue of tools/print-test, whose jobs
land as PDF files, read back with pdfinfo and pdftotext. The jobs come from print_probe.exe (the
print command once the dialog has given the printer, and the command with its dialog) and from
the real programs, driven through their menu and the print dialog by orvel_gui_tests.exe.

Run by tools/print-test, which sets ORVEL_BUILD (the windows build tree), ORVEL_PRINT_PREFIX (a
Wine prefix that sees the queue), ORVEL_BARE_PREFIX (one that has never seen a printer),
ORVEL_PRINT_JOBS (where the queue's PDF files land), CUPS_SERVER, DISPLAY and the stand-in
runtime's server.
"""

import os
import re
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

BUILD = Path(os.environ["ORVEL_BUILD"])
PRINT_PREFIX = os.environ["ORVEL_PRINT_PREFIX"]
BARE_PREFIX = os.environ["ORVEL_BARE_PREFIX"]
JOBS = Path(os.environ["ORVEL_PRINT_JOBS"])
WINE = "/usr/lib/wine/wine64"
LANGUAGES = ("ru", "kk", "en")

PAGE = {"ru": "Страница {} из {}", "kk": "Бет {} / {}", "en": "Page {} of {}"}
NO_PRINTER = {
    "ru": "Принтер не установлен. Добавьте принтер в параметрах Windows и повторите печать.",
    "kk": "Принтер орнатылмаған. Windows параметрлерінде принтер қосып, қайта басып шығарыңыз.",
    "en": "No printer is installed. Add a printer in Windows settings and print again.",
}
TITLE = {
    "stock": {"ru": "Склад и закупки", "kk": "Қойма және сатып алу", "en": "Inventory and purchasing"},
    "payments": {"ru": "Сверка оплат", "kk": "Төлемдерді салыстыру", "en": "Payment reconciliation"},
    "plan": {"ru": "Планировщик проектов", "kk": "Жобаларды жоспарлау", "en": "Project planner"},
}
# The first column's header of each table: one of them heads every page.
FIRST_HEADERS = {
    "stock": {"ru": ["Товар"], "kk": ["Тауар"], "en": ["Product"]},
    "payments": {"ru": ["№ счёта", "Код платежа"], "kk": ["Шот нөмірі", "Төлем коды", "Шот №"],
                 "en": ["Invoice ID", "Payment ID"]},
    "plan": {"ru": ["Код"], "kk": ["Код"], "en": ["ID"]},
}
# Texts of the samples and how often each is printed: in the input table and the report.
SAMPLE_TEXTS = {
    "stock": {"ru": {"Бумага А4": 2, "Ручки": 2, "Папки": 2},
              "kk": {"А4 қағазы": 2, "Қаламдар": 2, "Бумалар": 2},
              "en": {"A4 paper": 2, "Pens": 2, "Folders": 2}},
    "payments": {language: {"P1": 1, "P2": 1, "P3": 2, "P4": 1, "P5": 1, "85000": 1, "48000": 1}
                 for language in LANGUAGES},
    "plan": {"ru": {"Бриф": 2, "Дизайн": 2, "Тексты": 2, "Разработка": 2, "Запуск": 2},
             "kk": {"Бриф": 2, "Дизайн": 2, "Мәтіндер": 2, "Әзірлеу": 2, "Іске қосу": 2},
             "en": {"Brief": 2, "Design": 2, "Copy": 2, "Development": 2, "Launch": 2}},
}


def large_document(tool):
    """The largest document of a tool (500 rows per table, 100 tasks) and what each of its
    distinct texts is printed as, with how often."""
    lines, texts = [], {}
    if tool == "stock":
        lines.append("3")
        for i in range(1, 501):
            lines.append(f"Қағаз-{i}\t{i % 90}\t{i % 7 + 1}\t4\t5\t{1000 + i}")
            texts[f"Қағаз-{i}"] = 2
    elif tool == "payments":
        for i in range(1, 501):
            lines.append(f"I\tINV{i}\t{50000 + i}")
            texts[f"INV{i}"] = 3  # the invoice, its payment and the report's row
        for i in range(1, 501):
            lines.append(f"P\tPAY{i}\tINV{i}\t{40000 + i}")
            texts[f"PAY{i}"] = 1
    else:
        for i in range(1, 101):
            lines.append(f"T{i}\tЖұмыс {i}\t{i % 5 + 1}\t{'-' if i == 1 else f'T{i - 1}'}")
            texts[f"Жұмыс {i}"] = 2
    return "\n".join(lines) + "\n", texts


def wine(prefix, *arguments, locale="en_US.UTF-8"):
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE")}
    environment.update(WINEPREFIX=prefix, LANG=locale, WINEDEBUG="-all")
    if prefix == BARE_PREFIX:
        # No server answers there: Wine finds no printer at all.
        environment["CUPS_SERVER"] = str(JOBS.parent / "no-server.sock")
    return subprocess.run([WINE, *arguments], cwd=BUILD, env=environment, timeout=300,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def probe(prefix, tool, *jobs):
    """Runs the print probe; its lines and its exit code."""
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / "probe.txt"
        result = wine(prefix, "print_probe.exe", windows_path(out), tool, *jobs)
        lines = out.read_text(encoding="utf-8").splitlines() if out.exists() else []
        return lines, result.returncode


def count(text, word):
    """How often the word stands alone in the text."""
    return len(re.findall(r"(?<![\w-])" + re.escape(word) + r"(?![\w-])", text))


def wait_for_jobs(numbers, seconds=120):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if all((JOBS / f"job-{n}.pdf").exists() for n in numbers):
            return True
        time.sleep(0.2)
    return False


class Printing(unittest.TestCase):
    job = 0  # the queue numbers its jobs from 1 in the order they arrive

    def test_no_printer_gets_the_message(self):
        for language in LANGUAGES:
            lines, status = probe(BARE_PREFIX, "stock", "--dialog", language)
            self.assertEqual(status, 0)
            self.assertEqual(lines, ["message: " + NO_PRINTER[language]], language)

    def test_each_tool_prints_its_sample_and_its_largest_document(self):
        with tempfile.TemporaryDirectory(dir=BUILD) as folder:
            for tool in ("stock", "payments", "plan"):
                text, large_texts = large_document(tool)
                document = Path(folder) / f"{tool}.tsv"
                document.write_text(text, encoding="utf-8")
                jobs = [(language, "sample", SAMPLE_TEXTS[tool][language])
                        for language in LANGUAGES]
                jobs += [(language, windows_path(document), large_texts)
                         for language in LANGUAGES]
                lines, status = probe(PRINT_PREFIX, tool,
                                      *(f"{language}:{source}" for language, source, _ in jobs))
                self.assertEqual(status, 0, lines)
                self.assertEqual(len(lines), len(jobs), lines)
                numbers = [Printing.job + 1 + i for i in range(len(jobs))]
                Printing.job += len(jobs)
                self.assertTrue(wait_for_jobs(numbers), f"{tool}: the queue made no PDF")
                for number, line, (language, source, texts) in zip(numbers, lines, jobs):
                    with self.subTest(tool=tool, language=language, source=source):
                        self.check_job(number, int(line.removeprefix("pages ")), tool,
                                       language, texts, source == "sample")

    def test_long_names_print_whole_after_the_report(self):
        names = ["Картридж для лазерного принтера 12A, чёрный",
                 "Ручки шариковые синие, упаковка 50 штук",
                 "Бумага офисная белая А4, 80 г/м², 500 листов"]
        with tempfile.TemporaryDirectory(dir=BUILD) as folder:
            document = Path(folder) / "names.tsv"
            document.write_text("3\n" + "".join(f"{name}\t{i}\t2\t3\t5\t1200\n"
                                                for i, name in enumerate(names)),
                                encoding="utf-8")
            lines, status = probe(PRINT_PREFIX, "stock", f"ru:{windows_path(document)}")
        self.assertEqual((lines, status), (["pages 1"], 0))
        Printing.job += 1
        self.assertTrue(wait_for_jobs([Printing.job]), "the queue made no PDF")
        pdf = JOBS / f"job-{Printing.job}.pdf"
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                              text=True, check=True).stdout
        self.assertNotIn("…", text)
        # Every word of every name, in the report and in the input table.
        for name in names:
            for word in name.split():
                self.assertGreaterEqual(text.count(word), 2, word)
        # The answer first: the report's heading stands above the input table's.
        self.assertLess(text.index("План закупок"), text.index("Товары"))

    def test_the_dialogs_cancel_prints_nothing_and_its_print_prints_the_document(self):
        # The dialog offers the pages the document has on the default printer's A4.
        with tempfile.TemporaryDirectory(dir=BUILD) as folder:
            text, large_texts = large_document("plan")
            document = Path(folder) / "plan.tsv"
            document.write_text(text, encoding="utf-8")
            lines, status = probe(PRINT_PREFIX, "plan", "kk:sample:cancel", "kk:sample:print",
                                  f"ru:{windows_path(document)}:print")
        self.assertEqual(status, 0, lines)
        self.assertEqual(lines[:2], ["done, pages 1-1", "done, pages 1-1"])
        Printing.job += 2
        self.assertTrue(wait_for_jobs([Printing.job - 1, Printing.job]),
                        "the dialog's Print made no PDF")
        time.sleep(1)
        self.assertFalse((JOBS / f"job-{Printing.job + 1}.pdf").exists(), "Cancel printed")
        self.check_job(Printing.job - 1, 1, "plan", "kk", SAMPLE_TEXTS["plan"]["kk"], True)
        large = int(re.search(r"^Pages:\s+(\d+)$", subprocess.run(
            ["pdfinfo", JOBS / f"job-{Printing.job}.pdf"], capture_output=True, text=True,
            check=True).stdout, re.M).group(1))
        self.assertEqual(lines[2], f"done, pages 1-{large}")
        self.check_job(Printing.job, large, "plan", "ru", large_texts, False)
        # The job is named after the tool and the document; Wine passes the name on with its
        # letters outside ASCII replaced, the middle dot by a full stop.
        title = (JOBS / f"job-{Printing.job - 1}.title").read_text(encoding="utf-8",
                                                                  errors="replace")
        self.assertEqual(len(title.rstrip("\n")), len("Жобаларды жоспарлау   ·   Үлгі деректер"))
        self.assertIn("   .   ", title)

    def test_the_programs_print_through_the_menu_the_dialog_and_the_preview(self):
        with tempfile.TemporaryDirectory(dir=BUILD) as folder:
            named, expected = [], []
            for tool in ("stock", "payments", "plan"):
                text, large_texts = large_document(tool)
                document = Path(folder) / f"{tool}.tsv"
                document.write_text(text, encoding="utf-8")
                named += [tool, windows_path(document)]
                expected += [(tool, SAMPLE_TEXTS[tool]["ru"], True), (tool, large_texts, False)]
            environment = dict(os.environ, ORVEL_PRINT_JOBS=windows_path(JOBS),
                               ORVEL_PRINT_DOCUMENTS=" ".join(named))
            environment = {k: v for k, v in environment.items()
                           if k not in ("LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE")}
            environment.update(WINEPREFIX=PRINT_PREFIX, LANG="en_US.UTF-8", WINEDEBUG="-all")
            result = subprocess.run(
                [WINE, "orvel_gui_tests.exe", "--gtest_filter=PrintQueue.*"], cwd=BUILD,
                env=environment, timeout=600, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            output = result.stdout.decode("utf-8", "replace")
            self.assertEqual(result.returncode, 0, output)
            self.assertIn("[  PASSED  ] 2 tests", output)
        # Then each tool's sample once more, printed from its print preview.
        expected += [(tool, SAMPLE_TEXTS[tool]["ru"], True) for tool in ("stock", "payments", "plan")]
        numbers = [Printing.job + 1 + i for i in range(len(expected))]
        Printing.job += len(expected)
        self.assertTrue(wait_for_jobs(numbers), "the programs' jobs made no PDF")
        for number, (tool, texts, sample) in zip(numbers, expected):
            with self.subTest(tool=tool, sample=sample):
                self.check_job(number, None, tool, "ru", texts, sample)

    def check_job(self, number, pages, tool, language, texts, sample):
        """The job's PDF: its pages (as the printing program counted them, when given), each
        with its number, the footer and a column header; every text of the document as often
        as the pages show it."""
        pdf = JOBS / f"job-{number}.pdf"
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True)
        if pages is None:
            pages = int(re.search(r"^Pages:\s+(\d+)$", info.stdout, re.M).group(1))
        self.assertIn(f"Pages:           {pages}\n", info.stdout)
        self.assertRegex(info.stdout, r"Page size:\s+595 x 842 pts \(A4\)")
        if sample:
            self.assertEqual(pages, 1)
        else:
            self.assertGreater(pages, 2)
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                              text=True, check=True).stdout
        sheets = text.split("\f")[:pages]
        self.assertEqual(len(sheets), pages)
        for n, sheet in enumerate(sheets, 1):
            self.assertEqual(sheet.count(PAGE[language].format(n, pages)), 1, f"page {n}")
            self.assertIn(TITLE[tool][language] + " — Орвел-1", re.sub(r" +", " ", sheet))
            self.assertTrue(any(count(sheet, header) for header in FIRST_HEADERS[tool][language]),
                            f"no column header on page {n}")
        self.assertEqual(count(sheets[0], TITLE[tool][language]), 2)  # header and footer
        for word, times in texts.items():
            self.assertEqual(count(text, word), times, word)


if __name__ == "__main__":
    unittest.main(verbosity=2)
