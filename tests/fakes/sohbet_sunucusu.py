#!/usr/bin/env python3
"""A stand-in chat service on 127.0.0.1 for tests and trials of our sender.

Serves sohbet_sayfasi.html at / and /send, answers /durum with the login state,
takes POST /giris (the phone scanned the QR code) and /cikis, and records every
upload to POST /yukle: GET /alinanlar lists them (phone, caption, name, bytes
in base64), and each file is also written to the --kayit folder.

    sohbet_sunucusu.py [--port N] [--girisli] [--kayit KLASOR]

Prints "HAZIR <port>" once it listens.
"""
import argparse
import base64
import json
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlparse

HERE = os.path.dirname(os.path.abspath(__file__))


class Durum:
    def __init__(self, girisli, kayit):
        self.girisli = girisli
        self.kayit = kayit
        self.alinanlar = []
        self.kilit = threading.Lock()


class Isleyici(BaseHTTPRequestHandler):
    durum = None

    def log_message(self, *args):
        pass

    def gonder(self, kod, govde, tur="application/json"):
        if isinstance(govde, str):
            govde = govde.encode("utf-8")
        self.send_response(kod)
        self.send_header("Content-Type", tur)
        self.send_header("Content-Length", str(len(govde)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(govde)

    def do_GET(self):
        yol = urlparse(self.path).path
        d = self.durum
        if yol in ("/", "/send"):
            with open(os.path.join(HERE, "sohbet_sayfasi.html"), "rb") as f:
                self.gonder(200, f.read(), "text/html; charset=utf-8")
        elif yol == "/durum":
            self.gonder(200, json.dumps({"girisli": d.girisli}))
        elif yol == "/alinanlar":
            with d.kilit:
                self.gonder(200, json.dumps(d.alinanlar))
        else:
            self.gonder(404, "{}")

    def do_POST(self):
        yol = urlparse(self.path).path
        d = self.durum
        n = int(self.headers.get("Content-Length") or 0)
        govde = self.rfile.read(n) if n else b""
        if yol == "/giris":
            d.girisli = True
            self.gonder(200, "{}")
        elif yol == "/cikis":
            d.girisli = False
            self.gonder(200, "{}")
        elif yol == "/yukle":
            if not d.girisli:
                self.gonder(403, "{}")
                return
            kayit = json.loads(govde.decode("utf-8"))
            with d.kilit:
                d.alinanlar.append(kayit)
                sira = len(d.alinanlar)
            if d.kayit:
                ad = "%03d_%s_%s" % (sira, kayit.get("phone", ""), os.path.basename(kayit.get("name", "dosya")))
                with open(os.path.join(d.kayit, ad), "wb") as f:
                    f.write(base64.b64decode(kayit.get("data", "")))
                with open(os.path.join(d.kayit, ad + ".txt"), "w", encoding="utf-8") as f:
                    f.write(kayit.get("caption", ""))
            self.gonder(200, "{}")
        else:
            self.gonder(404, "{}")


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--port", type=int, default=0)
    a.add_argument("--girisli", action="store_true")
    a.add_argument("--kayit", default="")
    o = a.parse_args()
    if o.kayit:
        os.makedirs(o.kayit, exist_ok=True)
    Isleyici.durum = Durum(o.girisli, o.kayit)
    sunucu = ThreadingHTTPServer(("127.0.0.1", o.port), Isleyici)
    print("HAZIR %d" % sunucu.server_address[1], flush=True)
    try:
        sunucu.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
