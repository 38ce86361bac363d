#!/usr/bin/env python3
"""A local HTTPS server for the updater's tests, with a throw-away certificate authority.

  https_server.py certs DIR
      Writes into DIR a test authority (ca.pem), a server certificate it signs for the update
      hosts, localhost and 127.0.0.1 (server.pem, server.key), and a second authority with its
      own server certificate (other-ca.pem, other-server.pem, other-server.key) for checks that
      a certificate from an unknown authority is refused.

  https_server.py serve --scenario FILE --cert PEM --key KEY --port-file FILE --log FILE
                        [--handshake-trickle SECONDS]
      Serves the scenario on 127.0.0.1 at a free port, written to --port-file once listening.
      Every request is appended to --log as one JSON line:
        {"method": "GET", "path": "/x", "headers": [["Host", "..."], ...]}
      The scenario file is re-read for each request, so a test may change it between requests.
      With --handshake-trickle no request is ever answered: the server's part of every TLS
      handshake goes out one byte at a time, SECONDS apart, for at most 30 seconds (a peer that
      keeps a connection alive before the first header byte).

Scenario format (JSON): {"routes": {"<path>": <answer>, ...}}; a path without a route gets 404.
An answer is an object with:
  "status"      HTTP status (default 200)
  "headers"     object of extra headers
  "body"        text of the body, or
  "body_file"   a file (relative to the scenario's folder) whose bytes are the body, or
  "body_repeat" {"text": "...", "count": N}: the text N times
  "gzip"        true: the body is sent gzip-compressed with Content-Encoding: gzip
  "redirect"    a Location value; the status defaults to 302
  "stall"       seconds to wait after the head before the body (a stalling server)
  "trickle"     seconds to wait before each byte of the body, each sent in a TLS record of its
                own (a server that keeps a transfer alive for as long as it likes)
  "trickle_head" the same for each byte of the status line and the headers
  "no_length"   true: no Content-Length; the body ends when the connection closes
"""
import argparse
import gzip
import http.server
import json
import os
import socket
import ssl
import subprocess
import sys
import threading
import time

SERVER_NAMES = ["api.github.com", "github.com", "objects.githubusercontent.com",
                "release-assets.githubusercontent.com", "localhost"]


NEW_KEY = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1"]


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def der_item(data, at):
    """The tag, the content's start and the content's end of the DER item at data[at]."""
    tag, length, at = data[at], data[at + 1], at + 2
    if length & 0x80:
        count = length & 0x7F
        length, at = int.from_bytes(data[at:at + count], "big"), at + count
    return tag, at, at + length


def signature_values_full_length(folder, pem):
    """True when r and s of the certificate's ECDSA signature are both as long as the curve's
    32 bytes. Wine 8 joins the two without padding a shorter one, so about one signature in a
    hundred would fail its check there and a test would fail by chance."""
    der = subprocess.run(["openssl", "x509", "-in", pem, "-outform", "DER"], cwd=folder,
                         check=True, capture_output=True).stdout
    _, at, _ = der_item(der, 0)                  # Certificate
    for _ in range(2):                            # tbsCertificate, signatureAlgorithm
        at = der_item(der, at)[2]
    _, value, _ = der_item(der, at)               # signatureValue, a BIT STRING
    _, at, end = der_item(der, value + 1)         # ECDSA-Sig-Value, past the unused-bits byte
    while at < end:
        _, start, stop = der_item(der, at)
        if len(der[start:stop].lstrip(b"\0")) != 32:
            return False
        at = stop
    return True


