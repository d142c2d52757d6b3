#!/usr/bin/env python3
"""Runs corrhorn (and a small program that reaches the pause) on a real
pseudo-terminal and checks what the screen shows: each prompt leaves the
cursor right after its text, the first character of every record is not
shown, the radius table, the aperture line, the echoes of file mode, the stop
line and the pause text each stand where they belong.

The bytes received are played on a small screen model (carriage return, line
feed, backspace, printable characters), so the checks are about what a user
sees, whatever bytes carry it.

terminal_screens.py CORRHORN PAUSE_PROGRAM WORKDIR PARAMETER_FILE GOLDEN_GEOMETRY
"""
import os, pty, select, shutil, subprocess, sys, time

corrhorn, pause_program, workdir, parameter_file, golden = sys.argv[1:6]


class Screen:
    """Lines of text and a cursor, as a terminal shows them."""

    def __init__(self):
        self.lines = [""]
        self.row = 0
        self.col = 0

    def feed(self, data):
        for byte in data:
            char = chr(byte)
            if char == "\r":
                self.col = 0
            elif char == "\n":
                self.row += 1
                if self.row == len(self.lines):
                    self.lines.append("")
            elif char == "\b":
                self.col = max(0, self.col - 1)
            elif char == "\a":
                pass
            elif 32 <= byte < 127:
                line = self.lines[self.row].ljust(self.col)
                self.lines[self.row] = line[: self.col] + char + line[self.col + 1:]
                self.col += 1
            else:
                raise ValueError("unexpected byte %r on the terminal" % data)

    def text_to_cursor(self):
        """Everything shown up to the cursor, lines joined by newlines."""
        return "\n".join(self.lines[: self.row] + [self.lines[self.row][: self.col]])

    def cursor_at_line_end(self):
        return self.col == len(self.lines[self.row])


def same_bytes(name, made, wanted):
    """Problems, if any, in comparing the file a session made with another."""
    try:
        with open(made, "rb") as first, open(wanted, "rb") as second:
            if first.read() != second.read():
                return ["%s: %s differs from %s" % (name, made, wanted)]
    except OSError as error:
        return ["%s: %s" % (name, error)]
    return []


def run_session(name, argv, steps, expected_screen, expected_status, cwd, expected_bytes=None):
    """Starts argv on a pseudo-terminal; for each (shown, typed) step waits
    until the screen shows `shown` ending at the cursor, with the cursor at
    the end of its line, then types the line `typed` (None types the end of
    input). When `expected_bytes` is given, every byte the terminal received
    must match it too. Returns a list of problems."""
    pid, master = pty.fork()
    if pid == 0:
        try:
            os.chdir(cwd)
            os.execv(argv[0], argv)
        finally:
            os._exit(127)  # the child never goes on with the script
    screen = Screen()
    received = bytearray()
    problems = []

    def read_some(deadline):
        ready, _, _ = select.select([master], [], [], max(0.0, deadline - time.time()))
        if not ready:
            return None
        try:
            chunk = os.read(master, 4096)
        except OSError:
            chunk = b""
        screen.feed(chunk)
        received.extend(chunk)
        return chunk

    for shown, typed in steps:
        deadline = time.time() + 10.0
        while not (screen.text_to_cursor().endswith(shown) and screen.cursor_at_line_end()):
            chunk = read_some(deadline)
            if not chunk:
                problems.append("%s: waiting for %r the screen shows\n%s"
                                % (name, shown, "\n".join(screen.lines)))
                os.kill(pid, 9)
                os.waitpid(pid, 0)
                os.close(master)
                return problems
        os.write(master, b"\x04" if typed is None else typed.encode() + b"\r")

    deadline = time.time() + 10.0
    while True:
        chunk = read_some(deadline)
        if not chunk:
            break
    _, status = os.waitpid(pid, 0)
    os.close(master)
    status = os.waitstatus_to_exitcode(status)
    if screen.lines != expected_screen:
        problems.append("%s: the screen shows\n%s\nexpected\n%s" % (
            name, "\n".join(repr(line) for line in screen.lines),
            "\n".join(repr(line) for line in expected_screen)))
    if status != expected_status:
        problems.append("%s: exit status %d, expected %d" % (name, status, expected_status))
    if expected_bytes is not None and bytes(received) != expected_bytes:
        problems.append("%s: the terminal received %r\nexpected %r"
                        % (name, bytes(received), expected_bytes))
    return problems


