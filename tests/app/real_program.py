#!/usr/bin/python3
"""Korlith itself, started in an empty home on a virtual X display under a window manager and worked with real
key presses, as a new user would: a project, its code lists, two companies, two drawings received and issued, the
transmittal seen, a back-up, and the end of the program. The tables are then read by an independent
reader, and the transmittal note that was printed by poppler.

    real_program.py [--printer] PROGRAM_FILE LAYOUT_FOLDER [PICTURE_FOLDER]

The program sees no printer, and prints the note to a PDF file; with --printer, it has the tests' own print
spooler, whose first queue is the default printer, and the note is printed there.

With a picture folder (or KORLITH_PICTURES, in its folder "real program"), the screen is saved there as a PNG
at each step, and always when a step fails."""

import os
import subprocess
import sys
import time

from desktop import expect, find, new_project, run_program

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "peers"))
from print_spooler import Spooler  # noqa: E402

PRINTER = sys.argv[1] == "--printer"
PROGRAM, LAYOUTS, *PICTURES = sys.argv[2 if PRINTER else 1:]
PICTURES = PICTURES[0] if PICTURES else None
if not PICTURES and os.environ.get("KORLITH_PICTURES"):
    PICTURES = os.path.join(os.environ["KORLITH_PICTURES"], "real program" + (" on a printer" if PRINTER else ""))
RECEIVED = time.strftime("%d/%m/%Y", time.localtime(time.time() - 86400))


def main():
    if not PRINTER:
        run_program(PROGRAM, LAYOUTS, PICTURES, work, lambda home: check(home, None))
        return
    # The default printer is not the first by name.
    spooler = Spooler(["Site_Printer", "Office_Laser"])
    try:
        run_program(PROGRAM, LAYOUTS, PICTURES, work, lambda home: check(home, spooler), spooler)
    finally:
        spooler.stop()


def work(screen):
    new_project(screen)
    screen.keys("Tab", "Tab", "Tab", "Tab", "Tab", "space")
    screen.expect("Other Utilities")
    add_code(screen, "alt+i", "FC", "FOR CONSTRUCTION")
    add_code(screen, "alt+s", "A", "APPROVED")
    add_code(screen, "alt+z", "A1", "A1 DRAWING")
    screen.keys("Escape")
    screen.expect("Main Menu")
    # From Other Utilities, past Reports.
    screen.keys("shift+Tab", "shift+Tab", "space")
    screen.expect("Companies")
    add_company(screen, "ARCH", "RIVER ARCHITECTS")
    add_company(screen, "ENG", "BRIDGE ENGINEERS LTD", "eng@example.com", 2)
    screen.keys("Escape")
    screen.expect("Main Menu")
    screen.keys("alt+d")
    screen.expect("Documents")
    screen.keys("alt+a")
    screen.expect("Add Document")
    screen.type("ARCH")
    screen.keys("Tab")
    receive(screen, "A-100", "GROUND FLOOR PLAN", "A", "alt+c")
    # The next document of the same originator.
    screen.expect("Add Document")
    screen.keys("ctrl+a")
    receive(screen, "A-101", "FIRST FLOOR PLAN", "B", "alt+s")
    screen.expect("Documents")
    screen.keys("Escape")
    screen.expect("Main Menu")
    issue(screen)
    # The transmittal, in the preview of the register of transmittals.
    screen.keys("alt+t")
    screen.expect("Transmittal Notes")
    screen.keys(*["Tab"] * 6, "space")
    screen.expect("Preview - TRANSMIT")
    screen.keys("Escape")
    screen.expect("Transmittal Notes")
    screen.keys("Escape")
    screen.expect("Main Menu")
    back_up(screen)
    screen.keys("Escape")
    screen.expect("Exit Now")
    screen.keys("alt+y")


def add_code(screen, opener, code, description):
    screen.keys(opener)
    screen.expect("Codes")
    screen.keys("alt+a")
    screen.expect("Add Code")
    screen.type(code)
    screen.keys("Tab")
    screen.type(description)
    screen.keys("alt+s")
    screen.expect("Codes")
    screen.keys("Escape")
    screen.expect("Other Utilities")


def add_company(screen, reference, name, email="", copies=0):
    screen.keys("alt+a")
    screen.expect("Adding Company Details")
    screen.keys("alt+c")
    screen.type(reference)
    screen.keys("Tab")
    screen.type(name)
    if email:
        screen.keys(*["Tab"] * 12)
        screen.type(email)
        screen.keys("Tab", "ctrl+a")
        screen.type(str(copies))
    screen.keys("alt+s")
    screen.expect("Companies")


def issue(screen):
    """Issues both drawings to ENG for construction, printing the note on the printer chosen, or to a PDF
    file for want of a printer."""
    screen.keys("alt+i")
    screen.expect("Select Documents To Issue / Re-issue")
    screen.keys("alt+o")
    screen.expect("Documents")
    screen.keys("alt+r")
    screen.expect("Issues")
    screen.keys("alt+a")
    screen.expect("Add New Recipient")
    screen.type("ENG")
    screen.keys("Tab")
    screen.type("FC")
    screen.keys("Tab", "alt+r")
    screen.expect("Issues")
    screen.keys("alt+i")
    screen.expect("Issue Print Options")
    screen.keys("space")
    if PRINTER:
        # The printer choice opens on the default printer.
        screen.expect("Print")
        screen.keys("Return")
    else:
        screen.expect("Problem")
        screen.keys("Return")
        screen.expect("Print to File")
        screen.keys("Return")
    screen.expect("Main Menu")


