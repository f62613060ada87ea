"""A virtual X display with a window manager, the keyboard and mouse on it, and what the tests of the real
program share."""

import ctypes
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "peers"))
from print_spooler import end_with_parent  # noqa: E402

WIDTH, HEIGHT = 1280, 800
PATIENCE = 60
# How often a display whose window manager gave up on it is started again.
STARTS = 3


def run_program(program_file, layouts, pictures, work, check, spooler=None):
    """Korlith in an empty home, on a display and under a window manager of its own: `work(screen)` leads it to
    its end, and `check(home)` looks at what it left once it has ended well. Its printers are the queues of the
    print spooler given, else none at all: the machine's printers and the user's printer settings are never
    seen."""
    home = tempfile.mkdtemp(prefix="korlith-home-")
    servers, program = [], None
    try:
        servers, display = start_display(home)
        os.makedirs(os.path.join(home, "Korlith"))
        shutil.copy(program_file, os.path.join(home, "Korlith", "Korlith.EXE"))
        shutil.copytree(layouts, os.path.join(home, "Korlith", "layouts"))
        screen = Screen(display, pictures)
        # A system bus that is not there keeps away the printers that the network announces.
        environment = own_environment(home, display)
        environment.update(KORLITH_HOME=home, QT_QPA_PLATFORM="xcb", CUPS_SERVERROOT=home,
                           CUPS_SERVER=os.path.join(home, "no-spooler"),
                           DBUS_SYSTEM_BUS_ADDRESS="unix:path=" + os.path.join(home, "no-bus"))
        if spooler:
            environment.update(spooler.environment())
        program = subprocess.Popen([os.path.join(home, "Korlith", "Korlith.EXE")], cwd=home, env=environment,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        work(screen)
        try:
            status = program.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            screen.fail("The program did not end.")
        if status != 0:
            screen.fail(f"The program ended with status {status}.")
        check(home)
    finally:
        if program and program.poll() is None:
            program.kill()
        for server in servers:
            server.kill()
        shutil.rmtree(home, ignore_errors=True)


def own_environment(home, display):
    """The environment of a program that the tests start: its own home, display and run-time folder, the search
    path, a fixed language and what the sanitizers are told, and nothing of the user's session, desktop or
    settings, so that it never registers with their session manager nor reads their configuration."""
    environment = {name: value for name, value in os.environ.items()
                   if name == "PATH" or name.split("_")[0] in ("ASAN", "LSAN", "UBSAN", "TSAN")}
    runtime = os.path.join(home, ".run")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    environment.update(HOME=home, DISPLAY=display, LANG="C.UTF-8", XDG_RUNTIME_DIR=runtime,
                       XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                       XDG_DATA_HOME=os.path.join(home, ".local", "share"))
    return environment


def start_display(home=None):
    """A virtual display, and with a home folder for its settings, a window manager on it that draws title bars
    and sends the requests to close a window. Answers what to stop at the end, and the display's name.

    Virtual displays started at the same moment by tests side by side now and then race for one display
    number, and the loser's window manager finds no server to talk to; such a start is tried again afresh."""
    for _ in range(STARTS):
        started = start_display_once(home)
        if started:
            return started
    sys.exit("The window manager did not start.")


def start_display_once(home):
    """The display and its window manager, or None when the window manager gave up on the display. Both end
    with the script, however it ends."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
                               "-nolisten", "tcp"], pass_fds=[write], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
    os.close(write)
    with os.fdopen(read) as answer:
        number = answer.readline().strip()
    if not number:
        server.kill()
        sys.exit("The virtual display did not start.")
    display = ":" + number
    if not home:
        return [server], display
    # Without a wallpaper or a tool bar, and so without a message about the wallpaper over the forms.
    settings = os.path.join(home, ".fluxbox")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "init"), "w") as init:
        init.write("session.screen0.toolbar.visible: false\nsession.styleOverlay: ~/.fluxbox/overlay\n")
    with open(os.path.join(settings, "overlay"), "w") as overlay:
        overlay.write("background: none\n")
    manager = subprocess.Popen(["fluxbox"], env=own_environment(home, display),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
                               preexec_fn=end_with_parent)
    stop = [server, Group(manager)]
    deadline = time.monotonic() + PATIENCE
    while not window_property(display, root_window(display), "_NET_SUPPORTING_WM_CHECK"):
        gave_up = manager.poll() is not None or server.poll() is not None
        if gave_up or time.monotonic() > deadline:
            for part in stop:
                part.kill()
            if gave_up:
                return None
            sys.exit("The window manager did not start.")
        time.sleep(0.05)
    return stop, display


class Group:
    """A program with whatever it starts."""

    def __init__(self, process):
        self.process = process

    def kill(self):
        try:
            os.killpg(self.process.pid, 9)
        except ProcessLookupError:
            pass
        self.process.wait()


class Screen:
    """What is shown on the display, and the keyboard."""

    def __init__(self, display, pictures=None):
        self.display = display
        self.pictures = pictures
        self.environment = dict(os.environ, DISPLAY=display)
        self.step = 0

    def xdotool(self, *words):
        return subprocess.run(["xdotool", *words], env=self.environment, capture_output=True,
                              text=True).stdout.strip()

    def front(self):
        return self.xdotool("getwindowfocus", "getwindowname")

    def expect(self, title):
        """Waits until the window in front has this title."""
        deadline = time.monotonic() + PATIENCE
        while self.front() != title:
            if time.monotonic() > deadline:
                self.fail(f"Expected the window {title!r}, but {self.front()!r} is in front.")
            time.sleep(0.05)
        self.step += 1
        self.picture(f"{self.step:02d} {title}")

    def expect_text(self, title):
        """Waits a moment for the screen to settle on a button of that caption; the title stays."""
        time.sleep(0.3)

    def keys(self, *names):
        for name in names:
            self.xdotool("key", "--clearmodifiers", name)
            time.sleep(0.05)

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)

    def fail(self, problem):
        self.picture("failed")
        sys.exit(problem)

    def picture(self, name):
        if not self.pictures:
            return
        os.makedirs(self.pictures, exist_ok=True)
        with open(os.path.join(self.pictures, name.replace("/", "_") + ".png"), "wb") as file:
            file.write(grab(self.display))


def xlib():
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x.XGetAtomName.restype = ctypes.c_char_p
    x.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    return x


def root_window(display):
    x = xlib()
    connection = x.XOpenDisplay(display.encode())
    if not connection:
        sys.exit(f"The display {display} does not answer.")
    root = x.XDefaultRootWindow(connection)
    x.XCloseDisplay(connection)
    return root


def window_property(display, window, name):
    """A property of 32-bit values, atoms given by their names."""
    x = xlib()
    connection = x.XOpenDisplay(display.encode())
    if not connection:
        # The window manager, starting, may keep the display from answering a moment.
        return []
    kind, size, count, rest = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    x.XGetWindowProperty(connection, window, x.XInternAtom(connection, name.encode(), 0), 0, 1024, 0, 0,
                         ctypes.byref(kind), ctypes.byref(size), ctypes.byref(count), ctypes.byref(rest),
                         ctypes.byref(data))
    values = []
    if data.value and size.value == 32:
        values = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value]
    if kind.value == x.XInternAtom(connection, b"ATOM", 0):
        values = [x.XGetAtomName(connection, value).decode() for value in values]
    if data.value:
        x.XFree(data)
    x.XCloseDisplay(connection)
    return values


def grab(display):
    """The whole display as PNG bytes, read through Xlib."""
    x = xlib()
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    connection = x.XOpenDisplay(display.encode())
    image = x.XGetImage(connection, x.XDefaultRootWindow(connection), 0, 0, WIDTH, HEIGHT, 0xFFFFFFFF, 2).contents
    pixels = ctypes.string_at(image.data, image.bytes_per_line * HEIGHT)
    x.XCloseDisplay(connection)
    rows = bytearray()
    for y in range(HEIGHT):
        line = pixels[y * image.bytes_per_line:][:WIDTH * 4]
        row = bytearray(WIDTH * 3)
        row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]
        rows += b"\0" + row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def new_project(screen):
    """From the empty list of projects to the main menu of a new one."""
    screen.expect("Pick Database")
    screen.keys("alt+a")
    screen.expect("New Project")
    screen.type("P1")
    screen.keys("Tab", "alt+o")
    screen.expect("Pick Database")
    screen.keys("alt+s")
    screen.expect("Data Path Does Not Exist")
    screen.keys("alt+y")
    screen.expect("Data Location")
    screen.keys("alt+o")
    screen.expect("Updating Database Structure")
    screen.keys("space")
    screen.expect_text("Done")
    screen.keys("space")
    screen.expect("Select Project")
    screen.keys("Tab", "ctrl+a")
    screen.type("RIVERSIDE LIBRARY")
    screen.keys("alt+s", "alt+s")
    # A new project has never been backed up.
    screen.expect("Back Up Not Done")
    screen.keys("space")
    screen.expect("Main Menu")


def find(folder, names):
    """The path of names below the folder, whatever their letter case."""
    for name in names:
        entries = {entry.upper(): entry for entry in os.listdir(folder)}
        if name.upper() not in entries:
            sys.exit(f"{name} is not in {folder}.")
        folder = os.path.join(folder, entries[name.upper()])
    return folder


def expect(found, wanted):
    if found != wanted:
        sys.exit(f"Found {found}, where {wanted} was expected.")




class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


def ask_to_close(display, window):
    """Asks the window manager to close a window, as a task bar or a log-out does; it passes the request on to
    the program."""
    x = xlib()
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    connection = x.XOpenDisplay(display.encode())
    message = ClientMessage(type=33, send_event=1, window=window,
                            message_type=x.XInternAtom(connection, b"_NET_CLOSE_WINDOW", 0), format=32)
    message.data[0], message.data[1] = int(time.time()) & 0xFFFFFFFF, 2
    event = (ctypes.c_char * 192).from_buffer_copy(bytes(message).ljust(192, b"\0"))
    # Substructure redirect and notify, as the window manager listens on the root.
    x.XSendEvent(connection, x.XDefaultRootWindow(connection), 0, (1 << 19) | (1 << 20), ctypes.byref(event))
    x.XFlush(connection)
    x.XCloseDisplay(connection)
