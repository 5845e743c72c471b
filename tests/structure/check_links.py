#!/usr/bin/env python3
"""Checks the layers that the linker sees: the core's archive uses no symbol that only a back end
defines, a program built from the core and the fakes alone has no Qt or SDL library on its link
line and loads none (libpulse and libpipewire are back ends' too), and the game's own binary loads no sound library
(the sound module it loads when a tone is first wanted brings them). Usage:
  check_links.py CORE_ARCHIVE BACKEND_ARCHIVE... --program PROGRAM [--ninja NINJA BUILD_DIR TARGET]
                 [--game GAME]
With --ninja, the program's link line is read from the Ninja build that makes TARGET."""
import re
import subprocess
import sys

TOOLKIT_LIBRARY = re.compile(r"lib(Qt|SDL|pulse|pipewire)", re.IGNORECASE)
SOUND_LIBRARY = re.compile(r"lib(SDL|pulse|pipewire|asound)", re.IGNORECASE)


def symbols(archive, *flags):
    out = subprocess.run(["nm", "--format=posix", *flags, archive], check=True, capture_output=True,
                         text=True).stdout
    names = set()
    for line in out.splitlines():
        parts = line.split()
        # "archive[member.o]:" headers and blank lines carry no symbol.
        if len(parts) >= 2 and not parts[0].endswith(":"):
            names.add(parts[0])
    return names


def defined(archive, kinds):
    """The names `archive` defines with one of the nm symbol types in `kinds`."""
    out = subprocess.run(["nm", "--format=posix", "--defined-only", archive], check=True, capture_output=True,
                         text=True).stdout
    return {p[0] for p in (line.split() for line in out.splitlines()) if len(p) >= 2 and p[1] in kinds}


def needed(program):
    out = subprocess.run(["readelf", "-d", program], check=True, capture_output=True, text=True).stdout
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", out)


def link_line(ninja, build_dir, target):
    """The command that links `target`: the last of the commands that build it."""
    out = subprocess.run([ninja, "-C", build_dir, "-t", "commands", target], check=True, capture_output=True,
                         text=True).stdout
    return out.strip().splitlines()[-1]


def main():
    args = sys.argv[1:]
    split = args.index("--program")
    core, backends, program = args[0], args[1:split], args[split + 1]
    failures = []
    if "--game" in args:
        game = args[args.index("--game") + 1]
        for library in needed(game):
            if SOUND_LIBRARY.match(library):
                failures.append(f"{game} loads {library} at start; only its sound module may")
    if "--ninja" in args:
        at = args.index("--ninja")
        ninja, build_dir, target = args[at + 1:at + 4]
        for word in link_line(ninja, build_dir, target).split():
            if TOOLKIT_LIBRARY.search(word) or re.match(r"-l(Qt|SDL|pulse|pipewire)", word, re.IGNORECASE):
                failures.append(f"{target} is linked with {word}")
    core_defined = defined(core, "TtDdBbRrVWGgSsui")
    # Only a back end's own definitions: inline code and templates that it also emits (weak) are
    # the compiler's copies, not a dependency.
    backend_defined = set().union(*(defined(b, "TDBRGS") for b in backends))
    borrowed = sorted((symbols(core, "--undefined-only") - core_defined) & backend_defined)
    for name in borrowed:
        demangled = subprocess.run(["c++filt", name], check=True, capture_output=True, text=True).stdout.strip()
        failures.append(f"{core} uses {demangled}, which only a back end defines")
    for library in needed(program):
        if TOOLKIT_LIBRARY.match(library):
            failures.append(f"{program} loads {library}")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("the core links alone: no back-end symbol in it, no Qt or SDL library under its tests"
              + (", no sound library in the game's binary" if "--game" in args else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
