#!/usr/bin/env python3
"""The contact sheet and summary.csv of a small class, read back by parsing,
in English and under a Czech locale: every warning with its notes on the
card, the first warning in the table, labelled shares, differences told in
the script's own words (and none on a passing card), the files not taken,
links only to scripts that exist, names escaped, and a table that a
spreadsheet in the user's locale opens as columns.

Usage: check_batch_sheet.py RENDER SCRIPTS_DIR"""
import csv
import html.parser
import io
import os
import shutil
import subprocess
import sys
import tempfile

render, scripts = sys.argv[1], sys.argv[2]
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)


class Sheet(html.parser.HTMLParser):
    """The cards (name, link, text) and the list of files not taken."""

    def __init__(self):
        super().__init__()
        self.cards, self.others, self.lang = [], [], None
        self.stack, self.card, self.in_others = [], None, False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.lang = attrs.get("lang")
        if tag == "div" and attrs.get("class") == "card":
            self.card = {"name": "", "link": None, "text": "", "notes": 0, "items": 0}
            self.cards.append(self.card)
        if tag == "ul" and attrs.get("class") == "others":
            self.in_others = True
        if self.card is not None and tag == "p" and attrs.get("class") == "name":
            self.stack.append("name")
        elif self.card is not None and tag == "a" and self.stack[-1:] == ["name"]:
            self.card["link"] = attrs.get("href")
        elif self.card is not None and tag == "li":
            self.card["items"] += 1
        elif self.card is not None and tag == "span" and attrs.get("class") == "note":
            self.card["notes"] += 1

    def handle_endtag(self, tag):
        if tag == "p" and self.stack[-1:] == ["name"]:
            self.stack.pop()
        if tag == "ul" and self.in_others:
            self.in_others = False

    def handle_data(self, data):
        if self.in_others and data.strip():
            self.others.append(data.strip())
        elif self.card is not None:
            self.card["name" if self.stack[-1:] == ["name"] else "text"] += data


