#!/usr/bin/env python3
"""Rewrites the texts of a copy of the sources so that a compiler without GCC's
-fexec-charset stores them as the game does.

The game keeps its narrow string and character literals as Shift-JIS (CP932) bytes, and GCC
converts them from the UTF-8 sources (-fexec-charset=CP932). Clang stores UTF-8 only. This
script rewrites, in place, every non-ASCII character of a plain narrow literal as the \\xNN
escapes of its CP932 bytes, converted by the system's iconv (the one GCC uses), so that any
compiler then stores the same bytes. Comments and prefixed literals (u8, L, u, U, raw) are left
as they are: the first are not stored, and the others are not converted by GCC either.

usage: sjis_literals.py DIR     (every .cpp and .h file under DIR; run it on a copy)
"""
import os
import subprocess
import sys

HEX_DIGITS = set("0123456789abcdefABCDEF")
PREFIXES = ("u8", "u", "U", "L")


def scan_quoted(src, i):
    """End (one past the closing quote) of the quoted literal starting at src[i]."""
    quote = src[i]
    j = i + 1
    while src[j] != quote:
        if src[j] == "\n":
            raise ValueError(f"literal not closed on its line at offset {i}")
        j += 2 if src[j] == "\\" else 1
    return j + 1


def plain_literals(src):
    """(start, end) of every unprefixed string or character literal outside comments."""
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c.isdigit():
            # A number, whose digit separators (1'000) are not quotes.
            j = i + 1
            while j < n and (src[j].isalnum() or src[j] in "._'" or
                             (src[j] in "+-" and src[j - 1] in "eEpP")):
                j += 1
            i = j
        elif c.isalpha() or c == "_":
            j = i
            while j < n and (src[j].isalnum() or src[j] == "_"):
                j += 1
            word = src[i:j]
            if j < n and src[j] in "\"'" and word.endswith("R") and word[:-1] in ("",) + PREFIXES:
                open_paren = src.index("(", j)
                closing = ")" + src[j + 1:open_paren] + '"'
                i = src.index(closing, open_paren) + len(closing)
            elif j < n and src[j] in "\"'" and word in PREFIXES:
                i = scan_quoted(src, j)
            else:
                i = j
        elif c in "\"'":
            end = scan_quoted(src, i)
            yield i, end
            i = end
        else:
            i += 1


def cp932_bytes(chars):
    """Each character's CP932 bytes, from one call of iconv."""
    chars = sorted(chars)
    if not chars:
        return {}
    text = "\n".join(chars).encode("utf-8")
    done = subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP932"], input=text, capture_output=True)
    if done.returncode != 0:
        sys.exit("sjis_literals: iconv cannot convert the texts: " + done.stderr.decode(errors="replace"))
    # A line feed is never part of a two-byte CP932 character (their second bytes are 0x40 and up).
    parts = done.stdout.split(b"\n")
    if len(parts) != len(chars):
        sys.exit("sjis_literals: iconv gave an unexpected number of characters")
    return dict(zip(chars, parts))


def escaped(body, quote, table):
    out = []
    after_escape = False
    k = 0
    while k < len(body):
        ch = body[k]
        if ch == "\\":
            out.append(body[k:k + 2])
            k += 2
            after_escape = False
            continue
        if ord(ch) >= 128:
            out.append("".join(f"\\x{b:02X}" for b in table[ch]))
            after_escape = True
        else:
            if after_escape and ch in HEX_DIGITS:
                # A hex escape takes every hex digit after it: end the literal and start
                # another, which the compiler joins to it.
                if quote == "'":
                    raise ValueError("a hex digit after a converted character in a character literal")
                out.append('" "')
            out.append(ch)
            after_escape = False
        k += 1
    return quote + "".join(out) + quote


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: sjis_literals.py DIR")
    files = []
    for root, _, names in os.walk(sys.argv[1]):
        files += [os.path.join(root, f) for f in names if f.endswith((".cpp", ".h"))]
    work = {}
    chars = set()
    for path in sorted(files):
        with open(path, encoding="utf-8") as f:
            src = f.read()
        try:
            spans = [(s, e) for s, e in plain_literals(src) if not src[s:e].isascii()]
        except ValueError as e:
            sys.exit(f"sjis_literals: {path}: {e}")
        if spans:
            work[path] = (src, spans)
            for s, e in spans:
                chars.update(ch for ch in src[s:e] if ord(ch) >= 128)
    table = cp932_bytes(chars)
    for path, (src, spans) in work.items():
        pieces, last = [], 0
        for s, e in spans:
            pieces.append(src[last:s])
            try:
                pieces.append(escaped(src[s + 1:e - 1], src[s], table))
            except ValueError as err:
                sys.exit(f"sjis_literals: {path}: {err}")
            last = e
        pieces.append(src[last:])
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(pieces))
    print(f"sjis_literals: {len(work)} of {len(files)} files rewritten, {len(chars)} distinct characters")


main()
