"""Parses T-SQL batches with sqlfluff's tsql dialect (parse errors only, no lint rules).

    parse_tsql.py FILE...

Each FILE holds batches separated by lines holding only "/" (db/README.md). A batch that opens
with a comment line "-- source: NAME" is named NAME in the report. Prints one line per
refused batch (file, batch number, name, sqlfluff's message) and exits 1 when any was refused,
0 when every batch parsed. One process parses many batches (sqlfluff's command line would
start Python for each), spread over a few worker processes.
"""

import multiprocessing
import os
import re
import sys

from sqlfluff.core import FluffConfig, Linter

# Valid T-SQL that sqlfluff 1.4.5's tsql dialect refuses. Each is taken out of (or rewritten in)
# the text before it is parsed, so the rest of the batch is still checked; a note names every
# batch that needed one.
KNOWN_GAPS = [
    # The connection's first statement (Connection's after-open list).
    (re.compile(r"^[ \t]*SET[ \t]+DATEFORMAT[ \t]+(dmy|mdy|ymd|ydm|myd|dym)[ \t]*;?[ \t]*$",
                re.IGNORECASE | re.MULTILINE), "",
     "sqlfluff's tsql dialect has no SET DATEFORMAT statement"),
    # Dialect::limitSelect of a SELECT DISTINCT: T-SQL writes TOP after DISTINCT.
    (re.compile(r"\bSELECT[ \t\n]+DISTINCT[ \t\n]+TOP\b", re.IGNORECASE), "SELECT TOP",
     "sqlfluff's tsql dialect takes TOP only right after SELECT (SELECT DISTINCT TOP n is T-SQL)"),
    # A bound text travels as its UTF-16 bytes; the recording driver writes them as a binary
    # literal, which the lexer does not know. A variable stands in its place.
    (re.compile(r"\b0x[0-9A-Fa-f]*\b"), "@bytes",
     "sqlfluff's tsql lexer has no binary literals (0x...)"),
]

_linter = None


def batches(text):
    """(first line number, text) of each non-empty batch of a "/"-separated script."""
    out, current, start = [], [], 1
    for number, line in enumerate(text.split("\n"), 1):
        if line.strip() == "/":
            out.append((start, "\n".join(current)))
            current, start = [], number + 1
        else:
            current.append(line)
    out.append((start, "\n".join(current)))
    return [(s, b) for s, b in out if b.strip()]


def name_of(batch):
    """What a "-- source: ..." line among the comments that open the batch names, or ""."""
    for line in batch.split("\n"):
        stripped = line.strip()
        if not stripped:
            continue
        if not stripped.startswith("--"):
            break
        if stripped[2:].strip().startswith("source:"):
            return stripped[2:].strip()[len("source:"):].strip()
    return ""


def _start():
    global _linter
    _linter = Linter(config=FluffConfig(overrides={"dialect": "tsql"}))


def _parse(job):
    """Report lines and notes of one batch: job is (path, index, first line, text)."""
    path, index, start, batch = job
    name = name_of(batch)
    where = "%s: batch %d (line %d%s)" % (path, index, start, ", " + name if name else "")
    notes = []
    for pattern, replacement, reason in KNOWN_GAPS:
        batch, count = pattern.subn(replacement, batch)
        if count:
            notes.append("%s: %s" % (where, reason))
    if not "\n".join(l for l in batch.split("\n") if not l.strip().startswith("--")).strip():
        return [], notes
    errors = ["%s: %s" % (where, v.desc()) for v in _linter.parse_string(batch).violations]
    return errors, notes


def main(paths):
    jobs = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for index, (start, batch) in enumerate(batches(text), 1):
            jobs.append((path, index, start, batch))
    workers = max(1, min(4, os.cpu_count() or 1))
    with multiprocessing.Pool(workers, initializer=_start) as pool:
        results = pool.map(_parse, jobs, chunksize=4)
    refused = 0
    for errors, notes in results:
        for note in notes:
            print("note: " + note)
        for error in errors:
            print(error)
        refused += 1 if errors else 0
    print("%d batches parsed, %d refused" % (len(jobs), refused))
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
