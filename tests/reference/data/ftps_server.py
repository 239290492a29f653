"""An FTP server with explicit TLS for the rate-download tests: serves one
folder read-only to anonymous users on a free port of 127.0.0.1 and prints
the port. Arguments: folder, certificate file, key file; a fourth, a number,
limits what a data connection sends to that many bytes a second (a slow line,
so that a download can be cancelled while it runs)."""
import sys

from OpenSSL import SSL
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import SSLConnection, ThrottledDTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


class DataHandler(TLS_DTPHandler):
    """A data connection stays readable while its TLS handshake runs (pyftpdlib 1.5.7
    closed it then, which recent clients meet as a reset)."""

    def readable(self):
        if getattr(self, "_ssl_accepting", False):
            return True
        return super().readable()


class SlowDataHandler(SSLConnection, ThrottledDTPHandler):
    """A data connection with TLS that sends no faster than its write limit."""

    def __init__(self, sock, cmd_channel):
        super().__init__(sock, cmd_channel)
        if self.cmd_channel._prot:
            self.secure_connection(self.cmd_channel.ssl_context)

    def use_sendfile(self):
        return False

    def handle_failed_ssl_handshake(self):
        TLS_DTPHandler.handle_failed_ssl_handshake(self)

    def readable(self):
        if getattr(self, "_ssl_accepting", False):
            return True
        return super().readable()


def main():
    folder, certfile, keyfile = sys.argv[1:4]
    rate = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(folder, perm="elr")
    handler = TLS_FTPHandler
    # the data connections resume the session of the control connection, as clients do
    context = SSL.Context(SSL.TLS_SERVER_METHOD)
    context.use_certificate_chain_file(certfile)
    context.use_privatekey_file(keyfile)
    context.set_session_id(b"zilmor-rates")
    context.set_options(SSL.OP_NO_SSLv2 | SSL.OP_NO_SSLv3 | SSL.OP_NO_TLSv1_3)
    handler.ssl_context = context
    handler.authorizer = authorizer
    if rate > 0:
        SlowDataHandler.write_limit = rate
        SlowDataHandler.auto_sized_buffers = True
        handler.dtp_handler = SlowDataHandler
    else:
        handler.dtp_handler = DataHandler
    handler.tls_control_required = True
    handler.tls_data_required = True
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(timeout=0.5)


if __name__ == "__main__":
    main()
