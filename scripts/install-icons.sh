#!/usr/bin/env bash
# Installs the pinned icon sets the art is drawn from into the icon cache
# ($QUOR_ICONS, by default ~/.cache/quor-escape/icons), unless they are there.
set -euo pipefail
icons="${QUOR_ICONS:-${XDG_CACHE_HOME:-$HOME/.cache}/quor-escape/icons}"
sets=(
  "@iconify-json/fluent-emoji-flat@1.2.6"
  "@iconify-json/game-icons@1.2.4"
)

installed() {
  local name="${1%@*}" version="${1##*@}"
  local manifest="$icons/node_modules/$name/package.json"
  [ -f "$manifest" ] && grep -q "\"version\": *\"$version\"" "$manifest"
}

for set in "${sets[@]}"; do
  if ! installed "$set"; then
    echo "Installing the icon sets into $icons"
    mkdir -p "$icons"
    npm install --prefix "$icons" --no-save --no-audit --no-fund --loglevel=error "${sets[@]}"
    break
  fi
done
