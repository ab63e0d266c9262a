#!/usr/bin/python3
"""Exported rota files read back by the programs people open them with.

Web pages are opened in headless Chromium and their prior, next and index links followed; the
comma-separated file is read by Python's csv module as a spreadsheet import would; calendar files
are parsed by python3-icalendar and their time zone checked against the zone database.

usage: export_readback.py VELSTROM_CLI [--screenshot PNG]
"""
import csv
import datetime
import html.parser
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import urllib.parse
import zoneinfo

import icalendar

CLI = sys.argv[1]
SCREENSHOT = sys.argv[sys.argv.index("--screenshot") + 1] if "--screenshot" in sys.argv else None
DEPARTMENT = "Ward 7"
ODD_FIRST = 'Sam "Tiny"'
ODD_LAST = "<Jr>, & Co"
ODD_NAME = ODD_FIRST + " " + ODD_LAST
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def cli(*words, env=None):
    result = subprocess.run([CLI, *words, "--database", str(DB)], capture_output=True,
                            text=True, env=env)
    if result.returncode != 0:
        sys.exit(f"{' '.join(words)} failed: {result.stderr}")
    return result.stdout


def rota(sub, week, *words, env=None):
    return cli("rota", sub, "--department", DEPARTMENT, "--week", week.isoformat(), *words,
               env=env)


def chromium_dom(path):
    profile = tempfile.mkdtemp(prefix="chromium-profile-")
    try:
        result = subprocess.run(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             f"--user-data-dir={profile}", "--dump-dom", pathlib.Path(path).as_uri()],
            capture_output=True, text=True, timeout=120)
        return result.stdout
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def chromium_screenshot(path, png):
    profile = tempfile.mkdtemp(prefix="chromium-profile-")
    try:
        subprocess.run(
            ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--hide-scrollbars", f"--user-data-dir={profile}", "--window-size=1000,520",
             f"--screenshot={png}", pathlib.Path(path).as_uri()],
            capture_output=True, timeout=120, check=True)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


class Page(html.parser.HTMLParser):
    """The text a browser shows, and the links of a page as the browser built it."""

    def __init__(self, dom):
        super().__init__(convert_charrefs=True)
        self.text, self.links, self.title, self._in_title = [], [], "", False
        self.feed(dom)

    def handle_starttag(self, tag, attrs):
        if tag == "a":
            self.links.append(dict(attrs).get("href"))
        self._in_title = tag == "title"

    def handle_endtag(self, tag):
        self._in_title = False

    def handle_data(self, data):
        if self._in_title:
            self.title += data
        elif data.strip():
            self.text.append(data.strip())


def follow(page_path, href):
    target = urllib.parse.urljoin(pathlib.Path(page_path).as_uri(), href)
    return pathlib.Path(urllib.parse.unquote(urllib.parse.urlparse(target).path))


