#!/usr/bin/env bash
# Copies the UI font from Debian's fonts-quicksand into assets/fonts/ and writes assets/LICENSES
# with the licence texts of every font whose glyphs the game ships (the UI font itself and the
# colour emoji font the item pictures and icons are baked from).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
quicksand=/usr/share/fonts/truetype/quicksand
emoji_doc=/usr/share/doc/fonts-noto-color-emoji/copyright
quicksand_doc=/usr/share/doc/fonts-quicksand/copyright
for f in "$quicksand/Quicksand-Bold.ttf" "$quicksand/Quicksand-Regular.ttf" "$emoji_doc" "$quicksand_doc"; do
  [ -f "$f" ] || { echo "missing $f: apt-get install fonts-quicksand fonts-noto-color-emoji" >&2; exit 1; }
done

mkdir -p "$root/assets/fonts"
install -m 644 "$quicksand/Quicksand-Bold.ttf" "$root/assets/fonts/ui-bold.ttf"
install -m 644 "$quicksand/Quicksand-Regular.ttf" "$root/assets/fonts/ui-regular.ttf"

{
  cat <<'EOF'
Third-party material shipped in assets/
=======================================

assets/fonts/ui-bold.ttf, assets/fonts/ui-regular.ttf
  Quicksand Bold and Quicksand Regular, unmodified, from Debian's fonts-quicksand package.
  Copyright 2011 The Quicksand Project Authors. SIL Open Font License 1.1 (full text below).

assets/Sprite/fruits/*.png and the emoji-based icons in assets/Sprite/icons/
(star, star_empty, hint, gift, hand, lock, video, and the pig of piggy)
  Rendered from Noto Color Emoji (Debian's fonts-noto-color-emoji package), scaled and
  recoloured by tools/bake_sprites.py. The font is licensed under the SIL Open Font License 1.1;
  its artwork sources are Apache License 2.0. Copyright 2013-2017 Google Inc.
  (full text below; Apache 2.0: https://www.apache.org/licenses/LICENSE-2.0).

Everything else in assets/ (the drawn icons, UI skins, backgrounds, sound effects, voices and
music) is made from scratch by the scripts in tools/ and belongs to this project:
  - assets/Sprite/ui/*: drawn by tools/make_skins.py (Pillow and NumPy, no outside artwork).
  - assets/audio/*: synthesised by tools/make_audio.py with sox (tones, noise, plucked
    strings, filters, reverb; no samples); the spoken voices (voice1..voice5 and the cheer in
    horeo) are speech synthesised by espeak-ng from our own words. sox and espeak-ng are only
    used as tools; nothing of theirs is shipped, and their output is not covered by their
    licences.
  - assets/NewLevel/*: level files of this project.


----------------------------------------------------------------------------------------------
Quicksand (Debian copyright file of fonts-quicksand)
----------------------------------------------------------------------------------------------
EOF
  cat "$quicksand_doc"
  cat <<'EOF'


----------------------------------------------------------------------------------------------
Noto Color Emoji (Debian copyright file of fonts-noto-color-emoji)
----------------------------------------------------------------------------------------------
EOF
  cat "$emoji_doc"
} >"$root/assets/LICENSES"
echo "wrote assets/fonts/ui-bold.ttf, assets/fonts/ui-regular.ttf and assets/LICENSES"
