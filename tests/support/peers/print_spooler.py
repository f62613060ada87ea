"""A print spooler of the tests' own: a CUPS scheduler with its configuration, spool, logs and socket in a
scratch folder, on no network port, whose queues keep each job as a PDF file. The queues take PDF, as the
program sends it, and make the copies and pages asked for, as a printer would.

As a peer of korlith::test::PrintSpooler, its arguments are the names of the queues, the first of them the
default printer; it announces the socket. Imported, Spooler does the same for a script."""
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PATIENCE = 30
# Writes a job, whole or not at all, as the next file of the queue's folder.
BACKEND = """#!/bin/sh
[ $# -eq 0 ] && { echo 'file jobfolder "Unknown" "Folder of PDF jobs"'; exit 0; }
folder=${DEVICE_URI#jobfolder:}
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$folder/$1.part" || exit 1
mv "$folder/$1.part" "$folder/$1.pdf"
"""


class Spooler:
    def __init__(self, queues):
        self.root = tempfile.mkdtemp(prefix="korlith-spooler-")
        self.socket = os.path.join(self.root, "socket")
        self.queues = list(queues)
        self.scheduler = None
        try:
            self.start()
        except BaseException:
            self.stop()
            raise

    def start(self):
        # Run as root, the scheduler hands the files to its filters as the user "lp".
        os.chmod(self.root, 0o755)
        for folder in ["conf/ppd", "spool/temp", "cache", "state", "log", "bin/backend"]:
            os.makedirs(self.path(folder))
        for folder in ["daemon", "filter", "cgi-bin", "notifier"]:
            os.symlink(f"/usr/lib/cups/{folder}", self.path("bin", folder))
        backend = self.path("bin/backend/jobfolder")
        with open(backend, "w") as file:
            file.write(BACKEND)
        # Only a backend that no one else may run is run as its owner.
        os.chmod(backend, 0o700)
        self.write("conf/cupsd.conf", f"""Listen {self.socket}
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Policy default>
JobPrivateAccess all
JobPrivateValues none
SubscriptionPrivateAccess all
SubscriptionPrivateValues none
<Limit All>
Order deny,allow
</Limit>
</Policy>
""")
        self.write("conf/cups-files.conf", "".join(f"{key} {self.path(value)}\n" for key, value in [
            ("ServerRoot", "conf"), ("RequestRoot", "spool"), ("TempDir", "spool/temp"), ("CacheDir", "cache"),
            ("StateDir", "state"), ("ServerBin", "bin"), ("AccessLog", "log/access_log"),
            ("ErrorLog", "log/error_log"), ("PageLog", "log/page_log")]))
        printers = []
        for number, queue in enumerate(self.queues):
            os.makedirs(self.path("jobs", queue))
            shutil.copy("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd", self.path("conf/ppd", queue + ".ppd"))
            kind = "DefaultPrinter" if number == 0 else "Printer"
            printers.append(f"<{kind} {queue}>\nDeviceURI jobfolder:{self.path('jobs', queue)}\nState Idle\n"
                            f"Accepting Yes\nShared No\n</{kind}>\n")
        self.write("conf/printers.conf", "".join(printers))
        self.scheduler = subprocess.Popen(
            ["/usr/sbin/cupsd", "-f", "-c", self.path("conf/cupsd.conf"), "-s", self.path("conf/cups-files.conf")],
            env=self.own_environment(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
        deadline = time.monotonic() + PATIENCE
        while not os.path.exists(self.socket):
            if self.scheduler.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError(f"The print spooler did not start:\n{self.log()}")
            time.sleep(0.02)

    def path(self, *names):
        return os.path.join(self.root, *names)

    def write(self, name, text):
        with open(self.path(name), "w") as file:
            file.write(text)

    def log(self):
        try:
            with open(self.path("log/error_log")) as file:
                return file.read()
        except OSError:
            return ""

    def own_environment(self):
        """The environment without the printer settings from outside, and with message buses that are not
        there, so that neither the scheduler nor a tool of its own finds printers on the network or announces
        its queues there."""
        environment = {name: value for name, value in os.environ.items() if not name.startswith("CUPS_")}
        bus = "unix:path=" + self.path("no-bus")
        environment.update(DBUS_SYSTEM_BUS_ADDRESS=bus, DBUS_SESSION_BUS_ADDRESS=bus)
        return environment

    def environment(self):
        """What a program needs to see these queues alone."""
        return {"CUPS_SERVER": self.socket}

    def jobs(self, count):
        """Waits until that many jobs have been printed on the queues, and answers each one printed by then as
        (queue, path of its PDF file), in the order that they were printed."""
        deadline = time.monotonic() + PATIENCE
        while len(found := self.printed()) < count:
            if time.monotonic() > deadline:
                raise RuntimeError(f"Only {len(found)} of {count} jobs were printed:\n{self.log()}")
            time.sleep(0.05)
        return [(queue, path) for _, queue, path in found]

    def printed(self):
        return sorted((int(name.split(".")[0]), queue, self.path("jobs", queue, name)) for queue in self.queues
                      for name in os.listdir(self.path("jobs", queue)) if name.endswith(".pdf"))

    def remove(self, queue):
        subprocess.run(["lpadmin", "-x", queue], env=dict(self.own_environment(), **self.environment()), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def stop(self):
        if self.scheduler and self.scheduler.poll() is None:
            self.scheduler.terminate()
            self.scheduler.wait()
        shutil.rmtree(self.root, ignore_errors=True)


def end_with_parent():
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def stop_once(*_):
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    sys.exit(1)


if __name__ == "__main__":
    from control import obey

    # A test program that is killed takes its peers with it; this one first stops its scheduler and erases its
    # folder, jobs and all. The signal may come again as each of the program's threads ends.
    signal.signal(signal.SIGTERM, stop_once)
    end_with_parent()
    spooler = Spooler(sys.argv[1:])

    def jobs(count):
        return spooler.jobs(int(count))

    def remove(queue):
        spooler.remove(queue.decode())

    def stop():
        spooler.stop()

    try:
        obey(spooler.socket, jobs, remove, stop)
    finally:
        spooler.stop()