def run_batch(class_dir, out_dir, env_language):
    env = dict(os.environ, **env_language)
    subprocess.run([render, "--batch", class_dir, out_dir, "--compare",
                    os.path.join(class_dir, "square.txt")], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    raw = open(os.path.join(out_dir, "summary.csv"), "rb").read()
    sheet = Sheet()
    sheet.feed(open(os.path.join(out_dir, "index.html"), encoding="utf-8").read())
    return raw, sheet


ENGLISH_HEADER = ["script", "status", "commands", "forward_moves", "seconds", "message",
                  "check_warnings", "first_warning_line", "first_warning_column", "first_warning",
                  "differing_pixels", "model_ink_matched_percent", "picture_ink_matched_percent",
                  "match_percent", "result", "first_differing_call", "model_call", "script_call",
                  "first_difference"]


def rows_of(raw, separator):
    expect(raw.startswith(b"\xef\xbb\xbf"), "summary.csv has no byte-order mark")
    text = raw.decode("utf-8")  # fails the test if it is not valid UTF-8
    rows = list(csv.reader(io.StringIO(text.lstrip("\ufeff")), delimiter=separator))
    expect(len({len(row) for row in rows}) == 1, "rows of different lengths: %r" % rows)
    return {row[0]: row for row in rows[1:]}, rows[0]


def card(sheet, name):
    found = [c for c in sheet.cards if c["name"] == name]
    expect(len(found) == 1, "no single card for %s: %r" % (name, [c["name"] for c in sheet.cards]))
    return found[0] if found else {"name": name, "link": None, "text": "", "notes": 0, "items": 0}


work = tempfile.mkdtemp()
try:
    klass = os.path.join(work, "class")
    os.mkdir(klass)
    shutil.copy(os.path.join(scripts, "square.txt"), klass)
    with open(os.path.join(klass, "Šárka.txt"), "w") as f:
        f.write("p(2) c(255,0,0) f(100) r(90) f(100)\n")
    with open(os.path.join(klass, "Ondra.TXT"), "w") as f:
        f.write("p(0) f(100)\n")
    with open(os.path.join(klass, "=SUM(1).txt"), "w") as f:
        f.write("p(1) F(100) c(0 0 255)\nf(50,5)\n# note\nf(1) r(1) f(1)\n")
    with open(os.path.join(klass.encode(), b"\xe9t\xe9.txt"), "wb") as f:
        f.write(b"p(2) f(100) \xe9(1)\n")  # a Latin-1 letter in the warning's quote too
    os.symlink(os.path.join(work, "nowhere"), os.path.join(klass, "gone.txt"))
    with open(os.path.join(klass, "notes.md"), "w") as f:
        f.write("f(1)\n")

    languages = [("en", {"LC_ALL": "C.UTF-8", "LANGUAGE": ""}, ",")]
    czech = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower()
    if "cs_cz.utf8" in czech.split():
        languages.append(("cs", {"LC_ALL": "", "LANGUAGE": "", "LANG": "cs_CZ.UTF-8"}, ";"))
    else:
        expect(False, "the cs_CZ.UTF-8 locale is missing: run scripts/install-deps.sh")

    texts = {
        "en": dict(warnings="5 warnings from --check", match="Match: ", model_share="Of the model's lines",
                   line="Line 2, column 5: zelva takes only whole numbers.", move="Move 1, line 1 of the script:",
                   pen="the model has the pen down, this script has the pen up.", not_taken="notes.md: its name does not match *.txt",
                   first="'F' is not a command", fail="fail", more="2 more warnings", rendered="rendered"),
        "cs": dict(warnings="5 varování z --check", match="Shoda: ", model_share="Z čar vzoru",
                   line="Řádek 2, sloupec 5: zelva bere jen celá čísla.", move="Tah 1, řádek 1 skriptu:",
                   pen="vzor má pero dole, tento skript má pero nahoře.", not_taken="notes.md: jméno neodpovídá masce *.txt",
                   first="'F' není příkaz", fail="neprošel", more="2 další varování", rendered="vykreslen"),
    }
    for language, env, separator in languages:
        t = texts[language]
        raw, sheet = run_batch(klass, os.path.join(work, "out-" + language), env)
        rows, header = rows_of(raw, separator)
        # A program reads the table by its column names: the same in every language.
        expect(header == ENGLISH_HEADER, "%s: header %r" % (language, header))
        expect(sorted(rows) == sorted(["square.txt", "Šárka.txt", "Ondra.TXT", "'=SUM(1).txt",
                                       "\\xE9t\\xE9.txt", "gone.txt"]), "%s: rows %r" % (language, sorted(rows)))
        trap = rows.get("'=SUM(1).txt", [""] * 19)
        expect(trap[6:9] == ["5", "1", "6"] and trap[9].startswith(t["first"]),
               "%s: first warning of the trap row: %r" % (language, trap[6:10]))
        expect(trap[1] == t["rendered"] and trap[14] == t["fail"], "%s: statuses %r" % (language, trap))
        if separator == ";":
            expect("," in rows["Šárka.txt"][4] or rows["Šárka.txt"][4].isdigit(),
                   "cs: seconds without a decimal comma: %r" % rows["Šárka.txt"][4])

        expect(sheet.lang == language, "%s: page language %r" % (language, sheet.lang))
        trap_card = card(sheet, "=SUM(1).txt")
        expect(t["warnings"] in trap_card["text"] and t["line"] in trap_card["text"],
               "%s: the trap card lacks its warnings: %r" % (language, trap_card["text"]))
        expect(trap_card["items"] == 5 and trap_card["notes"] >= 5 and t["more"] in trap_card["text"],
               "%s: not every warning with its note on the card: %r" % (language, trap_card))
        ondra = card(sheet, "Ondra.TXT")
        expect(t["move"] in ondra["text"] and t["pen"] in ondra["text"],
               "%s: difference not in the script's words: %r" % (language, ondra["text"]))
        expect(t["match"] in ondra["text"] and t["model_share"] in ondra["text"],
               "%s: shares not labelled: %r" % (language, ondra["text"]))
        passing = card(sheet, "square.txt")
        for jargon in ("pen-", "line-to", "call ", t["move"].split(",")[0] + ","):
            expect(jargon not in passing["text"], "%s: %r on the passing card" % (language, jargon))
        for c in sheet.cards:
            expect("pen-width" not in c["text"] and "pen-colour" not in c["text"],
                   "%s: drawing-call jargon on %s" % (language, c["name"]))
        expect(card(sheet, "gone.txt")["link"] is None, "%s: the dangling script is linked" % language)
        expect(card(sheet, "\\xE9t\\xE9.txt")["link"] is not None, "%s: the Latin-1 name lost its link" % language)
        expect(t["not_taken"] in sheet.others, "%s: files not taken: %r" % (language, sheet.others))
finally:
    shutil.rmtree(work)

if failures:
    print("%d check(s) failed" % len(failures))
    sys.exit(1)
print("batch sheet and table: all checks passed")
