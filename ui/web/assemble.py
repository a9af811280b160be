#!/usr/bin/env python3
"""assemble.py TEMPLATE STYLE PAGE_JS FORM_JSON CORE_JS OUT_HTML

Puts the page, its style, the form written from the window description
(FORM_JSON, by page_markup) and the core (WebAssembly inside its script) into
one file, with a Content-Security-Policy that allows exactly those inline
pieces and nothing from anywhere else."""
import base64
import hashlib
import html
import json
import re
import sys

template, style, page, form_json, core, out = sys.argv[1:7]


def read(path):
    with open(path, encoding='utf-8') as f:
        return f.read()


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode('utf-8')).digest()).decode() + "'"


form = json.loads(read(form_json))
# The controls' places first, then how they are drawn; the narrow layout
# starts where the window no longer fits.
style_text = form['style'] + read(style).replace('@WIDTH@', str(form['width']))
page_text = read(page)
# A script element ends at the first "</script"; the core has none, and
# must not gain one unnoticed.
core_text = read(core).strip()
for text in (core_text, page_text):
    if '</script' in text.lower():
        sys.exit('assemble.py: a script holds "</script"')
if '</style' in style_text.lower():
    sys.exit('assemble.py: the style holds "</style"')
csp = '; '.join([
    "default-src 'none'",
    f"script-src {digest(core_text)} {digest(page_text)} 'wasm-unsafe-eval'",
    f"style-src {digest(style_text)}",
    # The offline app's pieces and the icon, asked for only from the page's own place.
    "manifest-src 'self'", "worker-src 'self'", "img-src 'self'",
    "base-uri 'none'", "form-action 'none'", "object-src 'none'",
])
parts = {'CSP': csp, 'TITLE': html.escape(form['title']), 'STYLE': style_text, 'FORM': form['markup'],
         'CORE': core_text, 'PAGE': page_text}
# One pass, so that no piece's text is taken for another's place.
result = re.sub(r'@(CSP|TITLE|STYLE|FORM|CORE|PAGE)@', lambda m: parts[m.group(1)], read(template))
with open(out, 'w', encoding='utf-8', newline='\n') as f:
    f.write(result)