def back_up(screen):
    """Backs the project up into C:\\$INCOMING\\ through the zip tool, passing the console's pauses."""
    screen.keys("Tab", "Tab", "Tab", "space")
    screen.expect("Other Utilities")
    screen.keys("ctrl+Tab", "alt+b")
    screen.expect("Back-Up Data")
    screen.keys("alt+b")
    screen.expect("Confirm")
    screen.keys("alt+y")
    screen.expect("BACKIT.BAT")
    for _ in range(20):
        if screen.front() != "BACKIT.BAT":
            break
        screen.keys("space")
        time.sleep(1)
    screen.expect("Back-Up Data")
    screen.keys("Escape")
    screen.expect("Other Utilities")
    screen.keys("Escape")
    screen.expect("Main Menu")


def receive(screen, number, title, revision, saver):
    """Gives the document number in the box, then the document's first revision, received for construction
    on A1 yesterday, and saves."""
    screen.type(number)
    screen.keys("Tab", "alt+m")
    screen.type(title)
    screen.keys("Tab")
    screen.type(revision)
    screen.keys("Tab")
    screen.type("FC")
    # A date that is no date is turned down, and the box can be put right.
    screen.keys("Tab", "ctrl+a")
    screen.type("31/02/2026")
    screen.keys("Tab")
    screen.expect("Problem")
    screen.keys("Return")
    screen.expect("Add Document")
    screen.keys("ctrl+a")
    screen.type(RECEIVED)
    screen.keys("Tab")
    screen.type("T-001")
    screen.keys("Tab")
    screen.type("A1")
    screen.keys("Tab", saver)


def check(home, spooler):
    """Reads the project's tables as another program would, and finds what was typed; and the note, from the
    printer's queue or the PDF file."""
    import dbfread

    def folder():
        return find(home, ["KORLITH", "KORLITHDATA", "P1________"])

    def table(name):
        return [dict(row) for row in dbfread.DBF(find(folder(), [name + ".DBF"]), encoding="cp1252")]

    def trimmed(rows, *fields):
        return sorted(tuple(str(row[field]).strip() for field in fields) for row in rows)

    expect(trimmed(table("POPIN"), "MADEBY", "CLIENTDRG", "DRGTITLE", "DRGSIZE"),
           [("ARCH", "A-100", "GROUND FLOOR PLAN", "A1"), ("ARCH", "A-101", "FIRST FLOOR PLAN", "A1")])
    expect(trimmed(table("POPIV"), "MADEBY", "CLIENTDRG", "REVNO", "DRGRESE", "TRANSNO", "DATERECD"),
           [("ARCH", "A-100", "A", "FC", "T-001", received_date()),
            ("ARCH", "A-101", "B", "FC", "T-001", received_date())])
    companies = {row["NAMEREF"].strip(): row for row in table("POPNM")}
    expect(sorted(companies), ["ARCH", "COPYSHOP", "ENG", "________"])
    expect((companies["ENG"]["NAME"].strip(), companies["ENG"]["EMAIL"].strip(), companies["ENG"]["FSCOPIES"]),
           ("BRIDGE ENGINEERS LTD", "eng@example.com", 2))
    expect(trimmed(table("POPTR"), "ISSUREF", "NAMEREF", "MCINO", "DRGRESE"), [("1", "ENG", "000001", "FC")])
    expect(trimmed(table("POPIS"), "ISSUREF", "NAMEREF", "CLIENTDRG", "REVNO", "FSCOPIES", "FULLSIZE"),
           [("1", "ENG", "A-100", "A", "2", "A1"), ("1", "ENG", "A-101", "B", "2", "A1")])
    expect([row["ISSUED"] for row in table("POPIV")], [True, True])
    if spooler:
        ((queue, printed),) = spooler.jobs(1)
        expect(queue, "Site_Printer")
    else:
        printed = find(folder(), ["TRANSMIT.pdf"])
    note = subprocess.run(["pdftotext", "-layout", printed, "-"], capture_output=True, text=True, check=True).stdout
    expect(note.count("\f"), 1)
    for text in ["Transmittal Note", "BRIDGE ENGINEERS LTD", "A-100", "GROUND FLOOR PLAN", "FIRST FLOOR PLAN"]:
        if text not in note:
            sys.exit(f"The printed note lacks {text!r}:\n{note}")
    archive = find(home, ["$INCOMING", "P1________.ZIP"])
    listing = subprocess.run(["unzip", "-t", archive], capture_output=True, text=True)
    if listing.returncode != 0 or "POPIV.DBF" not in listing.stdout.upper():
        sys.exit(f"The back-up archive is not sound:\n{listing.stdout}{listing.stderr}")
    codes = trimmed(table("POPPM"), "DESIGNATOR", "CODE", "DESCRIP")
    for code in [("S", "FC", "FOR CONSTRUCTION"), ("T", "A", "APPROVED"), ("Z", "A1", "A1 DRAWING")]:
        if code not in codes:
            sys.exit(f"The code {code} is not among {codes}.")


def received_date():
    return time.strftime("%Y-%m-%d", time.strptime(RECEIVED, "%d/%m/%Y"))


main()
