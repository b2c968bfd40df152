"""A web server on this machine for the browser tests: it serves one folder (or answers every
request with an empty page) on 127.0.0.1 at a port of the system's choosing, in a thread, and keeps
the list of what it was asked for. Files it is told are gzipped it sends as gzip-encoded, as a
server set up for precompressed files does, so that the browser unpacks them. Stopping it cuts the
page's network: the port is closed."""

import functools
import http.server
import threading


class _Handler(http.server.SimpleHTTPRequestHandler):
    # Python's own table does not know the web app manifest's type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".webmanifest": "application/manifest+json", ".wasm": "application/wasm"}

    def __init__(self, *args, server_log, answer_all, gzip_encoded, **kwargs):
        self.server_log = server_log
        self.answer_all = answer_all
        self.gzip_encoded = gzip_encoded
        super().__init__(*args, **kwargs)

    def end_headers(self):
        if self.path.split("?")[0].lstrip("/") in self.gzip_encoded:
            self.send_header("Content-Encoding", "gzip")
        super().end_headers()

    def log_message(self, *args):
        pass

    def _answer_empty(self):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        self.server_log.append(("GET", self.path))
        if self.answer_all:
            self._answer_empty()
        else:
            super().do_GET()

    def do_POST(self):
        self.server_log.append(("POST", self.path))
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        self._answer_empty()


class LocalServer:
    """Serves `folder`, the files named in `gzip_encoded` as gzip-encoded, or with folder=None
    answers every GET and POST with an empty page."""

    def __init__(self, folder=None, gzip_encoded=()):
        self.requests = []
        handler = functools.partial(_Handler, server_log=self.requests, answer_all=folder is None,
                                    gzip_encoded=tuple(gzip_encoded), directory=str(folder) if folder else None)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self._server.server_address[1]
        threading.Thread(target=self._server.serve_forever, daemon=True).start()
        self._running = True

    def url(self, host="127.0.0.1"):
        return f"http://{host}:{self.port}/"

    def stop(self):
        if self._running:
            self._server.shutdown()
            self._server.server_close()
            self._running = False
