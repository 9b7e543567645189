#!/usr/bin/env bash
# Writes content/sounds/<name>.wav (mono, 16-bit, 22050 Hz) for every line of recipes.txt.
# Needs only Debian's sox (scripts/install-deps installs it). Rerunnable: same bytes every run.
#   tools/sounds/generate.sh [name ...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../content/sounds"
mkdir -p "$out"
command -v sox >/dev/null || { echo "generate.sh: sox is missing (run scripts/install-deps)" >&2; exit 1; }
while read -r name effects; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  if [[ $# -gt 0 && " $* " != *" $name "* ]]; then continue; fi
  # shellcheck disable=SC2086  # the effects are words on purpose
  sox -R -n -r 22050 -c 1 -b 16 "$out/$name.wav" $effects
  echo "wrote content/sounds/$name.wav"
done < "$here/recipes.txt"