PROMPTS = {
    "file": "File input? ",
    "waveguide": "Axial Corrugated Horn CHAMP geometry\n\nEnter input waveguide radius, length ",
    "unit": "Enter length units: 1 in., 2 ft., 3 mm, 4 cm, 5 m ",
    "frequency": "Enter design frequency (GHz) ",
    "ridge": "Enter ridge thickness ",
    "flare": "Enter horn bell flare angle ",
    "mode": "Enter input: 1 aperture (wavelengths), 2 Gain dB ",
    "aperture": "Enter aperture radius (wavelengths) ",
    "gain": "Enter design frequency gain (dB) ",
    "corrugations": "Enter number of corrugations per wavelength ",
    "output": "Enter CHAMP geometry output file ",
    "exterior": "Add horn exterior? ",
}

problems = []

# The example design typed at the console: the exact bytes the terminal
# receives (each prompt, then the typed answer echoed by the terminal) and the
# example geometry file.
console_dir = os.path.join(workdir, "console")
shutil.rmtree(console_dir, ignore_errors=True)
os.makedirs(console_dir)
console_steps = list(zip(
    [PROMPTS["file"], PROMPTS["waveguide"], PROMPTS["unit"], PROMPTS["frequency"],
     PROMPTS["ridge"], PROMPTS["flare"], PROMPTS["mode"], PROMPTS["aperture"],
     PROMPTS["corrugations"], PROMPTS["output"], PROMPTS["exterior"]],
    ["n", "11 20", "3", "10", "1", "10", "1", "1.5", "2", "tty.geo", "yes"]))
problems += run_session(
    "console mode", [corrhorn], console_steps,
    ["File input? n",
     "Axial Corrugated Horn CHAMP geometry",
     "",
     "Enter input waveguide radius, length 11 20",
     "Enter length units: 1 in., 2 ft., 3 mm, 4 cm, 5 m 3",
     "Enter design frequency (GHz) 10",
     "Enter ridge thickness 1",
     "Enter horn bell flare angle 10",
     "Enter input: 1 aperture (wavelengths), 2 Gain dB 1",
     "Enter aperture radius (wavelengths) 1.5",
     "Enter number of corrugations per wavelength 2",
     "Enter CHAMP geometry output file tty.geo",
     "Add horn exterior? yes",
     ""],
    0, console_dir,
    expected_bytes=b"".join((shown + typed + "\n").replace("\n", "\r\n").encode()
                            for shown, typed in console_steps))
problems += same_bytes("console mode", os.path.join(console_dir, "tty.geo"), golden)

# Gain mode at the console, flare 42 and gain 15: the lookup interpolates and
# shows its radius table (an empty line, the heading, one row per tabulated
# flare angle) and then the aperture line, each record without its first blank.
gain_dir = os.path.join(workdir, "gain")
shutil.rmtree(gain_dir, ignore_errors=True)
os.makedirs(gain_dir)
gain_answers = ["n", "1.1 2.0", "4", "10", "0.1", "42", "2", "15", "4", "gain.geo", "yes"]
problems += run_session(
    "gain mode", [corrhorn],
    list(zip([PROMPTS["file"], PROMPTS["waveguide"], PROMPTS["unit"], PROMPTS["frequency"],
              PROMPTS["ridge"], PROMPTS["flare"], PROMPTS["mode"], PROMPTS["gain"],
              "Aperture radius (wavelengths) =  1.3784\n" + PROMPTS["corrugations"],
              PROMPTS["output"], PROMPTS["exterior"]],
             gain_answers)),
    ["File input? n",
     "Axial Corrugated Horn CHAMP geometry",
     "",
     "Enter input waveguide radius, length 1.1 2.0",
     "Enter length units: 1 in., 2 ft., 3 mm, 4 cm, 5 m 4",
     "Enter design frequency (GHz) 10",
     "Enter ridge thickness 0.1",
     "Enter horn bell flare angle 42",
     "Enter input: 1 aperture (wavelengths), 2 Gain dB 2",
     "Enter design frequency gain (dB) 15",
     "",
     "Flare    Radius",
     "25.0    1.03482",
     "30.0    1.09341",
     "35.0    1.17081",
     "40.0    1.30254",
     "Aperture radius (wavelengths) =  1.3784",
     "Enter number of corrugations per wavelength 4",
     "Enter CHAMP geometry output file gain.geo",
     "Add horn exterior? yes",
     ""],
    0, gain_dir)
# The same answers through a pipe write the same geometry file.
piped_dir = os.path.join(workdir, "gain-piped")
shutil.rmtree(piped_dir, ignore_errors=True)
os.makedirs(piped_dir)
subprocess.run([corrhorn], input=("\n".join(gain_answers) + "\n").encode(), cwd=piped_dir,
               stdout=subprocess.DEVNULL, check=False)
problems += same_bytes("gain mode", os.path.join(gain_dir, "gain.geo"),
                       os.path.join(piped_dir, "gain.geo"))

