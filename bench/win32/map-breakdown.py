#!/usr/bin/env python3
"""Where the bytes of a program go, from its GNU ld map (-Wl,-Map): the
bytes of each output section that each library or object put there.
  map-breakdown.py <program.map> [top]"""
import collections
import re
import sys

SECTIONS = (".text", ".rdata", ".eh_frame", ".data")


def origin(path):
    member = re.match(r".*/([^/]+\.a)\(.*\)$", path)
    return member.group(1) if member else path.rsplit("/", 1)[-1]


def main():
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 6
    sums = collections.defaultdict(collections.Counter)
    output = None
    split = None  # an input section whose name filled its line
    for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        head = re.match(r"^(\.\S+)\s", line)
        if head:
            output = head.group(1)
            continue
        if split is not None:
            rest = re.match(r"^\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$", line)
            if rest:
                sums[output][origin(rest.group(2))] += int(rest.group(1), 16)
            split = None
            continue
        entry = re.match(r"^ \.\S+\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if entry:
            sums[output][origin(entry.group(2))] += int(entry.group(1), 16)
        elif re.match(r"^ \.\S+$", line):
            split = line
    for section in SECTIONS:
        counts = sums.get(section)
        if not counts:
            continue
        parts = ", ".join(f"{name} {size}" for name, size in counts.most_common(top) if size)
        print(f"  {section} {sum(counts.values())}: {parts}")


main()
