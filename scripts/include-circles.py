#!/usr/bin/env python3
"""Circles in the #include lines under src/: between files, and between
units (a header and its source taken as one). Also lists every include of
the game (src/game/) from the engine (src/escapes/). Exits 1 on a circle
between files or an engine file that includes the game; circles between
units are listed only.

    scripts/include-circles.py [REPO]
"""
import os, re, sys
from collections import defaultdict
root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
src = os.path.join(root, 'src')
files = {}
for d, _, names in os.walk(src):
    for n in names:
        if n.endswith(('.h', '.cpp')):
            p = os.path.relpath(os.path.join(d, n), src)
            files[p] = open(os.path.join(d, n), encoding='utf-8').read()
inc = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
def resolve(frm, name):
    if name in files: return name
    local = os.path.normpath(os.path.join(os.path.dirname(frm), name))
    if local in files: return local
    return None  # generated or outside src
edges = defaultdict(set)
for f, text in files.items():
    for name in inc.findall(text):
        r = resolve(f, name)
        if r: edges[f].add(r)
def sccs(nodes, edges):
    index, low, stack, on, out, i = {}, {}, [], set(), [], [0]
    sys.setrecursionlimit(100000)
    def visit(v):
        index[v] = low[v] = i[0]; i[0] += 1; stack.append(v); on.add(v)
        for w in edges.get(v, ()):
            if w not in index: visit(w); low[v] = min(low[v], low[w])
            elif w in on: low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop(); on.discard(w); comp.append(w)
                if w == v: break
            if len(comp) > 1 or v in edges.get(v, ()): out.append(sorted(comp))
    for v in sorted(nodes):
        if v not in index: visit(v)
    return out
fc = sccs(files, edges)
unit = lambda f: os.path.splitext(f)[0]
uedges = defaultdict(set)
for f, ts in edges.items():
    for t in ts:
        if unit(t) != unit(f): uedges[unit(f)].add(unit(t))
uc = sccs({unit(f) for f in files}, uedges)
print(f"files: {len(files)}, include lines resolved: {sum(map(len, edges.values()))}")
print(f"circles between files: {len(fc)}")
for c in fc: print("  ", " -> ".join(c))
print(f"circles between units (a .h with its .cpp): {len(uc)}")
for c in uc: print("  ", ", ".join(c))
esc = [(f, t) for f, ts in edges.items() if f.startswith('escapes/') for t in ts if t.startswith('game/')]
print(f"escapes/ including game/: {len(esc)}")
for f, t in esc: print("  ", f, "->", t)
sys.exit(1 if fc or esc else 0)
