#!/usr/bin/env python3
"""assemble.py TEMPLATE STYLE PAGE_JS CORE_JS OUT_HTML

Puts the page, its style and the core (WebAssembly inside its script) into
one file, with a Content-Security-Policy that allows exactly those inline
pieces and nothing from anywhere else."""
import base64
import hashlib
import sys

template, style, page, core, out = sys.argv[1:6]


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode() + "'"


style_text = read(style)
page_text = read(page)
# A script element ends at the first "</script"; the core has none, and
# must not gain one unnoticed.
core_text = read(core).strip()
for text in (core_text, page_text):
    if '</script' in text.lower():
        sys.exit('assemble.py: a script holds "</script"')
csp = '; '.join([
    "default-src 'none'",
    f"script-src {digest(core_text)} {digest(page_text)} 'wasm-unsafe-eval'",
    f"style-src {digest(style_text)}",
    # The offline app's pieces, asked for only over HTTPS.
    "manifest-src 'self'", "worker-src 'self'", "img-src 'self'",
    "base-uri 'none'", "form-action 'none'", "object-src 'none'",
])
html = read(template)
for key, value in (('@CSP@', csp), ('@STYLE@', style_text), ('@CORE@', core_text), ('@PAGE@', page_text)):
    html = html.replace(key, value, 1)
with open(out, 'w', encoding='utf-8', newline='\n') as f:
    f.write(html)
