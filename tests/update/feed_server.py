#!/usr/bin/env python3
"""The tests' release feed: serves the files under ROOT on 127.0.0.1:PORT.

Every request is appended to ROOT/requests.log as "PATH USER-AGENT". Beside a served file,
  NAME.truncate  makes the answer announce the whole file but send only half of it;
  NAME.redirect  answers with a redirect to the address it holds;
  NAME.drop      closes the connection without any answer;
  NAME.drip      announces the whole file, then sends it slowly: "SECONDS [BYTES]" sends BYTES
                 (default 1) every SECONDS, until the file is sent or the client has gone;
  NAME.silent    reads the request and never answers, until the client has gone;
  NAME.headerdrip  sends the status line and the headers one byte every SECONDS (the marker's
                 text, default 1), then the file, until all is sent or the client has gone.
"""
import http.server
import select
import socketserver
import sys
import time
from pathlib import Path
from urllib.parse import unquote, urlsplit

root = Path(sys.argv[1]).resolve()
port = int(sys.argv[2])


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        path = unquote(urlsplit(self.path).path)
        with open(root / "requests.log", "a", encoding="utf-8") as log:
            log.write(f"{path} {self.headers.get('User-Agent', '')}\n")
        target = (root / path.lstrip("/")).resolve()
        if root not in target.parents:
            return self.answer(404)
        if Path(f"{target}.drop").exists():
            self.close_connection = True
            return
        if Path(f"{target}.silent").exists():
            return self.stay_silent()
        header_drip = Path(f"{target}.headerdrip")
        if header_drip.exists() and target.is_file():
            return self.drip_headers(target.read_bytes(),
                                     float(header_drip.read_text().strip() or "1"))
        redirect = Path(f"{target}.redirect")
        if redirect.exists():
            self.send_response(302)
            self.send_header("Location", redirect.read_text().strip())
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if not target.is_file():
            return self.answer(404)
        body = target.read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        drip = Path(f"{target}.drip")
        if drip.exists():
            words = drip.read_text().split()
            pause, size = float(words[0]), int(words[1]) if len(words) > 1 else 1
            try:
                for start in range(0, len(body), size):
                    self.wfile.write(body[start:start + size])
                    self.wfile.flush()
                    time.sleep(pause)
            except OSError:
                pass  # the client gave up, as it should
            self.close_connection = True
            return
        if Path(f"{target}.truncate").exists():
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(body)

    def stay_silent(self):
        # Until the client closes the connection (the socket reads as empty) or ten minutes.
        self.close_connection = True
        for _ in range(600):
            readable, _, _ = select.select([self.connection], [], [], 1.0)
            if readable:
                try:
                    if not self.connection.recv(4096):
                        return
                except OSError:
                    return

    def drip_headers(self, body, pause):
        self.close_connection = True
        head = (f"HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                f"Content-Length: {len(body)}\r\n\r\n").encode("ascii")
        try:
            for i in range(len(head)):
                self.wfile.write(head[i:i + 1])
                self.wfile.flush()
                time.sleep(pause)
            self.wfile.write(body)
        except OSError:
            pass  # the client gave up, as it should

    def answer(self, status):
        self.send_response(status)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up early are part of the tests


with Server(("127.0.0.1", port), Handler) as server:
    print("ready", flush=True)
    server.serve_forever()
