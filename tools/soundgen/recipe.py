"""The sound table's rows: a sound name, its family and the parameters its
family's recipe reads."""

import zlib

import numpy as np


class RecipeError(Exception):
    pass


class Params:
    """A row's key=value parameters; a recipe asks for each with its default,
    and a key that no recipe asked for is an error."""

    def __init__(self, name, pairs):
        self.name = name
        self.values = dict(pairs)
        self.asked = set()

    def _get(self, key, default):
        self.asked.add(key)
        return self.values.get(key, default)

    def number(self, key, default):
        value = self._get(key, default)
        try:
            return float(value)
        except ValueError:
            raise RecipeError(f"{key}={value} is not a number") from None

    def count(self, key, default):
        return int(round(self.number(key, default)))

    def word(self, key, default, choices):
        value = self._get(key, default)
        if value not in choices:
            raise RecipeError(f"{key}={value} is none of {', '.join(choices)}")
        return value

    def numbers(self, key, default):
        """A comma-separated list of numbers."""
        value = self._get(key, default)
        try:
            return [float(part) for part in str(value).split(",")]
        except ValueError:
            raise RecipeError(f"{key}={value} is not a list of numbers") from None

    def unused(self):
        return sorted(set(self.values) - self.asked)


class Row:
    def __init__(self, path, number, name, family, pairs):
        self.where = f"{path}:{number}"
        self.name = name
        self.family = family
        self.pairs = pairs

    def params(self):
        return Params(self.name, self.pairs)

    def rng(self):
        """Random numbers of the name's own, so that a sound renders the same every build."""
        return np.random.default_rng(zlib.crc32(self.name.encode("utf-8")))

    def key(self):
        return " ".join([self.family] + [f"{k}={v}" for k, v in self.pairs])


def read_rows(path):
    """The table: one sound a line, `Name family key=value ...`; `#` starts a comment."""
    rows = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) < 2:
                raise RecipeError(f"{path}:{number}: {words[0]} has no family")
            pairs = []
            for word in words[2:]:
                key, equals, value = word.partition("=")
                if not equals or not key or not value:
                    raise RecipeError(f"{path}:{number}: {word} is not key=value")
                pairs.append((key, value))
            if words[0] in rows:
                raise RecipeError(f"{path}:{number}: {words[0]} has a row already at {rows[words[0]].where}")
            rows[words[0]] = Row(path, number, words[0], words[1], pairs)
    return rows
