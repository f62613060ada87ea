"""The script's end of the channel to korlith::test::Peer."""
import sys
from base64 import b64decode, b64encode


def obey(port, *functions):
    """Announces the loopback port (or the path of a socket), then calls the functions by name. Each takes bytes
    and returns rows of bytes or text."""
    by_name = {function.__name__: function for function in functions}
    print(port if isinstance(port, str) else f"127.0.0.1:{port}", flush=True)
    for line in sys.stdin:
        name, *arguments = line.rstrip("\n").split(",")
        rows = list(by_name[name](*map(b64decode, arguments)) or [])
        print(len(rows))
        for row in rows:
            words = (word if isinstance(word, bytes) else word.encode("cp1252") for word in row)
            print(b",".join(map(b64encode, words)).decode())
        sys.stdout.flush()
