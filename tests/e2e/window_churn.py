"""Makes and drops windows on the X display as fast as it can, beside one
window that stays, named by the first argument: a display on which a look
that walks the windows meets a window that has just gone."""
import ctypes
import sys

x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
for name in ("XMapWindow", "XDestroyWindow"):
    getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
root = x11.XDefaultRootWindow(display)
kept = x11.XCreateSimpleWindow(display, root, 0, 0, 64, 64, 0, 0, 0)
x11.XStoreName(display, kept, sys.argv[1].encode())
x11.XMapWindow(display, kept)
while True:
    windows = [x11.XCreateSimpleWindow(display, root, 0, 0, 8, 8, 0, 0, 0) for _ in range(20)]
    for window in windows:
        x11.XStoreName(display, window, b"helper")
        x11.XMapWindow(display, window)
    x11.XFlush(display)
    for window in windows:
        x11.XDestroyWindow(display, window)
    x11.XFlush(display)
