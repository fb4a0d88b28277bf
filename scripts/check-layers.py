#!/usr/bin/env python3
"""Checks that every source folder includes only its own layer and the layers below it,
that the OpenGL, EGL and OpenAL headers stay inside their back-end folders, and that a screen
folder of game/screens/ includes no other screen's folder (common/ is shared).

Usage: check-layers.py [SOURCE_ROOT]   (default: the src/ folder beside this script's folder)
Prints one line per broken rule (file:line: the include and the rule) and exits 1 if any."""

import os
import re
import sys

# Folder (relative to src/) -> the folders it may include besides itself. Order: lowest first.
ALLOWED = {
    "core": [],
    "platform": ["core"],
    "render": ["core", "platform"],
    "render/opengl": ["core", "platform", "render"],
    "sound": ["core", "platform"],
    "sound/openal": ["core", "platform", "sound"],
    "resources": ["core", "platform", "render", "sound"],
    "effects": ["core", "platform", "render", "sound", "resources"],
    "gui": ["core", "platform", "render", "sound", "resources", "effects"],
    "game/state": ["core", "platform", "render", "sound", "resources", "effects"],
    "game/field": ["core", "platform", "render", "sound", "resources", "effects", "gui", "game/state"],
    "game/screens": ["core", "platform", "render", "sound", "resources", "effects", "gui", "game/state",
                     "game/field"],
    "script": ["core", "platform", "render", "sound", "resources", "effects", "gui",
               "game/state", "game/field", "game/screens"],
    "autoplay": ["core", "platform", "render", "sound", "resources", "effects", "gui", "game/state",
                 "game/field", "game/screens"],
    "app": ["core", "platform", "render", "render/opengl", "sound", "sound/openal", "resources", "effects",
            "gui", "game/state", "game/field", "game/screens", "script", "autoplay"],
}

# System headers that only one folder may include.
PRIVATE_HEADERS = [
    (re.compile(r"^(GL|EGL|GLES\d?)/"), "render/opengl", "OpenGL and EGL headers"),
    (re.compile(r"^SDL_opengl"), "render/opengl", "OpenGL headers"),
    (re.compile(r"^AL/"), "sound/openal", "OpenAL headers"),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Inside game/screens, a screen's folder includes its own files and those of common/ only, so
# each screen can be read (and changed) on its own.
SCREENS = "game/screens/"
SCREENS_SHARED = "common"


def screen_of(relative_path):
    """The screen folder below game/screens/ a path lies in, or None (the folder itself)."""
    if not relative_path.startswith(SCREENS):
        return None
    rest = relative_path[len(SCREENS):].split("/")
    return rest[0] if len(rest) > 1 else None


def module_of(relative_path):
    """The layer folder a source file belongs to: its longest matching key of ALLOWED."""
    folder = os.path.dirname(relative_path).replace(os.sep, "/")
    best = None
    for key in ALLOWED:
        if folder == key or folder.startswith(key + "/"):
            if best is None or len(key) > len(best):
                best = key
    return best


def check(root):
    problems = []
    for dirpath, _, files in os.walk(root):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            module = module_of(rel)
            if module is None:
                problems.append(f"{rel}: the folder belongs to no layer")
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    kind, target = m.groups()
                    if kind == "<":
                        for pattern, owner, what in PRIVATE_HEADERS:
                            if pattern.search(target) and module != owner:
                                problems.append(f"{rel}:{number}: #include <{target}>: {what} belong in src/{owner}/ only")
                        continue
                    target_module = module_of(target)
                    if target_module is None:
                        continue  # a header of a library, not of the project
                    if target_module != module and target_module not in ALLOWED[module]:
                        problems.append(f'{rel}:{number}: #include "{target}": src/{module}/ may not include src/{target_module}/')
                    screen, target_screen = screen_of(rel), screen_of(target)
                    if screen and target_screen and target_screen not in (screen, SCREENS_SHARED):
                        problems.append(f'{rel}:{number}: #include "{target}": the screen {screen}/ may include '
                                        f'only its own folder and {SCREENS_SHARED}/')
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"check-layers: {len(problems)} include(s) break the layer rule", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
