"""Usage: smtp_peer.py FOLDER plain|starttls

The SMTP server behind SmtpPeer. It prints its port, then appends what it receives to the files
"mails" (one JSON record to a line) and "logins" in the folder. A mail to "slowN@…" is recorded at once and
taken N seconds later.
"""

import asyncio
import email
import email.policy
import json
import re
import ssl
import subprocess
import sys
from pathlib import Path

from aiosmtpd.smtp import SMTP, AuthResult

folder = Path(sys.argv[1])


def append(name, line):
    with open(folder / name, "a", encoding="utf-8") as file:
        print(line, file=file)


def body_of(message, subtype):
    part = message.get_body((subtype,))
    return part.get_content().replace("\r\n", "\n") if part else ""


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("unknown@"):
            return "550 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if envelope.rcpt_tos[0].startswith("full@"):
            return "552 Mailbox full"
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        checked = [*message.walk(), *message.values()]
        append("mails", json.dumps({
            "sender": envelope.mail_from,
            "recipients": envelope.rcpt_tos,
            "headers": message.items(),
            "plain": body_of(message, "plain"),
            "html": body_of(message, "html"),
            "raw": envelope.content.decode("latin-1"),
            "defects": [repr(defect) for each in checked for defect in each.defects],
        }))
        # A relay that is slow to take a mail, for the seconds that the recipient names: "slow3@…".
        if seconds := re.match(r"slow(\d+)@", envelope.rcpt_tos[0]):
            await asyncio.sleep(int(seconds[1]))
        return "250 OK"


def authenticate(server, session, envelope, mechanism, login):
    append("logins", f"{login.login.decode()}:{login.password.decode()}")
    return AuthResult(success=True)


def self_signed_context():
    certificate, key = folder / "certificate.pem", folder / "key.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=relay",
                    "-addext", "subjectAltName=IP:127.0.0.1", "-out", certificate, "-keyout", key],
                   check=True, capture_output=True)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(certificate, key)
    return context


async def main():
    context = self_signed_context() if sys.argv[2] == "starttls" else None
    server = await asyncio.get_running_loop().create_server(
        lambda: SMTP(Handler(), hostname="relay", tls_context=context, authenticator=authenticate,
                     auth_require_tls=False),
        "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
