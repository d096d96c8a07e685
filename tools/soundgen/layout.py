"""Lays out Data/Sounds/: every sound name's recording where there is one,
else its rendering from its row of the recipe table; a name without a row
stops the build."""

import json
import os
import shutil
from concurrent.futures import ProcessPoolExecutor

import recipe
import render

EXTENSIONS = (".wav", ".mp3", ".ogg")
MANIFEST = ".soundgen-manifest.json"


def recording(recordings, name):
    for extension in EXTENSIONS:
        path = os.path.join(recordings, name + extension)
        if os.path.isfile(path):
            return path
    return None


def rows_for(names, registered, rows, table):
    """The recipe row of every name; a name without one, or a row of no registered name, stops the build."""
    missing = [name for name in names if name not in rows]
    if missing:
        raise recipe.RecipeError(f"{table}: no recipe row for {', '.join(missing)}")
    unused = [row for name, row in rows.items() if name not in registered]
    if unused:
        raise recipe.RecipeError(f"{unused[0].where}: {unused[0].name} is no sound the game registers")
    return [rows[name] for name in names]


def render_one(row, target):
    """None when the row rendered, else what went wrong."""
    try:
        render.write(row, target)
    except recipe.RecipeError as error:
        return str(error)
    return None


def render_all(jobs):
    """Renders (row, target) pairs on all cores; stops naming every row that failed."""
    if len(jobs) < 2:
        errors = [render_one(*job) for job in jobs]
    else:
        with ProcessPoolExecutor(max_workers=min(len(jobs), os.cpu_count() or 1)) as pool:
            errors = list(pool.map(render_one, *zip(*jobs)))
    errors = [error for error in errors if error]
    if errors:
        raise recipe.RecipeError("\n".join(errors))


def lay_out(names, recordings, table, out):
    """Data/Sounds: each name's recording, else its rendering; renders only what
    changed since the last run (the manifest of fingerprints in out)."""
    os.makedirs(out, exist_ok=True)
    names = list(dict.fromkeys(names))
    recorded = {name: recording(recordings, name) for name in names}
    rows = rows_for([name for name in names if not recorded[name]], names, recipe.read_rows(table), table)
    manifest_path = os.path.join(out, MANIFEST)
    manifest = {}
    if os.path.isfile(manifest_path):
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
    wanted, jobs = set(), []
    for name, source in recorded.items():
        if source:
            shutil.copyfile(source, os.path.join(out, os.path.basename(source)))
            wanted.add(os.path.basename(source))
    for row in rows:
        file_name = row.name + render.extension(row)
        wanted.add(file_name)
        fingerprint = render.fingerprint(row)
        if manifest.get(file_name) != fingerprint or not os.path.isfile(os.path.join(out, file_name)):
            jobs.append((row, os.path.join(out, file_name)))
            manifest[file_name] = fingerprint
    manifest = {name: value for name, value in manifest.items() if name in wanted}
    render_all(jobs)
    for file_name in os.listdir(out):
        if file_name.endswith(EXTENSIONS) and file_name not in wanted:
            os.remove(os.path.join(out, file_name))
    with open(manifest_path, "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=0, sort_keys=True)
    return rows
