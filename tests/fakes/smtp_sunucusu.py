#!/usr/bin/env python3
"""A mail server on 127.0.0.1 for tests: SMTP submission that takes mail only
after STARTTLS (the given certificate) and a login, and writes every message
it receives to the --kayit folder as NNN.eml.

    smtp_sunucusu.py --port N --sertifika CERT --anahtar KEY --kayit KLASOR
                     --kullanici USER --sifre PASS

Prints "HAZIR <port>" once it listens; runs until it is terminated.
"""
import argparse
import os
import signal
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Kayit:
    def __init__(self, klasor):
        self.klasor = klasor
        self.sayi = 0
        self.kilit = threading.Lock()

    async def handle_DATA(self, server, session, envelope):
        with self.kilit:
            self.sayi += 1
            ad = os.path.join(self.klasor, "%03d.eml" % self.sayi)
        with open(ad + ".tmp", "wb") as f:
            f.write(envelope.content)
        with open(ad + ".zarf", "w", encoding="utf-8") as f:
            f.write("%s\n%s\n" % (envelope.mail_from, ",".join(envelope.rcpt_tos)))
        os.rename(ad + ".tmp", ad)
        return "250 OK"


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--port", type=int, required=True)
    a.add_argument("--sertifika", required=True)
    a.add_argument("--anahtar", required=True)
    a.add_argument("--kayit", required=True)
    a.add_argument("--kullanici", required=True)
    a.add_argument("--sifre", required=True)
    o = a.parse_args()
    os.makedirs(o.kayit, exist_ok=True)

    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.minimum_version = ssl.TLSVersion.TLSv1_2
    tls.load_cert_chain(o.sertifika, o.anahtar)

    def dogrula(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and \
            auth_data.login.decode() == o.kullanici and auth_data.password.decode() == o.sifre
        return AuthResult(success=ok, handled=False)

    c = Controller(Kayit(o.kayit), hostname="127.0.0.1", port=o.port,
                   tls_context=tls, require_starttls=True,
                   authenticator=dogrula, auth_require_tls=True)
    c.start()
    print("HAZIR %d" % o.port, flush=True)
    dur = threading.Event()
    signal.signal(signal.SIGTERM, lambda *x: dur.set())
    signal.signal(signal.SIGINT, lambda *x: dur.set())
    dur.wait()
    c.stop()


if __name__ == "__main__":
    sys.exit(main())