def make_authority(folder, prefix):
    while True:
        openssl("req", "-x509", *NEW_KEY, "-nodes", "-days", "2",
                "-subj", f"/CN={prefix} test authority", "-keyout", f"{prefix}ca.key",
                "-out", f"{prefix}ca.pem", "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=folder)
        if signature_values_full_length(folder, f"{prefix}ca.pem"):
            break
    names = ",".join([f"DNS:{n}" for n in SERVER_NAMES] + ["IP:127.0.0.1"])
    with open(os.path.join(folder, f"{prefix}server.ext"), "w") as ext:
        ext.write(f"subjectAltName={names}\nbasicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\n")
    openssl("req", *NEW_KEY, "-nodes", "-subj", "/CN=localhost",
            "-keyout", f"{prefix}server.key", "-out", f"{prefix}server.csr", cwd=folder)
    while True:
        openssl("x509", "-req", "-in", f"{prefix}server.csr", "-CA", f"{prefix}ca.pem",
                "-CAkey", f"{prefix}ca.key", "-CAcreateserial", "-days", "2",
                "-extfile", f"{prefix}server.ext", "-out", f"{prefix}server.pem", cwd=folder)
        if signature_values_full_length(folder, f"{prefix}server.pem"):
            break


def make_certs(folder):
    os.makedirs(folder, exist_ok=True)
    make_authority(folder, "")
    make_authority(folder, "other-")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        with self.server.log_lock, open(self.server.log_path, "a") as log:
            log.write(json.dumps({"method": "GET", "path": self.path,
                                  "headers": [[k, v] for k, v in self.headers.items()]}) + "\n")
        with open(self.server.scenario_path) as f:
            routes = json.load(f).get("routes", {})
        answer = routes.get(self.path.split("?")[0])
        if answer is None:
            answer = {"status": 404, "body": '{"message": "Not Found"}'}
        self.send_answer(answer)

    def send_answer(self, answer):
        body = self.body_of(answer)
        status = answer.get("status", 302 if "redirect" in answer else 200)
        headers = dict(answer.get("headers", {}))
        if "redirect" in answer:
            headers["Location"] = answer["redirect"]
        if answer.get("gzip"):
            body = gzip.compress(body)
            headers["Content-Encoding"] = "gzip"
        if answer.get("no_length"):
            headers["Connection"] = "close"
            self.close_connection = True
        else:
            headers["Content-Length"] = str(len(body))
        head = f"HTTP/1.1 {status} {self.responses.get(status, ('',))[0]}\r\n"
        head += "".join(f"{name}: {value}\r\n" for name, value in headers.items()) + "\r\n"
        try:
            self.send_trickled(head.encode("latin-1"), answer.get("trickle_head"))
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            return
        if answer.get("stall"):
            time.sleep(answer["stall"])
        try:
            self.send_trickled(body, answer.get("trickle"))
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass

    def send_trickled(self, data, pause):
        pieces = [data[i:i + 1] for i in range(len(data))] if pause else [data]
        for piece in pieces:
            if pause:
                time.sleep(pause)
            self.wfile.write(piece)
            self.wfile.flush()

    def body_of(self, answer):
        if "body_file" in answer:
            folder = os.path.dirname(os.path.abspath(self.server.scenario_path))
            with open(os.path.join(folder, answer["body_file"]), "rb") as f:
                return f.read()
        if "body_repeat" in answer:
            repeat = answer["body_repeat"]
            return repeat["text"].encode() * repeat["count"]
        return answer.get("body", "").encode()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def server_bind(self):
        # The base class looks up the host's full name, which can wait long for a resolver.
        http.server.socketserver.TCPServer.server_bind(self)
        self.server_name, self.server_port = self.server_address[:2]

    def handle_error(self, request, client_address):
        pass  # a refused handshake is part of the tests


def write_port(port_file, port):
    with open(port_file + ".tmp", "w") as f:
        f.write(str(port))
    os.replace(port_file + ".tmp", port_file)


def trickle_handshake(connection, context, pause):
    incoming, outgoing = ssl.MemoryBIO(), ssl.MemoryBIO()
    tls = context.wrap_bio(incoming, outgoing, server_side=True)
    end = time.monotonic() + 30
    connection.settimeout(1)
    try:
        while time.monotonic() < end:
            try:
                tls.do_handshake()
                return
            except ssl.SSLWantReadError:
                pass
            pending = outgoing.read()
            for i in range(len(pending)):
                if time.monotonic() >= end:
                    return
                connection.sendall(pending[i:i + 1])
                time.sleep(pause)
            if pending:
                continue
            try:
                data = connection.recv(4096)
            except socket.timeout:
                continue
            if not data:
                return
            incoming.write(data)
    except (OSError, ssl.SSLError):
        pass
    finally:
        connection.close()


def serve_trickled_handshakes(args, context):
    listener = socket.create_server(("127.0.0.1", 0))
    write_port(args.port_file, listener.getsockname()[1])
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=trickle_handshake, daemon=True,
                         args=(connection, context, args.handshake_trickle)).start()


def serve(args):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    open(args.log, "a").close()
    if args.handshake_trickle:
        serve_trickled_handshakes(args, context)
        return
    server = Server(("127.0.0.1", 0), Handler)
    server.scenario_path = args.scenario
    server.log_path = args.log
    server.log_lock = threading.Lock()
    server.socket = context.wrap_socket(server.socket, server_side=True)
    write_port(args.port_file, server.server_address[1])
    server.serve_forever()


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    certs = commands.add_parser("certs")
    certs.add_argument("folder")
    run = commands.add_parser("serve")
    for option in ("--scenario", "--cert", "--key", "--port-file", "--log"):
        run.add_argument(option, required=True)
    run.add_argument("--handshake-trickle", type=float)
    args = parser.parse_args()
    if args.command == "certs":
        make_certs(args.folder)
    else:
        serve(args)


if __name__ == "__main__":
    sys.exit(main())
