#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The 살림셈표 authors
# SPDX-License-Identifier: GPL-3.0-or-later

"""Asks an X window to close the way a window manager's close button does (WM_DELETE_WINDOW)."""
import sys

from Xlib import X, display
from Xlib.protocol import event


def main() -> None:
    d = display.Display()
    window = d.create_resource_object("window", int(sys.argv[1]))
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    message = event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    # A round trip, not a flush: the script must not end before the server has taken the message.
    d.sync()


if __name__ == "__main__":
    main()
