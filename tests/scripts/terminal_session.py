#!/usr/bin/env python3
"""Runs corrhorn on a real pseudo-terminal, answering each prompt as it
appears, and compares everything the terminal received with the expected
screen bytes."""
import os, pty, select, sys, time

corrhorn = sys.argv[1]
workdir = sys.argv[2]

# (text the terminal shows before we answer, the answer typed)
exchange = [
    ("File input? ", "n"),
    ("Axial Corrugated Horn CHAMP geometry\r\n\r\nEnter input waveguide radius, length ", "11 20"),
    ("Enter length units: 1 in., 2 ft., 3 mm, 4 cm, 5 m ", "3"),
    ("Enter design frequency (GHz) ", "10"),
    ("Enter ridge thickness ", "1"),
    ("Enter horn bell flare angle ", "10"),
    ("Enter input: 1 aperture (wavelengths), 2 Gain dB ", "1"),
    ("Enter aperture radius (wavelengths) ", "1.5"),
    ("Enter number of corrugations per wavelength ", "2"),
    ("Enter CHAMP geometry output file ", "tty.geo"),
    ("Add horn exterior? ", "yes"),
]

pid, master = pty.fork()
if pid == 0:
    os.chdir(workdir)
    os.execv(corrhorn, [corrhorn])

received = b""

def read_until(expected, timeout=10.0):
    global received
    deadline = time.time() + timeout
    while not received.endswith(expected):
        left = deadline - time.time()
        if left <= 0:
            sys.exit("timed out waiting for %r; the terminal shows %r" % (expected, received))
        ready, _, _ = select.select([master], [], [], left)
        if ready:
            try:
                chunk = os.read(master, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                sys.exit("the terminal closed; it shows %r" % received)
            received += chunk

transcript = b""
for shown, answer in exchange:
    read_until(shown.encode())
    os.write(master, answer.encode() + b"\r")
    transcript += shown.encode() + answer.encode() + b"\r\n"  # the terminal echoes the answer

# Read to the end of the output.
while True:
    try:
        chunk = os.read(master, 4096)
    except OSError:
        break
    if not chunk:
        break
    received += chunk
_, status = os.waitpid(pid, 0)

problems = []
if received != transcript:
    problems.append("terminal shows %r\nexpected       %r" % (received, transcript))
if os.waitstatus_to_exitcode(status) != 0:
    problems.append("exit status %d" % os.waitstatus_to_exitcode(status))
geo = open(os.path.join(workdir, "tty.geo"), "rb").read()
if not geo.startswith(b"ref(axial_corrugation_1),ref(axial_corrugation_2)),\r\n"):
    problems.append("the geometry file was not written as expected")
if problems:
    sys.exit("\n".join(problems))
