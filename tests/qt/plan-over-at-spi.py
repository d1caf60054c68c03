#!/usr/bin/python3
"""What a screen reader reads of the running Ombrel through AT-SPI: `chart` prints the plan
chart's name and description, `focus` the role and name of what has the focus (the last
focused object that is showing). usage: plan-over-at-spi.py chart|focus"""
import sys
import time

import pyatspi


def application(name):
    for _ in range(80):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.25)
    sys.exit("no application named " + name + " on the accessibility bus")


def nodes(acc):
    yield acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


what = sys.argv[1]
for node in nodes(application("ombrel")):
    try:
        role = node.getRoleName()
        states = node.getState()
    except Exception:  # noqa: BLE001 - a node gone while walking
        continue
    if what == "chart" and role == "chart":
        print("chart\t" + node.name + "\t" + node.description)
    if (what == "focus" and states.contains(pyatspi.STATE_FOCUSED)
            and states.contains(pyatspi.STATE_SHOWING) and role != "table cell"):
        print("focus\t" + role + "\t" + node.name)
