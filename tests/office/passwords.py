#!/usr/bin/python3
"""LibreOffice (headless, through python3-uno, a profile of its own) on password-protected documents.

  passwords.py PROFILE encrypt IN OUT     store IN as an encrypted package (Standard) OUT; the password is
                                          read from standard input
  passwords.py PROFILE open FILE          open FILE with the password on standard input (an empty line: none);
                                          prints "opened" and the text, or "refused"
  passwords.py PROFILE modify FILE        open FILE, then ask to edit it, answering the request for the password
                                          to modify with the password on standard input; prints "read-only" or
                                          "editable" after the open and after the request
"""
import os
import signal
import subprocess
import sys
import time

import uno
import unohelper
from com.sun.star.beans import NamedValue, PropertyValue
from com.sun.star.task import XInteractionHandler

_ctx = None  # the office's component context, once connected


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class PasswordHandler(unohelper.Base, XInteractionHandler):
    """Answers a password request through its continuations (getRequest() fails in this pyuno): the
    password once, then an abort when it is asked again (the password was wrong)."""

    def __init__(self, password):
        self.password = password
        self.asked = 0

    def handle(self, request):
        self.asked += 1
        for c in request.getContinuations():
            if self.asked <= 1 and hasattr(c, "setPassword"):
                c.setPassword(self.password)
                if hasattr(c, "setPasswordToModify"):
                    c.setPasswordToModify(self.password)
                c.select()
                return
        for c in request.getContinuations():
            if c.queryInterface(uno.getTypeByName("com.sun.star.task.XInteractionAbort")):
                c.select()
                return


def start(profile):
    name = "k58627_%d" % os.getpid()
    process = subprocess.Popen(
        ["soffice", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile), "--headless", "--invisible",
         "--nologo", "--norestore", "--nodefault", "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % name],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    global _ctx
    for _ in range(600):
        try:
            context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % name)
            _ctx = context
            return process, context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        except Exception:
            time.sleep(0.1)
    raise SystemExit("LibreOffice did not start")


def load(desktop, path, args):
    return desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0, tuple(args))


def encrypt(desktop, source, target, password):
    document = load(desktop, source, [prop("Hidden", True)])
    data = uno.Any("[]com.sun.star.beans.NamedValue",
                   (NamedValue("OOXPassword", password), NamedValue("CryptoType", "Standard")))
    document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(target)),
                        (prop("FilterName", "MS Word 2007 XML"), prop("EncryptionData", data)))
    document.close(True)
    print("stored")


def open_with(desktop, path, password):
    args = [prop("Hidden", True), prop("InteractionHandler", PasswordHandler(password))]
    if password:
        args.append(prop("Password", password))
    try:
        document = load(desktop, path, args)
    except Exception:
        document = None
    if document is None:
        print("refused")
        return
    print("opened")
    print(document.getText().getString())
    document.close(True)


def modify(desktop, path, password):
    """Opens FILE (read-only when it has a password to modify), then asks to edit it, as the
    "Edit Document" button does, answering the password request with PASSWORD."""
    handler = PasswordHandler(password)
    document = load(desktop, path, [prop("Hidden", False), prop("InteractionHandler", handler)])
    print("read-only" if document.isReadonly() else "editable")
    frame = document.getCurrentController().getFrame()
    helper = _ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", _ctx)
    helper.executeDispatch(frame, ".uno:EditDoc", "", 0, ())
    # The document is reloaded into a new model, asynchronously; a wrong password is asked for again
    # (and refused by the handler).
    for _ in range(50):
        time.sleep(0.1)
        model = frame.getController().getModel()
        if handler.asked > 1 or (model is not None and not model.isReadonly()):
            break
    model = frame.getController().getModel()
    print("read-only" if model.isReadonly() else "editable")
    model.close(True)


def main():
    profile, command, *files = sys.argv[1:]
    password = sys.stdin.readline().rstrip("\n")
    process, desktop = start(profile)
    try:
        if command == "encrypt":
            encrypt(desktop, files[0], files[1], password)
        elif command == "open":
            open_with(desktop, files[0], password)
        elif command == "modify":
            modify(desktop, files[0], password)
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)


if __name__ == "__main__":
    main()
