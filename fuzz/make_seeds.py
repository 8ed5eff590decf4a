#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets under fuzz/corpus/ from symbols that zint
encodes (an encoder independent of our parsers) and from hand-written cases. Run it again
after changing the targets' input formats; picture seeds of other formats (JPEG) are kept
as committed files."""
import os
import random
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

# zint symbology numbers and short data, small enough for a picture of 320 pixels.
SYMBOLS = [
    ("code128", 20, "Vor-42"),
    ("ean13", 13, "590123412345"),
    ("ean8", 13, "9638507"),
    ("upca", 34, "03600029145"),
    ("upce", 37, "0123456"),
    ("code39", 8, "AB-12"),
    ("itf", 3, "123456"),
    ("identcode", 22, "56310243031"),
]


def modules(symbology, data):
    dump = subprocess.run(["zint", "-b", str(symbology), "--dump", "-d", data],
                          check=True, capture_output=True, text=True).stdout.splitlines()[0]
    bits = "".join(format(int(digit, 16), "04b") for digit in dump.replace(" ", ""))
    return bits.rstrip("0")


def runs(bits):
    widths, count = [], 1
    for previous, current in zip(bits, bits[1:]):
        if current == previous:
            count += 1
        else:
            widths.append(count)
            count = 1
    widths.append(count)
    return widths


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as seed:
        seed.write(data)


def parse_seeds(rng):
    # One byte per width in quarter pixels.
    for name, symbology, data in SYMBOLS:
        widths = runs(modules(symbology, data))
        for pixels in (2, 3):
            write("parse", f"{name}-{pixels}px", bytes(min(247, w * pixels * 4) for w in widths))
        noisy = bytes(max(1, min(247, w * 12 + rng.randint(-3, 3))) for w in widths)
        write("parse", f"{name}-noisy", noisy)
    write("parse", "zero-and-huge-widths", bytes([8, 0, 8, 255, 8, 250, 248, 8]))


def scan_header(width, height, mode):
    return struct.pack("<HHB", width, height, mode)


def scan_seeds(rng):
    for name, symbology, data in SYMBOLS:
        widths = runs(modules(symbology, data))
        bars = bytes([10] + [w * 2 for w in widths] + [10])
        write("scan", f"{name}-bars", scan_header(min(320, sum(bars)), 40, 2) + bars)
    write("scan", "noise-grey", scan_header(64, 48, 0) + bytes(rng.randrange(256)
                                                               for _ in range(600)))
    write("scan", "noise-bits", scan_header(96, 64, 1) + bytes(rng.randrange(256)
                                                              for _ in range(768)))
    write("scan", "all-black", scan_header(80, 60, 0) + bytes([0]))
    write("scan", "all-white", scan_header(80, 60, 0) + bytes([255]))
    write("scan", "one-row", scan_header(300, 1, 2) + bytes([3, 2, 1, 4] * 20))
    write("scan", "empty", scan_header(0, 0, 0))


def geometry_seeds(rng):
    write("geometry", "coinciding-points", bytes([64] * 8) + bytes([0]))
    write("geometry", "parallel", bytes([64, 64, 80, 64, 64, 70, 80, 70, 70, 70]))
    write("geometry", "triangle", bytes([0] * 10) + bytes([3, 2, 2, 30, 5, 15, 30]) +
          bytes(rng.randrange(256) for _ in range(128)) + bytes([74, 74, 0]))
    write("geometry", "two-points", bytes([1] * 10) + bytes([2, 4, 4, 20, 20]) +
          bytes([255] * 128) + bytes([80, 80, 1]))


def key_seeds():
    cases = {
        "plain": "Hello World~",
        "modifiers": "+(abc)^a%{F4}",
        "braces": "{{}{}}{ENTER 3}{LEFT}{a}",
        "unclosed-brace": "abc{ENTER",
        "unbalanced-parentheses": "+(ab(c))d)",
        "bad-name": "{NOPE}{TOO LONG A NAME FOR ANY KEY 2}",
        "bad-count": "{A x}",
        "numlock": "{NUMLOCK}{HOME}{DEL 2}",
        "latin1": "Gr\xfc\xdfe \xe9t\xe9",
    }
    for name, text in cases.items():
        write("keys", name, text.encode("latin-1"))


def settings_seeds():
    write("settings", "valid.conf",
          b"[General]\nShortcut=Ctrl+W\nKeyDelay=1000\nBarcodes=97\nStartupHelp=1\n")
    write("settings", "huge-numbers.conf",
          b"[General]\nShortcut=Shift+Alt+F12\nKeyDelay=99999999999999999999\n"
          b"Barcodes=-2147483649\nStartupHelp=4294967296\n")
    write("settings", "list-values.conf",
          b"[General]\nShortcut=Ctrl, W\nKeyDelay=@Variant(\\0\\0\\0\\x7f\\0\\0\\0)\n")
    write("settings", "garbage.conf", bytes(range(256)))
    write("settings", "shortcut-text", b"Shift+Ctrl+F5")
    write("settings", "shortcut-caret", b"^PgUp")


def image_seeds():
    with tempfile.TemporaryDirectory() as folder:
        for extension in ("png", "bmp", "gif", "tif", "svg"):
            path = os.path.join(folder, "seed." + extension)
            subprocess.run(["zint", "-b", "20", "--scale=1", "--height=12", "-o", path,
                            "-d", "V42"], check=True, capture_output=True)
            with open(path, "rb") as picture:
                write("image", "code128." + extension, picture.read())
    write("image", "text-named-png", b"This is not a picture.\n")


def main():
    rng = random.Random(8)
    parse_seeds(rng)
    scan_seeds(rng)
    geometry_seeds(rng)
    key_seeds()
    settings_seeds()
    image_seeds()


if __name__ == "__main__":
    main()
