#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""`velorim sync` against a local Radicale, beside python3-caldav.

Starts one Radicale on 127.0.0.1 (collections in /dev/shm where it can, so
that the disk does not decide), then, in one run:

  velorim first   `velorim sync` of three years of one crew into an empty
                  calendar (keep-alive, several requests at a time)
  caldav          python3-caldav saving the same events into another empty
                  calendar of the same server one by one, as the calendar
                  file's 548 events were uploaded before there was a sync
  velorim again   the same `velorim sync` with nothing changed

and prints the times and the requests the server logged for each. The
server's own work is the floor both share.

Usage: bench/sync.py [--velorim PROGRAM] [--years 2024-2026] [--crew "Směna A"]
"""
import argparse
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import caldav


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def requests(log_path):
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return len(re.findall(r"\] [A-Z]+ request for ", f.read()))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--velorim", default=os.path.join(here, "..", "build-dev", "src", "app", "velorim"))
    parser.add_argument("--years", default="2024-2026")
    parser.add_argument("--type", default="Norvata")
    parser.add_argument("--crew", default="Směna A")
    args = parser.parse_args()

    base = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    folder = tempfile.mkdtemp(prefix="velorim-bench-sync-", dir=base)
    work = os.path.join(folder, "work")
    os.mkdir(work)
    port = free_port()
    user, password = "anna", "heslo"
    with open(os.path.join(folder, "users"), "w") as f:
        f.write(f"{user}:{password}\n")
    with open(os.path.join(folder, "config"), "w") as f:
        f.write(f"[server]\nhosts = 127.0.0.1:{port}\n[auth]\ntype = htpasswd\n"
                f"htpasswd_filename = {folder}/users\nhtpasswd_encryption = plain\n"
                f"[rights]\ntype = owner_only\n[storage]\nfilesystem_folder = {folder}/collections\n"
                "[logging]\nlevel = info\n")
    log_path = os.path.join(folder, "log")
    log = open(log_path, "w")
    server = subprocess.Popen(["/usr/bin/radicale", "--config", os.path.join(folder, "config")],
                              stdout=log, stderr=log)
    try:
        for _ in range(200):
            try:
                socket.create_connection(("127.0.0.1", port), 0.2).close()
                break
            except OSError:
                time.sleep(0.05)
        url = f"http://127.0.0.1:{port}/"
        client = caldav.DAVClient(url=url, username=user, password=password)
        principal = client.principal()
        velorim_calendar = principal.make_calendar(name="Velorim bench")
        caldav_calendar = principal.make_calendar(name="caldav bench")

        # The events, as `velorim export --ics` writes them.
        env = dict(os.environ, HOME=work, XDG_DESKTOP_DIR=work, XDG_DOCUMENTS_DIR=work)
        out = subprocess.run([args.velorim, "export", "--ics", "--kalendar", args.type,
                              "--smena", args.crew, "--rok", args.years],
                             cwd=work, env=env, capture_output=True, text=True, check=True)
        ics_path = out.stdout.strip().splitlines()[-1]
        with open(ics_path, encoding="utf-8") as f:
            text = f.read().replace("\r\n", "\n")
        head = text.split("BEGIN:VEVENT")[0]
        events = ["BEGIN:VEVENT" + e.split("END:VEVENT")[0] + "END:VEVENT\n"
                  for e in text.split("BEGIN:VEVENT")[1:]]

        def velorim_sync():
            before = requests(log_path)
            start = time.monotonic()
            r = subprocess.run([args.velorim, "sync", "--url", str(velorim_calendar.url),
                                "--uzivatel", user, "--heslo-stdin", "--kalendar", args.type,
                                "--smena", args.crew, "--rok", args.years, "--json"],
                               cwd=work, env=env, input=password + "\n", capture_output=True,
                               text=True)
            seconds = time.monotonic() - start
            time.sleep(0.3)  # the last log lines
            return seconds, requests(log_path) - before, r.stdout.strip() or r.stderr.strip()

        first = velorim_sync()
        before = requests(log_path)
        start = time.monotonic()
        for e in events:
            caldav_calendar.save_event(head + e + "END:VCALENDAR\n")
        caldav_seconds = time.monotonic() - start
        time.sleep(0.3)
        caldav_requests = requests(log_path) - before
        again = velorim_sync()

        print(f"{len(events)} events of {args.type}, {args.crew}, {args.years}")
        print(f"{'':16}{'seconds':>9}{'requests':>10}")
        print(f"{'velorim first':16}{first[0]:9.2f}{first[1]:10}   {first[2]}")
        print(f"{'caldav':16}{caldav_seconds:9.2f}{caldav_requests:10}")
        print(f"{'velorim again':16}{again[0]:9.2f}{again[1]:10}   {again[2]}")
        print(f"first / caldav {first[0] / caldav_seconds:.2f}, again / first {again[0] / first[0]:.3f}")
    finally:
        server.kill()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
