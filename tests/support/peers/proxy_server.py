"""tinyproxy, asking for the user and the password given as arguments."""
import socket
import subprocess
import sys

from control import obey


def free_port():
    with socket.create_server(("127.0.0.1", 0)) as probe:
        return probe.getsockname()[1]


def starts_on(port):
    """False when someone else has taken the port meanwhile. The proxy ends with this script."""
    global proxy
    proxy = subprocess.Popen("setpriv --pdeathsig KILL stdbuf -oL tinyproxy -d -c /dev/stdin".split(), text=True,
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    proxy.stdin.write(f"Listen 127.0.0.1\nPort {port}\nLogLevel Info\nBasicAuth {sys.argv[1]} {sys.argv[2]}\n")
    proxy.stdin.close()
    if not any("Accepting connections" in line for line in proxy.stdout):
        return False
    # It ignores a closed pipe, whereas a full one would stop it.
    proxy.stdout.close()
    return True


obey(next(port for port in (free_port() for _ in range(5)) if starts_on(port)))
