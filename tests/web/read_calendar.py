# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads a calendar file from standard input with Debian's python3-icalendar and prints what a
calendar would take from it as JSON: each event's rule, times, texts and alarms."""

import json
import sys

import icalendar

raw = sys.stdin.buffer.read()
calendar = icalendar.Calendar.from_ical(raw)


def text(value):
    return None if value is None else str(value)


events = []
for event in calendar.walk("VEVENT"):
    rule = event.get("RRULE")
    start = event.decoded("DTSTART")
    alarms = []
    for alarm in event.walk("VALARM"):
        trigger = alarm.decoded("TRIGGER")
        alarms.append({
            "action": text(alarm.get("ACTION")),
            "description": text(alarm.get("DESCRIPTION")),
            "trigger_seconds": trigger.total_seconds(),
            "related": alarm["TRIGGER"].params.get("RELATED", "START"),
        })
    events.append({
        "uid": text(event.get("UID")),
        "summary": text(event.get("SUMMARY")),
        "description": text(event.get("DESCRIPTION")),
        "url": text(event.get("URL")),
        "start": start.isoformat(),
        "start_zone": None if start.tzinfo is None else str(start.tzinfo),
        "weekday": start.isoweekday(),
        "duration_seconds": event.decoded("DURATION").total_seconds(),
        "rule": {key: [str(part) for part in values] for key, values in rule.items()},
        "alarms": alarms,
    })

print(json.dumps({
    "version": text(calendar.get("VERSION")),
    "prodid": text(calendar.get("PRODID")),
    "events": events,
}))
