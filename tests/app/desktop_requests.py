#!/usr/bin/python3
"""Korlith under a window manager: its forms carry no close, minimise or maximise button and are left only
through their own buttons, and a request of the desktop to close the main window ends the program at once,
with a form open, leaving the single-instance lock free and the tables whole. The program runs with an
environment of its own, whatever the session that the tests run in hands down.

    desktop_requests.py PROGRAM_FILE LAYOUT_FOLDER [PICTURE_FOLDER]"""

import faulthandler
import os
import sys
import time

from desktop import ask_to_close, find, new_project, run_program, window_property

faulthandler.enable()
PROGRAM, LAYOUTS = sys.argv[1], sys.argv[2]
PICTURES = sys.argv[3] if len(sys.argv) > 3 else None
if not PICTURES and os.environ.get("KORLITH_PICTURES"):
    PICTURES = os.path.join(os.environ["KORLITH_PICTURES"], "desktop requests")
# What the desktop session of whoever runs the tests hands down; none of it may reach the program.
OUTSIDE = {"SESSION_MANAGER": "local/desk:@/tmp/.ICE-unix/1,unix/desk:/tmp/.ICE-unix/1",
           "DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent/bus", "XDG_CONFIG_HOME": "/nonexistent/config",
           "XDG_SESSION_ID": "7", "QT_SCALE_FACTOR": "2", "QT_QPA_PLATFORMTHEME": "gtk3"}
USERS_HOME = os.environ.get("HOME", "")
os.environ.update(OUTSIDE)
# Maximising is still offered by some window managers for a window that does not ask for it; the form puts
# itself back, as the keys below show.
FORBIDDEN = {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_RESIZE"}
UNWANTED_STATES = {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT",
                   "_NET_WM_STATE_FULLSCREEN"}
# The Motif hints: the functions are stated, and neither they nor the decorations take in the window menu,
# minimise, maximise, resize or close.
STATED, UNWANTED_FUNCTIONS, UNWANTED_DECORATIONS = 1, 2 | 8 | 16 | 32, 16 | 32 | 64


def main():
    run_program(PROGRAM, LAYOUTS, PICTURES, work, check)


def work(screen):
    """With a form open, the desktop asks the main window to close."""
    look_at_forms(screen)
    ask_to_close(screen.display, main_window(screen))


def look_at_forms(screen):
    """Goes to a code list's form, finding on each form on the way only a title bar."""
    screen.expect("Pick Database")
    own_environment(screen)
    only_a_title(screen)
    new_project(screen)
    only_a_title(screen)
    screen.keys("Tab", "Tab", "Tab", "Tab", "Tab", "space")
    screen.expect("Other Utilities")
    only_a_title(screen)
    screen.keys("alt+i")
    screen.expect("Codes")
    only_a_title(screen)
    screen.keys("alt+a")
    screen.expect("Add Code")
    only_a_title(screen)
    # The window manager's own key for closing a window, and a click at the right end of the form's title bar,
    # where the buttons would be, leave the form as it is.
    screen.keys("alt+F4")
    time.sleep(0.5)
    screen.expect("Add Code")
    shape = screen.xdotool("getwindowfocus", "getwindowgeometry", "--shell").split()
    place = {name: int(value) for name, value in (line.split("=") for line in shape)}
    screen.xdotool("mousemove", str(place["X"] + place["WIDTH"] - 8), str(place["Y"] - 9), "click", "1")
    time.sleep(0.5)
    screen.expect("Add Code")
    # Nor do the window manager's keys for minimising, maximising and showing full screen change it: the form
    # stays in front, in its place and size.
    window = int(screen.xdotool("getwindowfocus"))
    for key in ["alt+F9", "alt+F10", "alt+F11"]:
        screen.keys(key)
        time.sleep(0.5)
        screen.expect("Add Code")
        states = set(window_property(screen.display, window, "_NET_WM_STATE")) & UNWANTED_STATES
        if states or screen.xdotool("getwindowfocus", "getwindowgeometry", "--shell").split() != shape:
            screen.fail(f"{key} left the form {sorted(states) or 'in another place or size'}.")
    screen.type("FC")
    screen.keys("Tab")
    screen.type("FOR CONSTRUCTION")
    screen.keys("alt+s")
    screen.expect("Codes")


def own_environment(screen):
    """The program sees a home of its own and nothing of the session that the tests run in."""
    window = screen.xdotool("search", "--name", "^Pick Database$")
    process = screen.xdotool("getwindowpid", window.split()[0]) if window else ""
    if not process:
        screen.fail("The program's process is not to be found.")
    with open(f"/proc/{process}/environ", "rb") as file:
        environment = dict(entry.decode().partition("=")[::2] for entry in file.read().split(b"\0") if entry)
    leaked = sorted(name for name, value in OUTSIDE.items() if environment.get(name) == value)
    if environment.get("HOME") in (None, "", USERS_HOME):
        leaked.append("HOME")
    if leaked:
        screen.fail(f"The program was handed {leaked} from outside.")


def only_a_title(screen):
    """The form asks for no more than a title bar, and the window manager offers no more."""
    window = int(screen.xdotool("getwindowfocus"))
    hints = window_property(screen.display, window, "_MOTIF_WM_HINTS")
    if len(hints) < 3 or not hints[0] & STATED or hints[1] & UNWANTED_FUNCTIONS or hints[2] & UNWANTED_DECORATIONS:
        screen.fail(f"{screen.front()!r} leaves the window manager free to add buttons: {hints}.")
    allowed = set(window_property(screen.display, window, "_NET_WM_ALLOWED_ACTIONS"))
    if not allowed or allowed & FORBIDDEN:
        screen.fail(f"{screen.front()!r} lets the window manager {sorted(allowed & FORBIDDEN) or allowed}.")


def main_window(screen):
    found = screen.xdotool("search", "--name", "^Korlith Project:").split()
    if not found:
        screen.fail("The main window is not to be found.")
    return int(found[0])


def check(home):
    """The lock is free and the tables read whole, with the code saved before the end."""
    import dbfread
    import fcntl

    with open(find(home, ["Korlith", "Korlith.HDL"]), "w") as lock:
        fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    folder = find(home, ["KORLITH", "KORLITHDATA", "P1________"])
    codes = [(row["DESIGNATOR"], row["CODE"].strip(), row["DESCRIP"].strip())
             for row in dbfread.DBF(find(folder, ["POPPM.DBF"]), encoding="cp1252")]
    if ("S", "FC", "FOR CONSTRUCTION") not in codes:
        sys.exit(f"The code saved before the end is not among {codes}.")
    for name in ["POPIN", "POPIV", "POPIS", "POPNM", "POPPJ", "POPTR", "POPLO"]:
        list(dbfread.DBF(find(folder, [name + ".DBF"]), encoding="cp1252"))


main()
