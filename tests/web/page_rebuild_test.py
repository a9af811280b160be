#!/usr/bin/python3
"""An edit to any header of the model or the window description builds the
page again: in a copy of the tree (the real one is left alone), the page is
built once, then each header in turn is touched and the page built again;
its core and the page itself must be new each time, and a build with
nothing touched must leave them as they are.

page_rebuild_test.py SOURCE_DIR WORK_DIR"""
import glob
import os
import shutil
import subprocess
import sys
import time

source, work = (os.path.abspath(a) for a in sys.argv[1:3])
failures = []


def check(ok, what):
    print(('ok   ' if ok else 'FAIL ') + what, flush=True)
    if not ok:
        failures.append(what)


shutil.rmtree(work, ignore_errors=True)
tree, build = os.path.join(work, 'src'), os.path.join(work, 'build')
# The project's files, tracked or new, without any build or release folder in the tree.
listed = subprocess.run(['git', '-C', source, 'ls-files', '-z', '--cached', '--others', '--exclude-standard'],
                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
if listed.returncode == 0:
    for name in filter(None, listed.stdout.decode().split('\0')):
        if os.path.isfile(os.path.join(source, name)):
            os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(tree, name))
else:
    shutil.copytree(source, tree, ignore=shutil.ignore_patterns('build', '.git', 'dist'))
subprocess.run(['cmake', '-S', tree, '-B', build, '-DBUILD_TESTING=OFF', '-DANTROPO_WEB=ON'],
               check=True, stdout=subprocess.DEVNULL)


def build_page():
    subprocess.run(['cmake', '--build', build, '--target', 'antropo_web', '-j4'], check=True,
                   stdout=subprocess.DEVNULL)
    page = glob.glob(os.path.join(build, 'ui', 'web', 'site', '*.html'))
    core = os.path.join(build, 'web', 'ui', 'web', 'antropo_core.js')
    return [os.stat(p).st_mtime_ns for p in page + [core]]


before = build_page()
check(len(before) == 2, 'the page and its core are built')
check(build_page() == before, 'nothing touched: nothing built again')
headers = sorted(glob.glob(os.path.join(tree, 'model', '*.h')) + glob.glob(os.path.join(tree, 'ui', 'layout', '*.h')))
check(len(headers) >= 2, f'{len(headers)} headers of the model and the window description')
for header in headers:
    # Later than anything built so far, and not in the future, which make would warn of.
    while time.time_ns() <= max(before):
        time.sleep(0.01)
    os.utime(header)
    after = build_page()
    name = os.path.relpath(header, tree)
    check(after[0] > before[0], f'{name} touched: the page is built again')
    check(after[1] > before[1], f'{name} touched: its core is built again')
    before = after
shutil.rmtree(work, ignore_errors=True)
if failures:
    print(f'{len(failures)} failed')
    sys.exit(1)
print('all passed')
