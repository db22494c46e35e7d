#!/usr/bin/env python3
"""Writes the C++ exports of a fake module library from its table.

Usage: gen_fake.py <table> <output.cpp>
The table's format is in fake_journal.h; every export goes through
fake_runtime.cpp, which journals it and finds its answer.
"""
import re
import sys

KINDS = {"checked": "Checked", "trunc_full": "TruncFull", "trunc_min": "TruncMin"}

# shape: (counts it takes with their defaults, takes a kind, takes a default answer)
SHAPES = {
    "void": ([], False, False),
    "text": ([], False, False),
    "int": ([], False, False),
    "clone": ([], False, False),
    "clone_text": ([1], False, False),
    "clone_int": ([], False, False),
    "icon": ([], False, False),
    "version": ([], False, True),
    "create": ([], False, False),
    "free": ([], False, False),
    "alarm": ([], False, True),
    "retreat": ([], False, True),
    "func": ([0], False, True),
    "func_int": ([0], False, True),
    "card": ([], True, True),
    "query": ([None, None], True, True),
    "calculate": ([None], False, True),
    "memory": ([], False, True),
    "get": ([], True, True),
    "number": ([], False, True),
    "buffers": ([None, None], False, True),
    "text_func": ([None], False, True),
    "text_find": ([None], False, True),
    "choice": ([None, None], True, True),
}

INT_ANSWERS = {"alarm", "retreat", "func", "func_int", "calculate", "memory", "text_func"}


class TableError(Exception):
    pass


def unescape(text):
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            nxt = text[i + 1]
            mapped = {"t": "\t", "r": "\r", "n": "\n", "\\": "\\", "s": " "}.get(nxt)
            if mapped is None:
                raise TableError("unknown escape \\" + nxt)
            out.append(mapped)
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def c_string(text):
    """A C++ literal of the text's 1251 bytes (octal escapes, so none runs on)."""
    out = []
    for b in text.encode("cp1251"):
        ch = chr(b)
        if 0x20 <= b < 0x7F and ch not in '"\\':
            out.append(ch)
        else:
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def parse_line(line):
    head, eq, default = line.partition("=")
    words = head.split()
    if len(words) < 2:
        raise TableError("an export needs a name and a shape")
    name, shape, rest = words[0], words[1], words[2:]
    if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
        raise TableError("not an export name: " + name)
    if shape not in SHAPES:
        raise TableError("unknown shape: " + shape)
    wanted, takes_kind, takes_answer = SHAPES[shape]
    kind = None
    if takes_kind:
        if not rest or rest[-1] not in KINDS:
            raise TableError(shape + " needs a kind: " + ", ".join(KINDS))
        kind = KINDS[rest.pop()]
    if len(rest) > len(wanted) or not all(w.isdigit() for w in rest):
        raise TableError("counts of " + shape + ": " + str(len(wanted)))
    counts = [int(w) for w in rest] + wanted[len(rest):]
    if None in counts:
        raise TableError(shape + " needs " + str(len(wanted)) + " counts")
    answer = None
    if eq:
        if not takes_answer:
            raise TableError(shape + " takes no answer")
        answer = unescape(default.strip())
        if shape in INT_ANSWERS and not re.fullmatch(r"-?\d+", answer):
            raise TableError("an int answer: " + answer)
    return name, shape, counts, kind, answer


def texts(n):
    return ["const char* t%d" % i for i in range(1, n + 1)]


def text_args(n):
    return ["Text(t%d)" % i for i in range(1, n + 1)]


def outs(m):
    params = []
    for i in range(1, m + 1):
        params += ["char* b%d" % i, "int32_t* l%d" % i]
    return params, ["{b%d, l%d}" % (i, i) for i in range(1, m + 1)]