work = pathlib.Path(tempfile.mkdtemp(prefix="velstrom-export-"))
try:
    DB = work / "DATA"
    subprocess.run([CLI, "create", str(DB)], check=True, capture_output=True)
    cli("demo")

    # A person whose name holds what a page, a CSV and a calendar must each escape.
    staff = work / "staff.vls"
    cli("transfer", "export", "staff", "--department", DEPARTMENT, str(staff))
    lines = staff.read_text(encoding="utf-8").splitlines()
    first_key = lines[1].split("=", 1)[1]
    section = lines[lines.index(f"[{first_key}]"):]
    section = section[:next((i for i, l in enumerate(section[1:], 1) if l.startswith("[")),
                            len(section))]
    section = [f"FirstName={ODD_FIRST}" if l.startswith("FirstName=") else
               f"LastName={ODD_LAST}" if l.startswith("LastName=") else l for l in section]
    odd = work / "odd.vls"
    odd.write_text("\r\n".join(["[Records]", f"Record1={first_key}", *section]) + "\r\n",
                   encoding="utf-8")
    cli("transfer", "import", "staff", "--department", DEPARTMENT, str(odd))

    # This week and the next, so the index (which starts at last week) lists both.
    today = datetime.date.today()
    this_week = today - datetime.timedelta(days=today.isoweekday() - 1)
    next_week = this_week + datetime.timedelta(days=7)
    for week in (this_week, next_week):
        rota("add-staff", week)
        rota("allocate", week, "--person", "Priya Sharma", "--duty", "Night", "--days", "1")
        rota("allocate", week, "--person", ODD_NAME, "--duty", "Early", "--days", "2-3")

    out = work / "out"
    out.mkdir()
    written = rota("export", this_week, "--to", next_week.isoformat(), "--format", "html",
                   "--folder", str(out)).split("\n")
    pages = [pathlib.Path(p) for p in written if p]
    check(len(pages) == 3 and pages[-1].name == "index.htm", f"pages written: {pages}")

    # The page in the browser: the names as text, a "<" shown and never taken for markup.
    week_page = pages[0]
    shown = Page(chromium_dom(week_page))
    check("Priya Sharma" in shown.text, "Chromium shows Priya Sharma")
    check(ODD_NAME in shown.text, f"Chromium shows {ODD_NAME!r}: {shown.text[:40]}")
    check(shown.title == DEPARTMENT, f"page title {shown.title!r}")
    prior_link, next_link, index_link = shown.links[:3]
    check(not follow(week_page, prior_link).exists(), "last week's page was not exported")
    next_page = follow(week_page, next_link)
    check(next_page == pages[1], f"next link {next_link} leads to {next_page}")
    check(follow(week_page, index_link) == pages[2], f"index link {index_link}")
    back = Page(chromium_dom(next_page))
    check(follow(next_page, back.links[0]) == week_page, "the next page links back")
    check(ODD_NAME in back.text, "the next page shows the names")
    index = Page(chromium_dom(pages[2]))
    check([follow(pages[2], l) for l in index.links] == pages[:2], f"index links {index.links}")
    if SCREENSHOT:
        chromium_screenshot(week_page, SCREENSHOT)

    # The CSV as a spreadsheet reads it: the same cells as the week shows, quotes and commas
    # inside one cell.
    shown_rows = [line.split("\t") for line in rota("show", this_week).splitlines()]
    csv_path = pathlib.Path(rota("export", this_week, "--format", "csv", "--folder",
                                 str(out)).strip())
    with open(csv_path, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    check(rows == shown_rows, "CSV cells equal the week's cells")
    check(any(ODD_NAME in row for row in rows), "the quoted name is one cell")
    txt_path = pathlib.Path(rota("export", this_week, "--format", "txt", "--folder",
                                 str(out)).strip())
    tab_rows = [line.split("\t") for line in
                txt_path.read_bytes().decode("utf-8-sig").split("\r\n") if line]
    check(tab_rows == shown_rows, "tab-delimited cells equal the week's cells")

    # Calendars in a zone with summer time: the week that summer time begins in 2027.
    london = {**os.environ, "TZ": "Europe/London"}
    change = datetime.date(2027, 3, 22)
    rota("add-staff", change)
    rota("allocate", change, "--person", "Priya Sharma", "--duty", "Night", "--days", "6")
    rota("allocate", change, "--person", "Priya Sharma", "--duty", "Split", "--days", "4")
    rota("standard-day", change, "--person", "Priya Sharma", "--days", "2", "--name", "Holiday")
    ics_out = work / "ics"
    ics_out.mkdir()
    files = rota("export", change, "--format", "ics", "--folder", str(ics_out),
                 env=london).split("\n")
    priya = ics_out / "Priya Sharma.ics"
    check(str(priya) in files, "Priya's calendar written")
    raw = priya.read_bytes()
    check(all(len(line) <= 75 for line in raw.split(b"\r\n")), "lines of at most 75 octets")
    check(b"\r\n " in raw, "long lines are folded")
    calendar = icalendar.Calendar.from_ical(raw)
    events = sorted((e for e in calendar.walk("VEVENT")),
                    key=lambda e: (str(e["DTSTART"].to_ical()), str(e["SUMMARY"])))
    by_summary = {str(e["SUMMARY"]): e for e in events}
    # Good Friday, 26 March, comes from the sample ward's year planner.
    check(sorted(by_summary) == ["Holiday", "Morning", "National Holiday", "Night", "Twilight"],
          f"events {sorted(by_summary)}")
    zone = zoneinfo.ZoneInfo("Europe/London")
    night = by_summary["Night"]
    start = night.decoded("DTSTART").replace(tzinfo=None)
    end = night.decoded("DTEND").replace(tzinfo=None)
    check(start == datetime.datetime(2027, 3, 27, 19, 30), f"night starts {start}")
    check(end == datetime.datetime(2027, 3, 28, 8, 0), f"night ends the next morning, {end}")
    check("with one hour of breaks" in str(night["DESCRIPTION"]), "description unfolded")
    check(by_summary["Holiday"].decoded("DTSTART") == datetime.date(2027, 3, 23), "holiday")
    check(by_summary["Twilight"].decoded("DTSTART").replace(tzinfo=None) ==
          datetime.datetime(2027, 3, 25, 17, 0), "the split duty's second part")

    # The VTIMEZONE gives each event the offset the zone database gives it.
    observances = sorted(
        (c.decoded("DTSTART"), c.decoded("TZOFFSETTO"))
        for tz in calendar.walk("VTIMEZONE") for c in tz.subcomponents)
    check(len(observances) >= 2, f"observances {observances}")
    for event in events:
        if "TZID" not in event["DTSTART"].params:
            continue
        check(event["DTSTART"].params["TZID"] == "Europe/London", "events in the system zone")
        for key in ("DTSTART", "DTEND"):
            local = event.decoded(key).replace(tzinfo=None)
            offset = [o for begins, o in observances if begins <= local][-1]
            check(offset == local.replace(tzinfo=zone).utcoffset(),
                  f"{event['SUMMARY']} {key} {local}: offset {offset}")
    uids = [str(e["UID"]) for e in events]
    again = rota("export", change, "--format", "ics", "--folder", str(ics_out), env=london)
    check(sorted(uids) == sorted(str(e["UID"]) for e in icalendar.Calendar.from_ical(
        priya.read_bytes()).walk("VEVENT")), "a second export keeps the UIDs")
finally:
    shutil.rmtree(work, ignore_errors=True)

if failures:
    sys.exit(f"{len(failures)} checks failed")
print("exported pages, CSV, text and calendar files read back as written")
