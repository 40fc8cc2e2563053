# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the running program through its accessibility tree, as assistive technology does: presses a button
# by its accessible action, reads a field, waits for a window.
# Usage: accessible.py PID press NAME          presses the button called NAME
#        accessible.py PID text NAME EXPECTED  waits until the field called NAME reads EXPECTED
#        accessible.py PID window NAME         waits until the program shows a window called NAME
# Every step waits up to twenty seconds for the program; a few suffice on a busy machine.
import sys
import time

import pyatspi

Patience = 20.0


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(pid, name, roles):
    app = application(pid)
    if app is None:
        return None
    for node in descendants(app):
        if node.name == name and node.getRole() in roles:
            return node
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def wait_for(what, found):
    deadline = time.monotonic() + Patience
    while time.monotonic() < deadline:
        try:
            result = found()
        except Exception:  # the tree is still being built, or a node went away meanwhile
            result = None
        if result:
            return result
        time.sleep(0.1)
    sys.exit(f"accessible.py: {what} within {Patience:.0f} s")


def main():
    pid, step, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    if step == "press":
        button = wait_for(f"no button {name} showing",
                          lambda: (b := named(pid, name, [pyatspi.ROLE_PUSH_BUTTON])) and showing(b) and b)
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            sys.exit(f"accessible.py: {name} offers no Press action, only {names}")
        action.doAction(names.index("Press"))
        print(f"accessible.py: pressed {name}")
    elif step == "text":
        expected = sys.argv[4]
        roles = [pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY]
        seen = []

        def reads_expected():
            field = named(pid, name, roles)
            seen[:] = [text_of(field)] if field is not None else []
            return seen == [expected]

        deadline = time.monotonic() + Patience
        while not reads_expected() and time.monotonic() < deadline:
            time.sleep(0.1)
        if seen != [expected]:
            what = repr(seen[0]) if seen else "nothing (no such field)"
            sys.exit(f"accessible.py: {name} reads {what}, not {expected!r}")
        print(f"accessible.py: {name} reads {expected!r}")
    elif step == "window":
        # A window is a child of the application itself, whatever role Qt gives it.
        def window():
            app = application(pid)
            return app is not None and any(w is not None and w.name == name and showing(w) for w in app)

        wait_for(f"no window {name} showing", window)
        print(f"accessible.py: the window {name} is showing")
    else:
        sys.exit(f"accessible.py: unknown step {step}")


main()
