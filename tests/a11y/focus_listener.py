#!/usr/bin/python3
"""Writes every focus event on the accessibility bus to a file, a line each:
the event, then the role and name of its source and of the source's parent."""
import sys

import pyatspi

out = open(sys.argv[1], "w", buffering=1)


def record(event):
    if event.type.startswith("object:state-changed:focused") and not event.detail1:
        return
    try:
        source = event.source
        parent = source.parent
        line = "\t".join([event.type, source.getRoleName(), source.name,
                          parent.getRoleName() if parent else "", parent.name if parent else ""])
    except Exception as error:  # the object may be gone already
        line = "\t".join([event.type, "?", str(error), "", ""])
    out.write(line + "\n")


for kind in ("focus:", "object:state-changed:focused"):
    pyatspi.Registry.registerEventListener(record, kind)
out.write("ready\n")
pyatspi.Registry.start()
