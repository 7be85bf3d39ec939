"""Gearhoard's dialog as a screen reader meets it, over AT-SPI: every control found by its name and
role, both lists read row by row, then a car installed the way a screen reader user would (select
it, press "Install"), the available list filtered by keys and cleared, the "Named rosters"
window opened from the menu by keys and read, and the dialog left with "Cancel". Run by screen-reader-test.sh on a fresh demo folder, with
/usr/bin/python3 (which sees Debian's pyatspi)."""

import sys
import time

import pyatspi

TIMEOUT = 15.0

# What a screen reader says for each control of the dialog: (role, name).
CONTROLS = [
    ("push button", "Ok"),
    ("push button", "Cancel"),
    ("push button", "Install"),
    ("push button", "Remove"),
    ("push button", "Move up"),
    ("push button", "Move down"),
    ("list", "Available cars"),
    ("list", "Installed cars"),
    ("text", "Available car's description"),
    ("text", "Installed car's description"),
    ("image", "Available car's picture"),
    ("image", "Installed car's picture"),
]

# What a screen reader says for each control of the "Named rosters" window, opened from the
# dialog's menu by keys alone.
NAMED_ROSTERS_CONTROLS = [
    ("list", "Named rosters"),
    ("push button", "Keep current as"),
    ("push button", "Rename"),
    ("push button", "Delete"),
    ("push button", "Put in place"),
]

# Rows of the demo folder that must come through intact: punctuation, and a car in both lists.
AVAILABLE_ROWS = {"Arden 4/4: Road & Race?", "Falcon GT", "Sable R"}
INSTALLED_COUNT = 30


class CheckFailed(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls `probe` until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = probe()
            if value:
                return value
        except Exception as error:  # the tree changes under us while the dialog loads
            last_error = error
        time.sleep(0.05)
    raise CheckFailed(f"timed out waiting for {what}" +
                      (f" (last error: {last_error})" if last_error else ""))


def children(accessible):
    accessible.clear_cache()
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def find_dialog(name="Gearhoard"):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Gearhoard":
            for window in children(app):
                if window.getRoleName() == "dialog" and window.name == name:
                    return window
    return None


def press_keys(*keysyms):
    """Types keys as a keyboard would, through the X server, to whatever has the focus."""
    for keysym in keysyms:
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
        time.sleep(0.1)


def controls_by_role_and_name(window, expected):
    by_key = {}
    for child in children(window):
        by_key.setdefault((child.getRoleName(), child.name), []).append(child)
    missing = [key for key in expected if len(by_key.get(key, [])) != 1]
    if missing:
        raise CheckFailed(f"{window.name!r}: not found exactly once by (role, name): {missing}; "
                          f"it has {sorted(by_key)}")
    return {key[1]: by_key[key][0] for key in expected}


def rows(list_accessible):
    return [row.name for row in children(list_accessible) if row.getRoleName() == "list item"]


def action_index(accessible, name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        raise CheckFailed(f"{accessible.name!r} offers the actions {names}, not {name!r}")
    return action, names.index(name)


def press(button):
    action, index = action_index(button, "Press")
    if not action.doAction(index):
        raise CheckFailed(f"pressing {button.name!r} was refused")


def select_row(list_accessible, row):
    """Selects through the list's selection interface where the toolkit offers one, else through
    its table interface (what Qt 6.4 offers for a list)."""
    try:
        selection = list_accessible.querySelection()
    except NotImplementedError:
        selection = None
    if selection is not None:
        if selection.selectChild(row):
            return "selection"
    if list_accessible.queryTable().addRowSelection(row):
        return "table"
    raise CheckFailed(f"{list_accessible.name!r} refused to select row {row}")


def main():
    dialog = wait_for("the Gearhoard dialog on the accessibility bus", find_dialog)
    control = controls_by_role_and_name(dialog, CONTROLS)
    print("found every control by role and name")

    available = control["Available cars"]
    installed = control["Installed cars"]
    for list_accessible in (available, installed):
        if not list_accessible.description:
            raise CheckFailed(f"{list_accessible.name!r} has no description")

    available_rows = wait_for(f"the available cars {sorted(AVAILABLE_ROWS)}",
                              lambda: AVAILABLE_ROWS <= set(rows(available)) and rows(available))
    installed_rows = wait_for("the installed cars",
                              lambda: len(rows(installed)) >= INSTALLED_COUNT and rows(installed))
    if len(installed_rows) != INSTALLED_COUNT or "" in installed_rows:
        raise CheckFailed(f"installed rows read as {installed_rows}")
    print(f"read {len(available_rows)} available and {len(installed_rows)} installed rows")

    car = "Arden 4/4: Road & Race?"
    how = select_row(available, available_rows.index(car))
    description = control["Available car's description"].queryText()
    shown = wait_for("the selected car's description",
                     lambda: description.getText(0, -1).strip())
    print(f"selected {car!r} through the {how} interface; its description reads {shown[:40]!r}...")

    press(control["Install"])
    grown = wait_for("the installed list to grow by one row",
                     lambda: len(rows(installed)) == INSTALLED_COUNT + 1 and rows(installed))
    if grown.count(car) != installed_rows.count(car) + 1:
        raise CheckFailed(f"after Install the installed rows are {grown}")
    print(f"Install added {car!r}: {len(grown)} installed rows")

    # The menu key, then the item's mnemonic: what a screen reader user types.
    XK_MENU, XK_ESCAPE = 0xFF67, 0xFF1B
    press_keys(XK_MENU, ord("f"))
    wait_for("the available list's filter box",
             lambda: controls_by_role_and_name(dialog, [("text", "Filter available cars")]))
    press_keys(*[ord(c) for c in "sable"])
    wait_for("the available list narrowed to Sable R", lambda: rows(available) == ["Sable R"])
    press_keys(XK_ESCAPE)
    wait_for("every available row back", lambda: len(rows(available)) == len(available_rows))
    print("filtered the available list by keys to the one car that holds the text, and cleared it")

    press_keys(XK_MENU, ord("n"))
    named = wait_for("the Named rosters window", lambda: find_dialog("Named rosters"))
    controls_by_role_and_name(named, NAMED_ROSTERS_CONTROLS)
    print("opened Named rosters by keys and found its controls by role and name")
    press_keys(XK_ESCAPE)
    wait_for("the Named rosters window to close", lambda: find_dialog("Named rosters") is None)

    press(control["Cancel"])


if __name__ == "__main__":
    try:
        main()
    except CheckFailed as failure:
        print(f"check failed: {failure}", file=sys.stderr)
        sys.exit(1)
