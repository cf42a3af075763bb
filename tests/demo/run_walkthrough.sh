#!/bin/sh
# Plays the packed demo headless through walkthrough.txt and checks the state dumps.
# usage: run_walkthrough.sh QUILLMIRE GAME_ROOT OUT_DIR
set -eu
here=$(dirname "$0")
rm -rf "$3" && mkdir -p "$3/user"
sed "s#OUT/#$3/#" "$here/walkthrough.txt" > "$3/input.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$1" --headless --seed 1 --user-dir "$3/user" \
    --input "$3/input.txt" --dump-state "$3/end.json" "$2" > "$3/log.txt" 2>&1 || {
    cat "$3/log.txt"; exit 1; }
python3 "$here/check_walkthrough.py" "$3"
