#!/usr/bin/python3
# SPDX-FileCopyrightText: Kestrun Ads developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the running viewer over AT-SPI: every control
# on view with its role, name, text, the states that tell how it may be used
# and its value, written to OUT. Fails when one has neither name nor text, a
# name holds a line break, a text holds a frame marker of the text engine, or
# a wanted ROLE=NAME is not on view; --state STATE[,STATE] wants the states
# of the --want before it (!STATE: that it lacks it), --only STATE that no
# control on view has STATE but those wanted with it, --absent ROLE=NAME that
# it is not on view. Then presses the button
# named by --press.
# Usage: a11y_dump.py PID OUT [--want ROLE=NAME [--state STATES]]... [--only STATE]
#                     [--absent ROLE=NAME]... [--press NAME]
import sys
import time

import pyatspi

# Roles that only hold other controls.
CONTAINERS = {"application", "frame", "window", "dialog", "panel", "filler", "menu bar",
              "separator", "scroll pane", "viewport"}
# The states a dump line shows.
SHOWN = ["editable", "read-only", "checkable", "checked"]
# QTextDocument's markers of frames and table cells: never text of their own.
MARKERS = "\ufdd0\ufdd1"


def text_of(acc):
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return ""


def value_of(acc):
    try:
        return "%g" % acc.queryValue().currentValue
    except NotImplementedError:
        return ""


def states_of(acc):
    return {pyatspi.stateToString(s).replace(" ", "-") for s in acc.getState().getStates()}


def on_view(acc, rows, depth=0):
    if acc is not None and acc.getState().contains(pyatspi.STATE_SHOWING):
        rows.append((depth, acc))
        for child in acc:
            on_view(child, rows, depth + 1)


def main(pid, out, *args):
    opts = list(zip(args[::2], args[1::2]))
    for _ in range(100):
        apps = [a for a in pyatspi.Registry.getDesktop(0) if a and a.get_process_id() == int(pid)]
        if apps:
            break
        time.sleep(0.1)
    else:
        return print("FAIL: the viewer is not on the accessibility bus") or 1
    rows, failures, found = [], [], {}
    for window in apps[0]:
        on_view(window, rows)
    with open(out, "w", encoding="utf-8") as f:
        for depth, acc in rows:
            role, name, text, states = acc.getRoleName(), acc.name or "", text_of(acc), states_of(acc)
            shown = ",".join(s for s in SHOWN if s in states)
            f.write("%s%s | %s | %s | %s | %s\n" % ("  " * depth, role, name, text, shown,
                                                   value_of(acc)))
            key = "%s=%s" % (role, name)
            found.setdefault(key, set()).update(states)
            if role not in CONTAINERS and not (name + text).strip():
                failures.append("a %s on view has no name and no text" % role)
            if "\r" in name or "\n" in name:
                failures.append("the %s name %r holds a line break" % (role, name))
            if any(m in text for m in MARKERS):
                failures.append("the text of %s holds frame markers" % key)
    wanted, only = {}, set()
    for o, w in opts:
        if o == "--want":
            last = w
            wanted.setdefault(w, set())
            if w not in found:
                failures.append("no %s on view" % w)
        elif o == "--state":
            for s in w.split(","):
                wanted[last].add(s)
                if last in found and (s.lstrip("!") in found[last]) == s.startswith("!"):
                    failures.append("%s is %s" % (last, "not " + s if s[0] != "!" else s[1:]))
        elif o == "--only":
            only.add(w)
        elif o == "--absent" and w in found:
            failures.append("%s is on view, though covered" % w)
    for s in only:
        failures += ["%s is %s too" % (k, s) for k, st in found.items()
                     if s in st and s not in wanted.get(k, ())]
    for o, name in opts:
        if o == "--press":
            buttons = [a for _, a in rows if a.getRoleName() == "push button" and a.name == name]
            if buttons:
                buttons[0].queryAction().doAction(0)
            else:
                failures.append("no button %s to press" % name)
    print("%d controls on view, dump in %s" % (len(rows), out))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
