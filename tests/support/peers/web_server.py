"""An HTTP server that records requests and gives prepared replies. With "https" its certificate is self-signed."""
import email
import re
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qsl

from control import obey

replies = {}
received = []


def read_form(content_type, body):
    """The name of the uploaded file, and the fields as names and values in turn."""
    if not content_type.startswith("multipart/"):
        pairs = parse_qsl(body.decode(), keep_blank_values=True, strict_parsing=bool(body), encoding="latin-1")
        return b"", [text.encode("latin-1") for pair in pairs for text in pair]
    form = email.message_from_bytes(f"Content-Type: {content_type}\r\n\r\n".encode() + body)
    fields = []
    for part in form.get_payload():
        disposition = dict(part.raw_items())["Content-Disposition"].encode("ascii", "surrogateescape")
        names = dict(re.findall(rb'(\w+)="([^"]*)"', disposition))
        fields += [names[b"name"], part.get_payload(decode=True)]
    return names.get(b"filename", b""), fields


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self):
        path, _, query = self.path.partition("?")
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        file_name, fields = read_form(self.headers.get("Content-Type", ""), body)
        content_type = self.headers.get("Content-Type", "").partition(";")[0]
        received.append((self.command, path, query, content_type, self.headers.get("Via", ""), file_name, *fields))
        queue = replies.get(path, [(b"Not found", 404, "", 0, 0)])
        self.reply(*(queue.pop(0) if len(queue) > 1 else queue[0]))

    def reply(self, body, status, location, delay, missing_bytes):
        time.sleep(delay / 1000)
        self.send_response(status)
        if location:
            self.send_header("Location", location)
        self.send_header("Content-Length", len(body) + missing_bytes)
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *arguments):
        pass

    do_GET = do_POST = answer


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True

    def handle_error(self, request, address):
        if not isinstance(sys.exception(), OSError):
            super().handle_error(request, address)


def serve(path, body, status, location, delay, missing_bytes):
    reply = (body, int(status), location.decode(), int(delay), int(missing_bytes))
    replies.setdefault(path.decode(), []).append(reply)


def requests():
    return received


def self_signed():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run("openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 -keyout key -out certificate"
                       .split(), cwd=folder, check=True, capture_output=True)
        context.load_cert_chain(f"{folder}/certificate", f"{folder}/key")
    return context


server = Server(("127.0.0.1", 0), Handler)
if sys.argv[1] == "https":
    server.socket = self_signed().wrap_socket(server.socket, server_side=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
obey(server.server_address[1], serve, requests)