# File mode: every echo record shows without its first blank, on the line
# after its prompt, which keeps the blank that ends it.
file_dir = os.path.join(workdir, "file")
shutil.rmtree(file_dir, ignore_errors=True)
os.makedirs(file_dir)
# A name typed at the prompt holds at most 40 characters: run on a copy.
shutil.copy(parameter_file, file_dir)
parameter_name = os.path.basename(parameter_file)
problems += run_session(
    "file mode", [corrhorn],
    [(PROMPTS["file"], "y"), ("Enter input file ", parameter_name)],
    ["File input? y",
     "Enter input file " + parameter_name,
     "Axial Corrugated Horn CHAMP geometry",
     "",
     "Enter input waveguide radius, length ",
     "      11.000000       20.000000",
     "Enter length units: 1 in., 2 ft., 3 mm, 4 cm, 5 m ",
     "          3",
     "Enter design frequency (GHz) ",
     "      10.000000",
     "Enter ridge thickness ",
     "       1.000000",
     "Enter horn bell flare angle ",
     "      10.000000",
     "Enter input: 1 aperture (wavelengths), 2 Gain dB ",
     "          1",
     "Enter aperture radius (wavelengths) ",
     "       1.500000",
     "Enter number of corrugations per wavelength ",
     "          2",
     "Enter CHAMP geometry output file ",
     "aperture_mm.geo".ljust(40),
     "Add horn exterior? ",
     "yes".ljust(20),
     ""],
    0, file_dir)
problems += same_bytes("file mode", os.path.join(file_dir, "aperture_mm.geo"), golden)

# A looked-up radius at the floor: the aperture line, then the stop line at
# the start of a line of its own; status 1 and no geometry file.
stop_dir = os.path.join(workdir, "stop")
shutil.rmtree(stop_dir, ignore_errors=True)
os.makedirs(stop_dir)
problems += run_session(
    "stop at the floor", [corrhorn],
    [(PROMPTS["file"], "n"),
     (PROMPTS["waveguide"], "1.1 2.0"),
     (PROMPTS["unit"], "4"),
     (PROMPTS["frequency"], "10"),
     (PROMPTS["ridge"], "0.1"),
     (PROMPTS["flare"], "0"),
     (PROMPTS["mode"], "2"),
     (PROMPTS["gain"], "15")],
    ["File input? n",
     "Axial Corrugated Horn CHAMP geometry",
     "",
     "Enter input waveguide radius, length 1.1 2.0",
     "Enter length units: 1 in., 2 ft., 3 mm, 4 cm, 5 m 4",
     "Enter design frequency (GHz) 10",
     "Enter ridge thickness 0.1",
     "Enter horn bell flare angle 0",
     "Enter input: 1 aperture (wavelengths), 2 Gain dB 2",
     "Enter design frequency gain (dB) 15",
     "Aperture radius (wavelengths) =  0.0000",
     "Stop - Program terminated.",
     ""],
    1, stop_dir)
if os.listdir(stop_dir):
    problems.append("stop at the floor: files were left: %s" % os.listdir(stop_dir))

# A severe diagnostic at a prompt starts on a line of its own.
problems += run_session(
    "syntax error", [corrhorn],
    [(PROMPTS["file"], "n"), (PROMPTS["waveguide"], "abc")],
    ["File input? n",
     "Axial Corrugated Horn CHAMP geometry",
     "",
     "Enter input waveguide radius, length abc",
     "corrhorn: severe (59): list-directed I/O syntax error, unit 5, file CONIN$",
     ""],
    59, workdir)

# The pause: its text stands on a line of its own after an open prompt; an
# empty line goes on, another line runs as a command and shows the text
# again, an end of input ends the run with diagnostic 24.
PAUSE = "bad xa input in splint"
pause_cases = [
    ("pause, empty line",
     [("Enter a value \n" + PAUSE + "\n", "")],
     ["Enter a value ", PAUSE, "", "Pause over", ""], 0),
    ("pause, a command then an empty line",
     [("Enter a value \n" + PAUSE + "\n", "echo said-by-the-shell"), ("said-by-the-shell\n" + PAUSE + "\n", "")],
     ["Enter a value ", PAUSE, "echo said-by-the-shell", "said-by-the-shell", PAUSE, "",
      "Pause over", ""], 0),
    ("pause, end of input",
     [("Enter a value \n" + PAUSE + "\n", None)],
     ["Enter a value ", PAUSE,
      "corrhorn: severe (24): end-of-file during read, unit 5, file CONIN$", ""], 24),
]
for name, steps, screen, status in pause_cases:
    problems += run_session(name, [pause_program], steps, screen, status, workdir)

if problems:
    sys.exit("\n\n".join(problems))
