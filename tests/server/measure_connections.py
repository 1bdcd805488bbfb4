#!/usr/bin/env python3
"""Usage: measure_connections.py [--check] [--only NAME[,NAME...]] SERVER-PROGRAM

Measures, at full size, how the server holds many slow or hostile clients: each case starts the program
afresh on a free loopback port, allowed the 1024 open files that a service has, and prints its figures.
With --check, a figure past its limit fails the run, as CI runs it; without, it only reports, so that other
builds of the server can be measured beside it.
"""

import argparse
import asyncio
import base64
import gzip
import json
import os
import re
import resource
import signal
import sys
import tempfile
import time
import urllib.parse

from aiosmtpd.smtp import SMTP

MIB = 1 << 20
LARGEST = 16 * MIB
HOST = "127.0.0.1"
# As a service has them.
SERVER_FILES = 1024


class Server:
    """The program under test, with a data folder of its own."""

    def __init__(self, program, folder, smtp_port=1):
        self.program, self.folder, self.smtp_port = program, folder, smtp_port

    async def __aenter__(self):
        files = lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (SERVER_FILES, SERVER_FILES))
        self.process = await asyncio.create_subprocess_exec(
            self.program, "--listen", f"{HOST}:0", "--data-dir", self.folder, "--max-storage", "8G",
            "--smtp", f"smtp://{HOST}:{self.smtp_port}", stdout=asyncio.subprocess.PIPE,
            stderr=asyncio.subprocess.PIPE, preexec_fn=files)
        self.log = bytearray()
        line = (await self.process.stdout.readline()).decode()
        match = re.search(r"http://[^:]+:(\d+)(/\S*)", line)
        self.port, self.base = int(match[1]), match[2]
        self.logging = asyncio.ensure_future(self._read_log())
        return self

    async def _read_log(self):
        while line := await self.process.stderr.readline():
            self.log.extend(line)

    async def __aexit__(self, *failure):
        if self.process.returncode is None:
            self.process.send_signal(signal.SIGTERM)
            await self.process.wait()

    def status(self, field):
        """A line of /proc/PID/status, in KiB."""
        with open(f"/proc/{self.process.pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def rss(self):
        return self.status("VmRSS") / 1024

    def peak(self):
        return self.status("VmHWM") / 1024

    def connections(self):
        """The sockets that it holds open, less the one that it listens on."""
        folder = f"/proc/{self.process.pid}/fd"
        count = 0
        for name in os.listdir(folder):
            try:
                count += os.readlink(f"{folder}/{name}").startswith("socket:")
            except OSError:
                pass
        return count - 1

    def cpu(self):
        """Seconds of CPU that it has used."""
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def head(self, method, script, fields=""):
        return (f"{method} {self.base}{script} HTTP/1.1\r\nHost: {HOST}:{self.port}\r\n{fields}\r\n").encode()

    def post(self, script, body, content_type="application/x-www-form-urlencoded"):
        return self.head("POST", script, f"Content-Type: {content_type}\r\nContent-Length: {len(body)}\r\n") + body


class Answer:
    def __init__(self, raw, elapsed, broken=False):
        self.raw, self.elapsed, self.broken = raw, elapsed, broken
        head, _, self.body = raw.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        parts = lines[0].split(" ")
        self.status = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 0
        self.headers = {k.lower(): v for k, _, v in (line.partition(": ") for line in lines[1:])}

    def __repr__(self):
        return f"{self.status or ('broken' if self.broken else 'none')}"


async def exchange(server, data, timeout=60, pace=None):
    """Sends the bytes (paced as (piece, seconds) if given) and reads the answer to its end."""
    start = time.monotonic()
    try:
        reader, writer = await asyncio.open_connection(HOST, server.port)
    except OSError:
        return Answer(b"", time.monotonic() - start, broken=True)
    received = bytearray()

    async def read():
        while chunk := await reader.read(1 << 16):
            received.extend(chunk)

    reading = asyncio.ensure_future(read())
    broken = False
    try:
        if pace:
            piece, interval = pace
            for at in range(0, len(data), piece):
                writer.write(data[at:at + piece])
                await writer.drain()
                await asyncio.sleep(interval)
        else:
            writer.write(data)
            await writer.drain()
        await asyncio.wait_for(reading, timeout)
    except (OSError, asyncio.TimeoutError):
        broken = not received
        reading.cancel()
    writer.close()
    return Answer(bytes(received), time.monotonic() - start, broken)


def save_form(size, **fields):
    text = b"x" * (size - len("str=") - sum(len(k) + len(v) + 2 for k, v in fields.items()))
    return b"&".join([f"{k}={v}".encode() for k, v in fields.items()] + [b"str=" + text])


def pdf(size):
    return b"%PDF-" + b" " * (size - 5)


async def store_pdf(server, size):
    answer = await exchange(server, server.post("pdf.php?method=inline&name=a.pdf", pdf(size), "application/pdf"))
    return answer.body.decode()


def get(server, path):
    return server.head("GET", path)


# The cases. Each returns its figures and the limits that --check holds them to: (name, value, limit, ok).

async def saves(server):
    """40 clients each send a 16 MiB save at once; those refused send it again after their Retry-After."""
    body = server.post("dysk.php?a=zapisz&typ_danych=1", save_form(LARGEST))

    async def client():
        first = await exchange(server, body)
        again = None
        if first.status == 503:
            await asyncio.sleep(int(first.headers.get("retry-after", "1")))
            again = await exchange(server, body)
        return first, again

    results = await asyncio.gather(*(client() for _ in range(40)))
    firsts = [first for first, _ in results]
    agains = [again for _, again in results if again]
    count = lambda answers, status: sum(a.status == status for a in answers)
    slowest = max(a.elapsed for a in firsts)
    return [("200 at once", count(firsts, 200), None, True),
             ("503 at once", count(firsts, 503), None, True),
             ("broken or other", len(firsts) - count(firsts, 200) - count(firsts, 503), 0,
              count(firsts, 200) + count(firsts, 503) == len(firsts)),
             ("slowest first answer, s", round(slowest, 2), 10, slowest < 10),
             ("200 when sent again", f"{count(agains, 200)} of {len(agains)}", None,
              count(agains, 200) == len(agains))]


async def hogs(server):
    """24 connections announce 16 MiB, send 11 and stop; then an honest 200 KiB PDF."""
    head = server.head("POST", "pdf.php?method=inline&name=a.pdf",
                       f"Content-Type: application/pdf\r\nContent-Length: {LARGEST}\r\n")
    writers = []
    for _ in range(24):
        _, writer = await asyncio.open_connection(HOST, server.port)
        writer.write(head + pdf(11 * MIB))
        writers.append(writer)
    # As much as the server takes of them in a few seconds; a server that stops reading takes less.
    await asyncio.gather(*(asyncio.wait_for(w.drain(), 3) for w in writers), return_exceptions=True)
    honest = await exchange(server, server.post("pdf.php?method=inline&name=a.pdf", pdf(200 << 10),
                                                "application/pdf"))
    for writer in writers:
        writer.close()
    return [("honest PDF", repr(honest), None, honest.status == 200),
            ("honest PDF answered in, s", round(honest.elapsed, 3), 1, honest.elapsed < 1)]


async def unread(server):
    """200 clients ask for a 16 MiB download and read nothing."""
    address = await store_pdf(server, LARGEST)
    idle = server.rss()
    writers = []
    for _ in range(200):
        _, writer = await asyncio.open_connection(HOST, server.port, limit=1)
        writer.transport.pause_reading()
        writer.write(get(server, address))
        writers.append(writer)
    peak = idle
    for _ in range(30):
        await asyncio.sleep(0.1)
        peak = max(peak, server.rss())
    for writer in writers:
        writer.close()
    await asyncio.sleep(2)
    after = server.rss()
    return [("resident while they wait, MiB", round(peak), 150, peak < 150),
            ("resident after they go, MiB", round(after), None, True)]


async def kept(server, settle):
    """Thirty 16 MiB kept saves in a row; the memory at the peak, and a minute later."""
    await exchange(server, get(server, ""))
    idle = server.rss()
    body = server.post("dysk.php?a=zapisz&typ_danych=11",
                       save_form(LARGEST, id_user="measure", nazwa_pliku="large.mvx"))
    answers = [await exchange(server, body) for _ in range(30)]
    peak = server.status("VmHWM") / 1024 - idle
    await asyncio.sleep(settle)
    later = server.rss() - idle
    return [("saved", f"{sum(a.status == 200 for a in answers)} of 30", None,
             all(a.status == 200 for a in answers)),
            ("idle, MiB", round(idle, 1), None, True),
            ("peak above idle, MiB", round(peak, 1), 100, peak < 100),
            (f"above idle {settle} s later, MiB", round(later, 1), 20, later < 20)]


async def churn(server):
    """One process reopens 1,000 silent connections as fast as it can, while a 16 MiB upload goes at 1 MiB/s."""
    stop = asyncio.Event()
    reopened = 0

    async def churner():
        nonlocal reopened
        opened = []
        while not stop.is_set():
            try:
                _, writer = await asyncio.open_connection(HOST, server.port)
                opened.append(writer)
                reopened += 1
            except OSError:
                await asyncio.sleep(0.01)
            if len(opened) >= 1000:
                opened.pop(0).close()
        for writer in opened:
            writer.close()

    churning = asyncio.ensure_future(churner())
    await asyncio.sleep(1)
    upload = await exchange(server, server.post("pdf.php?method=inline&name=a.pdf", pdf(LARGEST), "application/pdf"),
                            timeout=60, pace=(64 << 10, 1 / 16))
    stop.set()
    await churning
    return [("connections opened meanwhile", reopened, None, True),
            ("upload at 1 MiB/s", repr(upload), None, upload.status == 200),
            ("upload took, s", round(upload.elapsed, 1), None, True)]


async def stop(server):
    """SIGTERM with 300 requests still coming and 10 answers unread; nothing may be answered after it."""
    address = await store_pdf(server, LARGEST)
    pending, unread = [], []
    for _ in range(300):
        reader, writer = await asyncio.open_connection(HOST, server.port)
        writer.write(get(server, "")[:20])
        pending.append((reader, writer))
    for _ in range(10):
        reader, writer = await asyncio.open_connection(HOST, server.port, limit=1)
        writer.transport.pause_reading()
        writer.write(get(server, address))
        unread.append((reader, writer))
    await asyncio.sleep(1)
    answered_after = 0

    async def prober():
        nonlocal answered_after
        while server.process.returncode is None:
            answer = await exchange(server, get(server, ""), timeout=5)
            answered_after += bool(answer.raw)
            await asyncio.sleep(0.05)

    start = time.monotonic()
    server.process.send_signal(signal.SIGTERM)
    probing = asyncio.ensure_future(prober())
    code = await asyncio.wait_for(server.process.wait(), 60)
    took = time.monotonic() - start
    await probing
    for reader, _ in pending:
        answered_after += bool(await reader.read(1 << 16))
    return [("ended in, s", round(took, 2), 3, took < 3),
            ("exit status", code, 0, code == 0),
            ("answered after it", answered_after, 0, answered_after == 0)]


async def chunk_line(server):
    """A 30 MiB chunk-size line: the server's CPU; and honest requests beside six of them."""
    head = server.head("POST", "pdf.php?method=inline&name=a.pdf", "Transfer-Encoding: chunked\r\n")

    async def hostile():
        try:
            _, writer = await asyncio.open_connection(HOST, server.port)
            writer.write(head)
            # In the pieces in which a slow client sends.
            piece = b"0" * (16 << 10)
            for _ in range(30 * MIB // len(piece)):
                writer.write(piece)
                await writer.drain()
            writer.close()
        except OSError:
            pass

    before = server.cpu()
    await asyncio.wait_for(hostile(), 120)
    await asyncio.sleep(0.5)
    cpu = server.cpu() - before
    six = [asyncio.ensure_future(hostile()) for _ in range(6)]
    slowest = 0
    while not all(task.done() for task in six):
        slowest = max(slowest, (await exchange(server, get(server, ""))).elapsed)
        await asyncio.sleep(0.05)
    return [("CPU for one line, s", round(cpu, 2), 1, cpu < 1),
            ("slowest honest request beside six, ms", round(slowest * 1000), None, True)]


async def framings(server):
    """Framings that two readers of one request would disagree on: each answered at once."""
    body = b"5\r\nstr=1\r\n0\r\n\r\n"
    script = f"{server.base}dysk.php?a=zapisz&typ_danych=1"
    host = f"Host: {HOST}:{server.port}\r\n".encode()
    cases = {
        "%63hunked": b"POST " + script.encode() + b" HTTP/1.1\r\n" + host +
                     b"Transfer-Encoding: %63hunked\r\n\r\n" + body,
        "chunked\\0x": b"POST " + script.encode() + b" HTTP/1.1\r\n" + host +
                       b"Transfer-Encoding: chunked\0x\r\n\r\n" + body,
        "chunked\\r": b"POST " + script.encode() + b" HTTP/1.1\r\n" + host +
                      b"Transfer-Encoding: chunked\r\r\nContent-Length: 5\r\n\r\n" + body,
        "leading space": b" POST " + script.encode() + b" HTTP/1.1\r\n" + host +
                         b"Content-Length: 5\r\n\r\nstr=1",
    }
    figures = []
    for name, data in cases.items():
        answer = await exchange(server, data, timeout=40)
        figures.append((f"{name}: answer", repr(answer), None, answer.status in (200, 400, 501)))
        figures.append((f"{name}: in, s", round(answer.elapsed, 2), 1, answer.elapsed < 1))
    return figures


async def boundaries(server):
    """Forms whose boundary nearly matches all along the body: the server's CPU for each, whatever the boundary."""
    figures = []
    for length, size, coded in [(60000, MIB, False), (1000, LARGEST, True), (70, LARGEST, False)]:
        boundary = b"b" * length
        body = (b"--" + boundary + b"\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\n" +
                b"b" * (size - length - 100))
        fields = f"Content-Type: multipart/form-data; boundary={boundary.decode()}\r\n"
        if coded:
            body = gzip.compress(body, 1)
            fields += "Content-Encoding: gzip\r\n"
        before = server.cpu()
        answer = await exchange(server, server.head("POST", "dysk.php?a=wczytaj&typ_danych=1",
                                                    fields + f"Content-Length: {len(body)}\r\n") + body, timeout=600)
        cpu = server.cpu() - before
        name = f"{length} characters on {size // MIB} MiB{' gzip-coded' if coded else ''}"
        figures += [(f"{name}: answer", repr(answer), None, answer.status == 400),
                    (f"{name}: CPU, s", round(cpu, 2), 1, cpu < 1)]
    # Its parameters are read on the connections' thread, as the head comes.
    before = server.cpu()
    for _ in range(100):
        await exchange(server, server.head("POST", "dysk.php?a=wczytaj&typ_danych=1",
                                           "Content-Type: multipart/form-data" + ";" * 60000 + "; boundary=b\r\n"
                                           "Content-Length: 5\r\n") + b"--b--")
    cpu = server.cpu() - before
    return figures + [("100 heads of 60,000 parameters: CPU, s", round(cpu, 2), 1, cpu < 1)]


class Mailbox:
    def __init__(self, delay=0):
        self.count, self.delay = 0, delay

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        await asyncio.sleep(self.delay)
        return "250 OK"


async def relay(delay=0):
    mailbox = Mailbox(delay)
    listening = await asyncio.get_running_loop().create_server(lambda: SMTP(mailbox), HOST, 0)
    return mailbox, listening


def mail_form(rows=1, text="b"):
    table = json.dumps([{"typ": 4, "w_1": "a", "w_2": text}] * rows)
    return ("adres_odbiorcy=jan%40example.org&tytul=t&wiadomosc=w&tab_mail_json=" +
            "".join(c if c.isalnum() else f"%{ord(c):02X}" for c in table)).encode()


def has_files(folder, sub):
    path = os.path.join(folder, sub)
    return len(os.listdir(path)) if os.path.isdir(path) else 0


async def stop_at_work(program, folder):
    """SIGTERM while mails are at a relay that takes 1 s, and once the first of 300 64 KiB saves is answered."""
    mailbox, listening = await relay(delay=1)
    async with Server(program, folder, listening.sockets[0].getsockname()[1]) as server:
        mails = [asyncio.ensure_future(exchange(server, server.post("pdf_gen/index.php", mail_form())))
                 for _ in range(3)]
        await asyncio.sleep(0.2)
        server.process.send_signal(signal.SIGTERM)
        mails = await asyncio.gather(*mails)
        await server.process.wait()
    listening.close()
    with tempfile.TemporaryDirectory() as second:
        async with Server(program, second) as server:
            body = server.post("dysk.php?a=zapisz&typ_danych=1", save_form(64 << 10))
            saves = [asyncio.ensure_future(exchange(server, body, timeout=10)) for _ in range(300)]
            # Once the first is answered, the others are coming or at work.
            await asyncio.wait(saves, timeout=10, return_when=asyncio.FIRST_COMPLETED)
            server.process.send_signal(signal.SIGTERM)
            saves = await asyncio.gather(*saves)
            await server.process.wait()
        written = has_files(second, "downloads")
    answered_mails = sum(a.body == b"0" for a in mails)
    answered = sum(a.status == 200 for a in saves)
    return [("mails taken by the relay", mailbox.count, None, True),
            ("mails answered", f"{answered_mails} of {len(mails)}", None, answered_mails == mailbox.count),
            ("saves answered", answered, None, True),
            ("saves written and not answered", written - answered, 0, written == answered)]


async def silent_heads(server):
    """700 heads that announce a body and send none; then an honest save from another account."""
    head = server.head("POST", "pdf.php?method=inline&name=a.pdf",
                       "Content-Type: application/pdf\r\nContent-Length: 1000\r\n")
    writers = []
    for _ in range(700):
        try:
            _, writer = await asyncio.open_connection(HOST, server.port)
        except OSError:
            continue
        writer.write(head)
        writers.append(writer)
        # One at a time, as clients come, each head read before the next connection.
        await asyncio.sleep(0.002)
    most = 0
    for _ in range(10):
        await asyncio.sleep(0.1)
        most = max(most, server.connections())
    honest, = await honestly(server, server.post("dysk.php?a=zapisz&typ_danych=1", b"str=1"))
    most = max(most, server.connections())
    for writer in writers:
        writer.close()
    return [("most connections open", most, 512, most <= 512),
            ("honest save", repr(honest), None, honest.status == 200),
            ("honest save answered in, s", round(honest.elapsed, 2), 1, honest.elapsed < 1)]


async def split_heads(server):
    """511 heads that advance a byte a second and a flood of connections that send one byte; beside them, from
    another account, 100 honest GETs in turn, each head in two segments 50 ms apart."""
    request = get(server, "")
    stop = asyncio.Event()

    async def advancing():
        try:
            _, writer = await asyncio.open_connection(HOST, server.port)
            for at in range(len(request) - 1):
                if stop.is_set() or writer.transport.is_closing():
                    break
                writer.write(request[at:at + 1])
                await asyncio.sleep(1)
            writer.close()
        except OSError:
            pass

    flooded = 0

    async def flood():
        nonlocal flooded
        opened = []
        while not stop.is_set():
            try:
                _, writer = await asyncio.open_connection(HOST, server.port)
                writer.write(request[:1])
                opened.append(writer)
                flooded += 1
            except OSError:
                await asyncio.sleep(0.01)
            if len(opened) >= 100:
                opened.pop(0).close()
        for writer in opened:
            writer.close()

    heads = [asyncio.ensure_future(advancing()) for _ in range(511)]
    await asyncio.sleep(1.5)
    flooding = asyncio.gather(*(flood() for _ in range(4)))
    honest = await another_account(HONEST_SPLIT_HEADS, str(server.port), request.decode())
    answers = [line.split() for line in (await honest.communicate())[0].decode().splitlines()]
    stop.set()
    await asyncio.gather(flooding, *heads)
    lost = sum(status != "200" for status, _ in answers)
    return [("flood connections", flooded, None, True),
            ("honest split heads lost", f"{lost} of {len(answers)}", 1, lost <= 1 and len(answers) == 100),
            ("slowest honest, s", max(float(elapsed) for _, elapsed in answers), None, True)]


# A client of its own, as an honest user's program is: 100 GETs in turn, each head in two segments 50 ms
# apart; a line for each, its status (or 0) and seconds.
HONEST_SPLIT_HEADS = """
import socket, sys, time
port, request = int(sys.argv[1]), sys.argv[2].encode()
for _ in range(100):
    start = time.monotonic()
    answer = b""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=10) as client:
            client.sendall(request[:20])
            time.sleep(0.05)
            client.sendall(request[20:])
            while piece := client.recv(65536):
                answer += piece
    except OSError:
        pass
    status = answer.split(b" ")[1].decode() if answer.startswith(b"HTTP/1.1 ") else "0"
    print(status, round(time.monotonic() - start, 3), flush=True)
"""


async def another_account(script, *arguments):
    """Runs the Python script as a process of its own, and as another account when this one may."""
    account = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] if os.geteuid() == 0 else []
    return await asyncio.create_subprocess_exec(*account, sys.executable, "-c", script, *arguments,
                                                stdin=asyncio.subprocess.PIPE, stdout=asyncio.subprocess.PIPE)


# The honest user's requests, each on a connection of its own and all at once: a line for each, its answer in
# base64 and its seconds.
HONEST_REQUESTS = """
import base64, socket, sys, threading, time
port = int(sys.argv[1])
requests = [base64.b64decode(line) for line in sys.stdin.read().split()]
results = [""] * len(requests)
def send(index):
    start, answer = time.monotonic(), b""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=60) as client:
            client.sendall(requests[index])
            while piece := client.recv(65536):
                answer += piece
    except OSError:
        pass
    results[index] = f"{base64.b64encode(answer[:4096]).decode() or '-'} {time.monotonic() - start:.3f}"
threads = [threading.Thread(target=send, args=(index,)) for index in range(len(requests))]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
print("\\n".join(results))
"""


async def honestly(server, *requests):
    """The answers to the requests, sent at once from another account."""
    honest = await another_account(HONEST_REQUESTS, str(server.port))
    lines = (await honest.communicate(b"\n".join(base64.b64encode(r) for r in requests)))[0].decode().split("\n")
    answers = []
    for line in lines[:len(requests)]:
        answer, elapsed = line.split()
        raw = b"" if answer == "-" else base64.b64decode(answer)
        answers.append(Answer(raw, float(elapsed), broken=not raw))
    return answers


async def announcers(server):
    """24 connections announce 16 MiB and send nothing; an honest 1 MiB save from another account obeys
    Retry-After."""
    head = server.head("POST", "pdf.php?method=inline&name=a.pdf",
                       f"Content-Type: application/pdf\r\nContent-Length: {LARGEST}\r\n")
    writers = []
    for _ in range(24):
        _, writer = await asyncio.open_connection(HOST, server.port)
        writer.write(head)
        writers.append(writer)
    await asyncio.sleep(0.5)
    start = time.monotonic()
    body = server.post("dysk.php?a=zapisz&typ_danych=1", save_form(MIB))
    refused = 0
    while True:
        answer, = await honestly(server, body)
        if answer.status != 503 or time.monotonic() - start > 60:
            break
        refused += 1
        await asyncio.sleep(int(answer.headers.get("retry-after", "1")))
    took = time.monotonic() - start
    for writer in writers:
        writer.close()
    return [("honest save", repr(answer), None, answer.status == 200),
            ("refused before it", refused, None, True),
            ("through in, s", round(took, 1), 30, took < 30)]


async def unread_files(server):
    """512 downloads of a stored file that are never read, each a socket and a file; then an honest save,
    PDF and download from another account."""
    address = await store_pdf(server, LARGEST)
    writers = []
    for _ in range(512):
        _, writer = await asyncio.open_connection(HOST, server.port, limit=1)
        writer.transport.pause_reading()
        writer.write(get(server, address))
        writers.append(writer)
    await asyncio.sleep(1)
    honest = await honestly(server, server.post("dysk.php?a=zapisz&typ_danych=1", b"str=1"),
                            server.post("pdf.php?method=inline&name=a.pdf", pdf(1000), "application/pdf"),
                            get(server, address))
    for writer in writers:
        writer.close()
    fine = all(a.status in (200, 503) for a in honest)
    return [("honest save, PDF, download", " ".join(repr(a) for a in honest), None, fine),
            ("slowest of them, s", round(max(a.elapsed for a in honest), 1), None, True)]


async def coded_forms(program, folder):
    """23 gzip-coded and 14 plain report forms of 10 MiB each, all at once: the server's peak memory."""
    mailbox, listening = await relay()
    form = mail_form(rows=100_000, text="x" * 60)
    form = form[:10 * MIB]
    form = form[:form.rindex(b"%7D") + 3] + b"%5D"
    coded = gzip.compress(form)
    async with Server(program, folder, listening.sockets[0].getsockname()[1]) as server:
        await exchange(server, get(server, ""))
        idle = server.rss()
        plain_request = server.post("pdf_gen/index.php", form)
        coded_request = server.head("POST", "pdf_gen/index.php",
                                    "Content-Type: application/x-www-form-urlencoded\r\n"
                                    f"Content-Encoding: gzip\r\nContent-Length: {len(coded)}\r\n") + coded
        answers = await asyncio.gather(*([exchange(server, coded_request, timeout=120) for _ in range(23)] +
                                         [exchange(server, plain_request, timeout=120) for _ in range(14)]))
        peak = server.peak()
    listening.close()
    statuses = {}
    for answer in answers:
        key = answer.body.decode(errors="replace") or repr(answer)
        statuses[key] = statuses.get(key, 0) + 1
    return [("form, MiB decoded / gzip KiB", f"{len(form) / MIB:.1f} / {len(coded) >> 10}", None, True),
            ("answers", statuses, None, True),
            ("idle, MiB", round(idle), None, True),
            ("peak, MiB", round(peak), 700, peak < 700)]


async def load(program, folder):
    """48 clients, 20 rounds each of save, download, open, PDF and mail."""
    mailbox, listening = await relay()
    async with Server(program, folder, listening.sockets[0].getsockname()[1]) as server:
        lost = 0
        requests = 0

        async def client(number):
            nonlocal lost, requests
            for round_ in range(20):
                text = f"table {number} {round_}"
                saved = await exchange(server, server.post("dysk.php?a=zapisz&typ_danych=2",
                                                           f"str={text}".encode()))
                name = re.search(rb"<nazwa>([^<]*)</nazwa>", saved.body)
                down = await exchange(server, get(server, "dysk.php?a=get_plik&typ_danych=2&plik=" +
                                                  (name[1].decode() if name else "none")))
                part = (b"--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"p.mvx\"\r\n\r\n" +
                        text.encode() + b"\r\n--b--\r\n")
                opened = await exchange(server, server.post("dysk.php?a=wczytaj&typ_danych=1", part,
                                                            "multipart/form-data; boundary=b"))
                address = await store_pdf(server, 100 << 10)
                shown = await exchange(server, get(server, address))
                mail = await exchange(server, server.post("pdf_gen/index.php", (
                    "adres_odbiorcy=jan%40example.org&tytul=t&wiadomosc=w&"
                    "tab_mail_json=%5B%7B%22typ%22%3A1%2C%22w_1%22%3A%22a%22%2C%22w_2%22%3A%22b%22%7D%5D").encode()))
                requests += 6
                lost += (down.body != text.encode()) + (text.encode() not in opened.body) + \
                        (shown.status != 200 or len(shown.body) != 100 << 10) + (mail.body != b"0")

        start = time.monotonic()
        await asyncio.gather(*(client(n) for n in range(48)))
        took = time.monotonic() - start
    listening.close()
    return [("requests lost or wrong", lost, 0, lost == 0),
            ("mails delivered", f"{mailbox.count} of {48 * 20}", None, mailbox.count == 48 * 20),
            ("requests per second", round(requests / took), None, True)]


def report_form(size, shape):
    """A report form of about the size: many rows, or one long message."""
    if shape == "rows":
        row = urllib.parse.quote('{"typ":4,"w_1":"Heat loss through the wall","w_2":"12.3 kW"}')
        rows = "%5B" + "%2C".join([row] * (size // (len(row) + 3))) + "%5D"
        return ("adres_odbiorcy=jan%40example.org&tytul=t&wiadomosc=w&tab_mail_json=" + rows).encode()
    return ("adres_odbiorcy=jan%40example.org&tytul=t&tab_mail_json=%5B%5D&wiadomosc=" + "x" * size).encode()


async def form_work(program, folder):
    """One 10 MiB report form at a time, plain and gzip-coded: the memory that its work takes, per MiB of form."""
    mailbox = Mailbox()
    relay = await asyncio.get_running_loop().create_server(lambda: SMTP(mailbox), HOST, 0)
    figures = []
    for shape in ("rows", "message"):
        for coded in (False, True):
            async with Server(program, folder, relay.sockets[0].getsockname()[1]) as server:
                await exchange(server, get(server, ""))
                idle = server.status("VmHWM") / 1024
                body = report_form(10 * MIB, shape)
                fields = "Content-Type: application/x-www-form-urlencoded\r\n"
                if coded:
                    body = gzip.compress(body, 1)
                    fields += "Content-Encoding: gzip\r\n"
                answer = await exchange(server, server.head("POST", "pdf_gen/index.php",
                                                            fields + f"Content-Length: {len(body)}\r\n") + body)
                per_mib = (server.status("VmHWM") / 1024 - idle) / 10
                name = f"{shape}{', gzip-coded' if coded else ''}"
                figures += [(f"{name}: mailed", repr(answer), None, answer.body == b"0"),
                            (f"{name}: peak above idle per MiB of form, MiB", round(per_mib, 1), 6, per_mib < 6)]
    relay.close()
    return figures


# Kept projects' answers: what producing one costs, beside clients that never read it.

def kept_load(server, user, name):
    return server.post("dysk.php?a=wgraj_zawartosc_pliku&typ_danych=11",
                       f"id_user={user}&nazwa_pliku={name}".encode())


async def kept_answers(server):
    """A kept project whose text is 16 MiB of quotes, 31 MiB as its record and 96 MiB as XML: the peak of 4
    loads at once, then the memory while 200 clients that asked for it read nothing, and an honest load."""
    prefix = b"id_user=measure&nazwa_pliku=quotes&str="
    saved = await exchange(server, server.post("dysk.php?a=zapisz&typ_danych=11",
                                               prefix + b'"' * (LARGEST - len(prefix))))
    # The peak from here on, not the save's.
    with open(f"/proc/{server.process.pid}/clear_refs", "w") as clear:
        clear.write("5")
    idle = server.rss()
    loads = await asyncio.gather(*(exchange(server, kept_load(server, "measure", "quotes"), timeout=120)
                                   for _ in range(4)))
    slowest = max(a.elapsed for a in loads)
    whole = sum(a.status == 200 and len(a.body) > 3 * LARGEST for a in loads)
    peak = server.status("VmHWM") / 1024

    readers = []
    for _ in range(200):
        reader, writer = await asyncio.open_connection(HOST, server.port, limit=1)
        writer.transport.pause_reading()
        writer.write(kept_load(server, "measure", "quotes"))
        readers.append((reader, writer))
    waiting = idle
    free = lambda: os.statvfs(server.folder).f_bavail * os.statvfs(server.folder).f_frsize / MIB
    before, least = free(), free()
    for _ in range(50):
        await asyncio.sleep(0.1)
        waiting, least = max(waiting, server.rss()), min(least, free())
    statuses = []
    for reader, writer in readers:
        writer.transport.resume_reading()
        line = b""
        try:
            while b"\r\n" not in line and (piece := await asyncio.wait_for(reader.read(64), 30)):
                line += piece
        except (OSError, asyncio.TimeoutError):
            pass
        statuses.append(Answer(line, 0).status)
        writer.close()
    await asyncio.sleep(2)
    honest = await exchange(server, kept_load(server, "measure", "quotes"), timeout=120)
    answered = lambda status: sum(each == status for each in statuses)
    return [("saved", repr(saved), None, saved.status == 200),
            ("4 loads at once whole", f"{whole} of 4", None, whole == 4),
            ("peak of 4 loads at once, MiB", round(peak), 700, peak < 700),
            ("slowest of the 4, s", round(slowest, 2), None, True),
            ("resident while 200 do not read, MiB", round(waiting), 700, waiting < 700),
            ("disk taken meanwhile, MiB", round(before - least), None, True),
            ("of the 200: 200, 503, other", f"{answered(200)}, {answered(503)}, "
             f"{len(statuses) - answered(200) - answered(503)}", None,
             answered(200) + answered(503) == len(statuses)),
            ("honest load after them", repr(honest), None, honest.status == 200 and len(honest.body) > 3 * LARGEST),
            ("honest load took, s", round(honest.elapsed, 2), None, True)]


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--only", default="")
    parser.add_argument("--settle", type=int, default=60, help="seconds before the memory is read again")
    parser.add_argument("program")
    arguments = parser.parse_args()
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 8192), hard))

    cases = {"saves": saves, "hogs": hogs, "unread": unread,
             "kept": lambda server: kept(server, arguments.settle), "churn": churn, "stop": stop,
             "chunk-line": chunk_line, "framings": framings, "boundaries": boundaries,
             "silent-heads": silent_heads, "split-heads": split_heads, "announcers": announcers,
             "unread-files": unread_files, "kept-answers": kept_answers}
    # Those that start their servers themselves.
    own = {"stop-at-work": stop_at_work, "coded-forms": coded_forms, "form-work": form_work, "load": load}
    cases.update(dict.fromkeys(own))
    chosen = arguments.only.split(",") if arguments.only else list(cases)
    failed = []
    for name in chosen:
        with tempfile.TemporaryDirectory() as folder:
            start = time.monotonic()
            if name in own:
                figures = await own[name](arguments.program, folder)
            else:
                async with Server(arguments.program, folder) as server:
                    figures = await cases[name](server)
            print(f"{name} ({time.monotonic() - start:.0f} s)", flush=True)
            for figure, value, limit, ok in figures:
                bound = f" (limit {limit})" if limit is not None else ""
                print(f"  {figure}: {value}{bound}{'' if ok else '  << FAILS'}", flush=True)
                if not ok:
                    failed.append(f"{name}: {figure}")
    if arguments.check and failed:
        print("failed: " + "; ".join(failed), file=sys.stderr)
        sys.exit(1)


asyncio.run(main())
