# The learner in LibreOffice, through UNO: opens a document of the learner's
# folder, makes the change asked for, saves it in place (as the learner's
# Ctrl-S does) and closes it. Run with the system python3 (python3-uno):
#   learner.py PIPE FILE [track-changes]
import os
import sys
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def connect(pipe):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(1200):
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except Exception:
            time.sleep(0.1)
    raise SystemExit("LibreOffice never listened on the pipe " + pipe)


def main():
    pipe, path = sys.argv[1], sys.argv[2]
    change = sys.argv[3] if len(sys.argv) > 3 else ""
    context = connect(pipe)
    desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    document = desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0, (prop("Hidden", True),))
    if change == "track-changes":
        document.RecordChanges = True
    document.store()
    document.close(True)


main()
# pyuno may crash tearing the bridge down at the interpreter's exit: the work is done, leave at once.
sys.stdout.flush()
os._exit(0)
