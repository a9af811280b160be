#!/usr/bin/python3
"""python_imports.py SCRIPT...: the modules the Python scripts import that are
neither the standard library's nor the scripts' own, each with the file it
loads from on this machine ("MODULE PATH", or "MODULE -" where it is not
there), one a line. A module installed by hand hides a missing install step
until the first fresh machine, where the script stops at its import."""
import ast
import importlib.util
import pathlib
import sys

own = set()
imported = set()
for script in sys.argv[1:]:
    path = pathlib.Path(script)
    own.update(p.stem for p in path.parent.glob("*.py"))
    for node in ast.walk(ast.parse(path.read_text(encoding="utf-8"), script)):
        if isinstance(node, ast.Import):
            imported.update(alias.name.split(".")[0] for alias in node.names)
        elif isinstance(node, ast.ImportFrom) and node.level == 0 and node.module:
            imported.add(node.module.split(".")[0])

for module in sorted(imported - own - set(sys.stdlib_module_names)):
    try:
        found = importlib.util.find_spec(module)
    except (ImportError, ValueError):
        found = None
    origin = found and (found.origin if found.has_location
                        else next(iter(found.submodule_search_locations or []), None))
    print(module, origin or "-")