def export(name, shape, counts, kind):
    """The return type, the parameters and the body of one export."""
    q = '"%s"' % name
    if shape in ("void", "text", "int", "clone", "clone_text", "clone_int"):
        params = {"void": [], "text": texts(1), "int": ["int32_t v"], "clone": ["int32_t clone"],
                  "clone_text": ["int32_t clone"] + texts(counts[0] if counts else 0),
                  "clone_int": ["int32_t clone", "int32_t v"]}[shape]
        args = [("Int(%s)" % p.split()[-1]) if p.startswith("int32_t") else
                "Text(%s)" % p.split()[-1] for p in params]
        return "void", params, "Call(%s, {%s});" % (q, ", ".join(args))
    if shape == "icon":
        return "void", ["const QzIconData* icon"], "Icon(%s, icon);" % q
    if shape == "version":
        return "void", ["char* buffer"], "Version(%s, buffer);" % q
    if shape == "create":
        return "void", ["int32_t* clone"], "Create(%s, clone);" % q
    if shape == "free":
        return "void", ["int32_t clone"], "Free(%s, clone);" % q
    if shape in ("alarm", "retreat"):
        step = 1 if shape == "alarm" else -1
        return "int32_t", ["int32_t clone"], "return Count(%s, clone, %d);" % (q, step)
    if shape == "func":
        args = ["Int(clone)"] + text_args(counts[0])
        return ("int32_t", ["int32_t clone"] + texts(counts[0]),
                "return Func(%s, {%s});" % (q, ", ".join(args)))
    if shape == "func_int":
        args = ["Int(clone)"] + text_args(counts[0]) + ["Int(v)"]
        return ("int32_t", ["int32_t clone"] + texts(counts[0]) + ["int32_t v"],
                "return Func(%s, {%s});" % (q, ", ".join(args)))
    if shape in ("card", "query"):
        n, m = (0, 1) if shape == "card" else counts
        out_params, out_args = outs(m)
        args = ["Int(clone)"] + text_args(n)
        card = ", true" if shape == "card" else ""
        return ("QzBool", ["int32_t clone"] + texts(n) + out_params,
                "return Query(%s, Kind::%s, {%s}, {%s}%s);"
                % (q, kind, ", ".join(args), ", ".join(out_args), card))
    if shape == "choice":
        n, m = counts
        out_params, out_args = outs(m)
        return ("int32_t", ["int32_t clone"] + texts(n) + out_params,
                "return Choice(%s, Kind::%s, {%s}, {%s});"
                % (q, kind, ", ".join(["Int(clone)"] + text_args(n)), ", ".join(out_args)))
    if shape == "calculate":
        args = ["Int(clone)"] + text_args(counts[0])
        return ("QzBool", ["int32_t clone"] + texts(counts[0]),
                "return Calculate(%s, clone, {%s});" % (q, ", ".join(args)))
    if shape == "memory":
        return "int32_t", ["int32_t clone"], "return Memory(%s, clone);" % q
    if shape == "number":
        return ("QzBool", ["int32_t clone", "int32_t* number"],
                "return Number(%s, clone, number);" % q)
    if shape == "buffers":
        n, m = counts
        bufs = ["char* b%d" % i for i in range(1, m + 1)]
        return ("QzBool", ["int32_t clone"] + texts(n) + bufs,
                "return Buffers(%s, {%s}, {%s});"
                % (q, ", ".join(["Int(clone)"] + text_args(n)), ", ".join("b%d" % i for i in range(1, m + 1))))
    if shape == "get":
        return ("QzBool", ["int32_t clone", "char* b1", "int32_t* l1"],
                "return Get(%s, Kind::%s, clone, {b1, l1});" % (q, kind))
    if shape == "text_func":
        return ("int32_t", texts(counts[0]),
                "return Func(%s, {%s});" % (q, ", ".join(text_args(counts[0]))))
    # text_find
    return ("QzBool", texts(counts[0]) + ["char* buffer"],
            "return TextFind(%s, {%s}, buffer);" % (q, ", ".join(text_args(counts[0]))))


def generate(table_path):
    entries, seen = [], set()
    with open(table_path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            try:
                entry = parse_line(line)
            except (TableError, UnicodeEncodeError) as e:
                raise SystemExit("%s:%d: %s" % (table_path, number, e))
            if entry[0] in seen:
                raise SystemExit("%s:%d: %s listed twice" % (table_path, number, entry[0]))
            seen.add(entry[0])
            entries.append(entry)
    if not entries:
        raise SystemExit(table_path + ": no exports")

    lines = [
        "// Generated by gen_fake.py from %s; edit the table, not this file."
        % table_path.replace("\\", "/").rsplit("/", 1)[-1],
        '#include "modules/common/tests/fakes/fake_runtime.h"',
        "",
        "using std::int32_t;",
        "using namespace qzfake;",
        "",
        "namespace qzfake {",
        "const Export kTable[] = {",
    ]
    for name, _, _, _, answer in entries:
        lines.append('    {"%s", %s},' % (name, "nullptr" if answer is None else c_string(answer)))
    lines += ["};", "const int kTableSize = %d;" % len(entries), "}  // namespace qzfake", ""]
    for name, shape, counts, kind, _ in entries:
        result, params, body = export(name, shape, counts, kind)
        lines.append("QZ_EXPORT %s %s(%s) { %s }" % (result, name, ", ".join(params), body))
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: gen_fake.py <table> <output.cpp>")
    text = generate(sys.argv[1])
    with open(sys.argv[2], "w", encoding="ascii") as f:
        f.write(text)


if __name__ == "__main__":
    main()
