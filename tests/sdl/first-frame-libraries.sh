#!/bin/sh
# The window game's first frame needs no picture, font or sound library, so none of them may be
# loaded before it (together they pull in some thirty more shared libraries). Runs the game
# offscreen to its first frame with the loader naming every file it maps.
#   tests/sdl/first-frame-libraries.sh GAME
set -eu
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
out="$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LD_DEBUG=files \
  "$game" --exit-after-first-frame --data-dir "$data" 2>&1)"
if ! echo "$out" | grep -q "first frame presented"; then
  echo "$out" | tail -20
  echo "the game showed no first frame"
  exit 1
fi
if echo "$out" | grep -E "file=[^ ]*libSDL2_(image|ttf|mixer)"; then
  echo "an add-on library was loaded before the first frame"
  exit 1
fi
echo "first frame shown without SDL2_image, SDL2_ttf or SDL2_mixer loaded"
