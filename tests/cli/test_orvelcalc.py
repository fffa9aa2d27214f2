"""orvelcalc end to end: files in, reports and CSV out, messages and exit codes."""
import os
import shutil
import subprocess
import tempfile
import unittest

ORVELCALC = os.environ.get("ORVELCALC", os.path.join(os.path.dirname(__file__), "../../build/native/orvelcalc"))

READ = "Cannot read the file. Choose a UTF-8 TSV file up to 2 MB."
WRITE = "Cannot save. Check folder permissions and close the file in other applications."


def run(*args, env=None):
    base = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANG")}
    base.update(env or {})
    done = subprocess.run([ORVELCALC, *args], capture_output=True, env=base, timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


class Samples(unittest.TestCase):
    def test_every_tool_and_language(self):
        expected = {
            ("stock", "en"): ["Purchase plan", "A4 paper            56      6           30   72,000",
                              "Purchase cost: 80,400 ₸", "Products to order: 2", "Total units: 54"],
            ("stock", "ru"): ["План закупок", "Бумага А4", "Сумма закупки: 80 400 ₸", "Всего единиц: 54"],
            ("stock", "kk"): ["Сатып алу жоспары", "А4 қағазы", "Сатып алу сомасы: 80 400 ₸"],
            ("payments", "en"): ["Invoice balances, ₸", "Outstanding: 18,000 ₸", "Overpaid: 4,000 ₸",
                                 "Unmatched: 7,000 ₸", "Duplicates skipped: 1"],
            ("payments", "ru"): ["Долг: 18 000 ₸", "Пропущено дублей: 1"],
            ("payments", "kk"): ["Шот №", "Қайталанған төлемдер: 1"],
            ("plan", "en"): ["Project schedule", "C   Copy                 3         5              6",
                             "Duration in days: 12", "Critical tasks: 4", "Total tasks: 5"],
            ("plan", "ru"): ["Запуск", "Срок, дней: 12"],
            ("plan", "kk"): ["Іске қосу", "Мерзім, күн: 12"],
        }
        for (tool, lang), pieces in expected.items():
            code, out, err = run("--tool", tool, "--lang", lang, "--sample")
            self.assertEqual((code, err), (0, ""), (tool, lang))
            for piece in pieces:
                self.assertIn(piece, out, (tool, lang))

    def test_language_follows_the_environment(self):
        for env, title in [({"LANG": "kk_KZ.UTF-8"}, "Сатып алу жоспары"),
                           ({"LC_ALL": "en_US.UTF-8", "LANG": "kk_KZ.UTF-8"}, "План закупок"),
                           ({"LC_MESSAGES": "kk_KZ"}, "Сатып алу жоспары"), ({}, "План закупок")]:
            code, out, _ = run("--tool", "stock", "--sample", env=env)
            self.assertEqual(code, 0)
            self.assertTrue(out.startswith(title + "\n"), env)


class Files(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def write(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def test_csv_to_a_file_and_to_stdout(self):
        source = self.write("stock.tsv", "\ufeff3\r\nA4 paper\t26\t8\t4\t5\t2400\r\n=x\t0\t1\t1\t1\t1\r\n".encode())
        target = os.path.join(self.folder, "report.csv")
        code, out, err = run("--tool", "stock", "--lang", "en", "--csv", target, source)
        self.assertEqual((code, out, err), (0, "", ""))
        expected = ('\ufeff"Product";"Target units";"Packs";"Order units";"Cost, ₸"\r\n'
                    '"A4 paper";"56";"6";"30";"72000"\r\n'
                    '"\'=x";"4";"4";"4";"4"\r\n'
                    '\r\n"Purchase cost";"Products to order";"Total units"\r\n'
                    '"72004";"2";"34"\r\n').encode()
        with open(target, "rb") as f:
            self.assertEqual(f.read(), expected)
        done = subprocess.run([ORVELCALC, "--tool", "stock", "--lang", "en", "--csv", "-", source],
                              capture_output=True, timeout=60)
        self.assertEqual((done.returncode, done.stdout), (0, expected))
        self.assertEqual(sorted(os.listdir(self.folder)), ["report.csv", "stock.tsv"])

    def test_refused_documents(self):
        cases = [
            ("stock", b"3\nPens\t1\t1\t1\t1\t1\nPens\t2\t2\t2\t2\t2\n", "This name or ID already exists.\nPens"),
            ("stock", b"400\nPens\t1\t1\t1\t1\t1\n", "Safety days\nEnter a whole number in the range 0–365."),
            ("stock", b"3\nPens\t1\t1\t1\t0\t1\n", "Units per pack\nEnter a whole number in the range 1–99999."),
            ("payments", b"P\tP1\t101\t5\n", "Add an invoice first."),
            ("payments", b"I\t10 1\t5\n",
             "Use up to 16 letters A–Z, numbers, hyphens or underscores. Start with a letter or number.\n10 1"),
            ("payments", b"I\t101\t5\nP\tP1\t101\t5\nP\tP1\t101\t6\n",
             "This payment ID has another amount or invoice. Check both entries.\nP1"),
            ("plan", b"A\tBrief\t1\tB\nB\tDesign\t1\tA\n",
             "Circular dependency. Change the highlighted predecessor list.\nA → B → A"),
            ("plan", b"A\tBrief\t1\tZ\n", "A predecessor ID is missing from the task list.\nA: Z"),
            ("plan", b"A\tBrief\t1\tA,,B\n", "List unique task IDs separated by commas."),
            ("plan", b"\xff\n", 'The file is not saved as UTF-8. In the spreadsheet, save it as "Unicode '
             'Text" or as UTF-8 text with tabs, then open that file.'),
            ("plan", b"", READ),
        ]
        for tool, data, message in cases:
            path = self.write(tool + ".tsv", data)
            code, out, err = run("--tool", tool, "--lang", "en", path)
            self.assertEqual((code, out, err), (1, "", message + "\n"), data)

    def test_unreadable_and_unwritable(self):
        code, _, err = run("--tool", "plan", "--lang", "en", os.path.join(self.folder, "missing.tsv"))
        self.assertEqual((code, err), (1, READ + "\n"))
        code, _, err = run("--tool", "plan", "--lang", "en", self.folder)
        self.assertEqual((code, err), (1, READ + "\n"))
        target = os.path.join(self.folder, "no such folder", "r.csv")
        code, out, err = run("--tool", "plan", "--lang", "en", "--csv", target, "--sample")
        self.assertEqual((code, out, err), (1, "", WRITE + "\n"))

    def test_report_that_cannot_reach_stdout(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        full = open("/dev/full", "wb")
        try:
            for name, out in [("full disk", full), ("closed pipe", write_end)]:
                for extra in ([], ["--csv", "-"]):
                    done = subprocess.run([ORVELCALC, "--tool", "stock", "--lang", "en", "--sample", *extra],
                                          stdout=out, stderr=subprocess.PIPE, timeout=60)
                    err = done.stderr.decode()
                    self.assertEqual(done.returncode, 1, (name, extra))
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertTrue(err.startswith("orvelcalc: the report could not be written"), err)
        finally:
            full.close()
            os.close(write_end)

    def test_documents_padded_by_a_spreadsheet(self):
        # As the program saves them; a spreadsheet pads every line to the widest row.
        saved = {"stock": ["3", "A4 paper\t26\t8\t4\t5\t2400", "Pens\t82\t7\t5\t10\t180"],
                 "payments": ["I\t101\t85000", "I\t102\t48000", "P\tP1\t101\t85000", "P\tP2\t102\t40000"]}
        for tool, lines in saved.items():
            width = max(line.count("\t") for line in lines)
            padded = [line + "\t" * (width - line.count("\t")) for line in lines]
            plain = self.write(tool + ".tsv", "".join(line + "\r\n" for line in lines).encode())
            spread = self.write(tool + "-padded.tsv", "".join(line + "\r\n" for line in padded).encode())
            expected = run("--tool", tool, "--lang", "en", plain)
            self.assertEqual(expected[0], 0, expected)
            self.assertEqual(run("--tool", tool, "--lang", "en", spread), expected)


class Usage(unittest.TestCase):
    def test_bad_usage(self):
        for args in [[], ["--sample"], ["--tool", "stock"], ["--tool", "stocks", "--sample"],
                     ["--tool", "stock", "--lang", "de", "--sample"], ["--tool", "stock", "--sample", "x.tsv"],
                     ["--tool", "stock", "--csv"], ["--tool", "stock", "--sample", "--bogus"]]:
            code, out, err = run(*args)
            self.assertEqual(code, 2, args)
            self.assertEqual(out, "")
            self.assertTrue(err.startswith("usage: orvelcalc"), args)

    def test_without_the_runtime(self):
        folder = tempfile.mkdtemp()
        try:
            copy = os.path.join(folder, "orvelcalc")
            shutil.copy(ORVELCALC, copy)
            for env, message in [({"LANG": "en_US.UTF-8"}, "Не удалось загрузить Python. Распакуйте весь ZIP, "
                                  "сохранив папку runtime рядом с EXE.\n"),
                                 ({"LANG": "kk_KZ.UTF-8"}, "Python жүктелмеді. ZIP мұрағатын толық шығарып, "
                                  "runtime қалтасын EXE файлының жанында қалдырыңыз.\n")]:
                base = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES")}
                base.update(env)
                done = subprocess.run([copy, "--tool", "stock", "--sample"], capture_output=True, env=base)
                self.assertEqual((done.returncode, done.stdout, done.stderr.decode()), (4, b"", message))
        finally:
            shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main()
