#!/usr/bin/env python3
"""The layer check on small crafted trees: each case is one file in an otherwise clean tree, and
the check must pass or name the file, the line and the include."""
import os
import subprocess
import sys
import tempfile

CHECK = sys.argv[1]

# (file, its text, the fault the check prints, or None when it must pass)
CASES = [
    ("src/board/Tile.cpp", '#include "board/Row.h"\n#include "audio/Sound.h"\n#include "rules/Score.h"\n', None),
    ("src/platform/Engine.cpp", '#include "rules/Limits.h"\n#include <vector>\n#include "Beside.h"\n', None),
    ("src/platform/sdl/Window.cpp", "#include <SDL.h>\n#include <SDL2/SDL_image.h>\n", None),
    ("src/platform/web/Page.cpp", '#include "SDL_mixer.h"\n', None),
    ("src/layout/Scene.cpp", '#include "play/Screen.h"\n#include "shell/Menu.h"\n', None),
    ("src/rewards/Prize.cpp", '#include "rewards/Prize.h"\n#include "play/Screen.h"\n',
     "src/rewards/Prize.cpp:2: includes play/Screen.h"),
    ("src/services/Rate.cpp", '#include "shell/Menu.h"\n', "src/services/Rate.cpp:1: includes shell/Menu.h"),
    ("src/board/Tile.h", '#  include "../shell/Menu.h"\n', "src/board/Tile.h:1: includes ../shell/Menu.h"),
    ("src/progress/Store.cpp", '#include "rewards/Prize.h"\n', "src/progress/Store.cpp:1: includes rewards/Prize.h"),
    ("src/play/Screen.cpp", '#include "layout/Scene.h"\n', "src/play/Screen.cpp:1: includes layout/Scene.h"),
    ("src/platform/Render.cpp", '#include "ui/Button.h"\n', "src/platform/Render.cpp:1: includes ui/Button.h"),
    ("src/ui/Button.cpp", "#include <SDL.h>\n", "src/ui/Button.cpp:1: includes SDL.h"),
    ("apps/game/main.cpp", '#include "layout/Boot.h"\n#include <SDL2/SDL_ttf.h>\n',
     "apps/game/main.cpp:2: includes SDL2/SDL_ttf.h"),
    ("src/gadgets/Thing.cpp", "int x;\n", "src/gadgets/Thing.cpp:1: its folder is in no layer"),
]

failed = 0
for path, text, fault in CASES:
    with tempfile.TemporaryDirectory() as root:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full))
        with open(full, "w") as f:
            f.write(text)
        run = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        ok = run.returncode == 0 if fault is None else run.returncode == 1 and fault in run.stdout
        if not ok:
            failed += 1
            print(f"FAIL {path}: expected {fault or 'a pass'}; got status {run.returncode}:\n"
                  f"{run.stdout}{run.stderr}")
print(f"{len(CASES) - failed} of {len(CASES)} cases as expected")
sys.exit(1 if failed else 0)
