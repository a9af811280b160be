#!/usr/bin/env python3
"""shell_commands.py SCRIPT...: the commands the shell scripts call, one a line.

The first word of each simple command (after the shell's own keywords,
`sudo`, `env`, `exec`, `timeout N`, variable assignments and redirections),
comments and here-documents left out. Enough to find the programs a script
needs; words it only passes as arguments are not commands."""
import re
import sys

LEADERS = {"if", "then", "else", "elif", "do", "while", "until", "!", "{", "time", "exec", "sudo", "env",
           "command", "nice", "setsid", "xargs", "-u", "-v", "nohup"}
SEPARATORS = re.compile(r"\|\||&&|[|;&`]|\$\(|\(|\)|\bthen\b|\bdo\b|\belse\b")
WORD = re.compile(r"[a-z][a-z0-9._+-]*$")


def commands(text):
    found = set()
    heredoc = None
    array = False
    for line in text.splitlines():
        if array:  # the words of an array are data
            array = ")" not in line
            continue
        line = re.sub(r"\b[A-Za-z_][A-Za-z0-9_]*\+?=\([^)]*\)", "", line)
        if re.search(r"\b[A-Za-z_][A-Za-z0-9_]*\+?=\(", line):
            array = True
            continue
        if heredoc:
            if line.strip() == heredoc:
                heredoc = None
            continue
        m = re.search(r"<<-?\s*['\"]?(\w+)['\"]?", line)
        if m:
            heredoc = m.group(1)
        line = re.sub(r"(^|\s)#.*", "", line)
        # Quoted text is not a command, except inside $( ) on one line.
        line = re.sub(r"'[^']*'", "''", line)
        for part in SEPARATORS.split(line):
            words = part.split()
            while words:
                w = words[0]
                if w in LEADERS or w in ("$sudo", "\"$sudo\"") or re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", w) or re.match(r"^[0-9]*[<>]", w):
                    words.pop(0)
                elif w in ("timeout",) and len(words) > 1:
                    words.pop(0)
                    if re.match(r"^[0-9.]+[smh]?$", words[0]):
                        words.pop(0)
                    continue
                else:
                    break
            if words and WORD.match(words[0]):
                found.add(words[0])
    return found


names = set()
for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        names |= commands(f.read())
print("\n".join(sorted(names)))
