"""An SMTP server that parses what it is sent. Its argument is a manner of korlith::test::MailServer."""
import asyncio
import email.policy
import sys
import threading

from aiosmtpd.smtp import SMTP
from control import obey

manner = sys.argv[1]
received = []


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if manner == "refuses-recipient":
            return "550 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if manner == "refuses-message":
            return "554 Message rejected"
        if manner == "never-confirms":
            await asyncio.Event().wait()
        received.append(envelope)
        return "250 OK"


def messages():
    for envelope in list(received):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        (attachment,) = message.iter_attachments()
        yield (envelope.mail_from, ",".join(envelope.rcpt_tos), message["From"].addresses[0].display_name,
               message["Subject"], message.get_body(["plain"]).get_content(), attachment.get_filename(),
               f"{attachment.get_content_type()}; {attachment.get_content_charset()}",
               attachment.get_payload(decode=True), envelope.content)


def protocol():
    return asyncio.Protocol() if manner == "silent" else SMTP(Handler(), hostname="localhost", loop=loop)


loop = asyncio.new_event_loop()
listener = loop.run_until_complete(loop.create_server(protocol, "127.0.0.1", 0))
threading.Thread(target=loop.run_forever, daemon=True).start()
obey(listener.sockets[0].getsockname()[1], messages)
