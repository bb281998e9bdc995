#!/usr/bin/python3
"""The learner in LibreOffice: does the work of an exercise in a document and
saves it, through LibreOffice's UNO interface (Debian's python3-uno, run with
the system's /usr/bin/python3).

    learner.py PROFILE_FOLDER TASKS_FILE

TASKS_FILE holds one task a line, "WORK<TAB>INPUT<TAB>OUTPUT": WORK names what
the learner does (see WORKS), INPUT is the document to open, OUTPUT where to
save it (WordprocessingML; a template for a ".dotx" name). LibreOffice runs
headless with its own profile in PROFILE_FOLDER, listening on a pipe, in a
process group of its own that ends with this script. Prints "done OUTPUT" or
"failed OUTPUT: why" for each task; exits 1 when a task failed."""

import os
import signal
import subprocess
import sys
import time
import traceback
import uuid

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class Office:
    def __init__(self, profile):
        self.pipe = "k58627learner" + uuid.uuid4().hex[:12]
        self.process = subprocess.Popen(
            ["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--invisible", "--nologo",
             "--norestore", "--nodefault", "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.time() + 120
        while True:
            try:
                self.context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if time.time() > deadline or self.process.poll() is not None:
                    raise RuntimeError("LibreOffice did not start")
                time.sleep(0.2)
        self.smgr = self.context.ServiceManager
        self.desktop = self.smgr.createInstanceWithContext("com.sun.star.frame.Desktop", self.context)
        self.dispatcher = self.smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", self.context)

    def stop(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()

    def open(self, path):
        return self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0, (prop("Hidden", True),))

    def save(self, document, path):
        template = path.endswith(".dotx")
        document.storeToURL(uno.systemPathToFileUrl(path),
                            (prop("FilterName", "MS Word 2007 XML Template" if template else "MS Word 2007 XML"),))

    def dispatch(self, document, command):
        frame = document.getCurrentController().getFrame()
        self.dispatcher.executeDispatch(frame, command, "", 0, ())

    # The name tracked changes are made under: the profile's user name.
    def set_author(self, name):
        node = prop("nodepath", "/org.openoffice.UserProfile/Data")
        access = self.smgr.createInstanceWithContext("com.sun.star.configuration.ConfigurationProvider", self.context) \
            .createInstanceWithArguments("com.sun.star.configuration.ConfigurationUpdateAccess", (node,))
        access.setPropertyValue("givenname", name)
        access.setPropertyValue("sn", "")
        access.commitChanges()


def insert_at(document, position, text):
    """Inserts text before the character at position (paragraph ends count one)."""
    body = document.getText()
    cursor = body.createTextCursor()
    cursor.gotoStart(False)
    cursor.goRight(position, False)
    body.insertString(cursor, text, False)


def bookmark_range(document, name):
    return document.getBookmarks().getByName(name).getAnchor()


def link_bookmark_s01(target):
    def work(office, document):
        anchor = bookmark_range(document, "s01")
        cursor = anchor.getText().createTextCursorByRange(anchor)
        cursor.setPropertyValue("HyperLinkURL", "#" + target)
    return work


def track_changes(office, document):
    document.setPropertyValue("RecordChanges", True)


def edit_untracked(office, document):
    insert_at(document, 0, "")
    document.setPropertyValue("RecordChanges", False)


# 710: the reviewers' changes, from the end of the text backwards.
CHANGES_710 = [(152, "les", "Marie"), (123, "le", "Marie"), (103, "vos ", "Simon"), (74, "de ", "Marie"),
               (61, "d'", "Marie"), (42, "tout ", "Simon")]


def reviewers(authors):
    def work(office, document):
        document.setPropertyValue("RecordChanges", True)
        for (position, text, author) in CHANGES_710:
            office.set_author(authors or author)
            insert_at(document, position, text)
    return work


def redline_text(redline):
    cursor = redline.RedlineStart.getText().createTextCursorByRange(redline.RedlineStart)
    cursor.gotoRange(redline.RedlineEnd, True)
    return cursor.getString()


# 711: the deletion "de son temps libre" and the insertion of "vos compétences
# et disponibilités" are rejected, every other revision accepted.
def resolve_revisions(office, document):
    controller = document.getCurrentController()
    for _ in range(20):
        redlines = document.getRedlines().createEnumeration()
        if not redlines.hasMoreElements():
            return
        redline = redlines.nextElement()
        text = redline_text(redline)
        cursor = redline.RedlineStart.getText().createTextCursorByRange(redline.RedlineStart)
        cursor.gotoRange(redline.RedlineEnd, True)
        controller.select(cursor)
        reject = "de son temps libre" in text or "vos compétences" in text
        office.dispatch(document, ".uno:RejectTrackedChange" if reject else ".uno:AcceptTrackedChange")
    raise RuntimeError("the revisions do not go")


def accept_all(office, document):
    office.dispatch(document, ".uno:AcceptAllTrackedChanges")


def protect_forms(office, document):
    document.createInstance("com.sun.star.document.Settings").setPropertyValue("ProtectForm", True)


def nothing(office, document):
    pass


WORKS = {
    "resave": nothing,
    "704-right": link_bookmark_s01("_Croissance_constatée"),
    "704-wrong": link_bookmark_s01("_Croissance_constatee"),
    "708-right": track_changes,
    "708-wrong": edit_untracked,
    "710-right": reviewers(None),
    "710-wrong": reviewers("Marie"),
    "711-right": resolve_revisions,
    "711-wrong": accept_all,
    "716-right": protect_forms,
    "716-wrong": nothing,
}


def main():
    profile, tasks_file = sys.argv[1], sys.argv[2]
    tasks = [line.rstrip("\n").split("\t") for line in open(tasks_file, encoding="utf-8") if line.strip()]
    office = Office(profile)
    failed = False
    try:
        for (work, source, target) in tasks:
            try:
                document = office.open(source)
                if document is None:
                    raise RuntimeError("LibreOffice cannot open " + source)
                try:
                    WORKS[work](office, document)
                    office.save(document, target)
                finally:
                    document.close(True)
                print("done " + target, flush=True)
            except Exception:
                failed = True
                print("failed %s: %s" % (target, traceback.format_exc().replace("\n", " | ")), flush=True)
    finally:
        office.stop()
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
