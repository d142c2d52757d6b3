#!/usr/bin/env bash
# corrhorn-simulate's index.html as a browser shows it: a mode-matching run on the README's
# example with a reflector, then headless Chromium takes a screenshot and dumps the rendered
# DOM. The screenshot is a PNG, the page logs no console message, and every section holds a
# drawing or a table with rows. A probe page that logs an error first shows that such a message
# is seen.
# result_page.sh CORRHORN_SIMULATE HORN_GEO WORK_DIR
set -u
simulate=$1
geo=$2
work=$3
failures=0
fail() {
  echo "$*"
  failures=$((failures + 1))
}

browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
  echo "chromium is not installed: scripts/install-deps installs it (Debian package chromium)"
  exit 1
fi

rm -rf "$work"
mkdir -p "$work"
out=$work/horn.sim
if ! "$simulate" "$geo" --solver modes --f-over-d 0.4 --out "$out" \
  >"$work/run.log" 2>&1; then
  echo "corrhorn-simulate failed:"
  cat "$work/run.log"
  exit 1
fi
page=$out/index.html
[ -s "$page" ] || {
  echo "no index.html in $out"
  exit 1
}

# Chromium with a profile of its own; its stderr carries the page's console messages.
chrome() {
  timeout 60 "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
    --user-data-dir="$work/profile" --enable-logging=stderr --v=0 "$@"
}
console_lines() { grep -E 'CONSOLE|Uncaught'; }

# The probe: a console error must show in what is checked.
printf '<!DOCTYPE html><title>probe</title><script>console.error("probe failure")</script>\n' \
  >"$work/probe.html"
chrome --dump-dom "file://$work/probe.html" >/dev/null 2>"$work/probe.err"
console_lines <"$work/probe.err" | grep -q 'probe failure' ||
  fail "a console error of a probe page does not show on chromium's standard error"

chrome --screenshot="$work/page.png" --window-size=1240,1754 "file://$page" \
  >/dev/null 2>"$work/screenshot.err"
chrome --dump-dom "file://$page" >"$work/dom.html" 2>"$work/dom.err"
if console=$(cat "$work/screenshot.err" "$work/dom.err" | console_lines); then
  fail "the page logged to the console: $console"
fi

python3 - "$work/page.png" "$work/dom.html" <<'EOF' || failures=$((failures + 1))
import struct
import sys
from html.parser import HTMLParser

png, dom = sys.argv[1], sys.argv[2]
problems = []
try:
    data = open(png, "rb").read()
except OSError as error:
    data = b""
    problems.append(f"no screenshot: {error}")
if data:
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        problems.append("the screenshot is not a PNG")
    else:
        width, height = struct.unpack(">II", data[16:24])
        if (width, height) != (1240, 1754):
            problems.append(f"the screenshot is {width} x {height}, not the window's 1240 x 1754")
elif not problems:
    problems.append("the screenshot is empty")

ids = ["design", "drawing", "sections", "checks", "s11", "band", "patterns", "efficiencies",
       "solver"]


class Sections(HTMLParser):
    def __init__(self):
        super().__init__()
        self.stack = []  # the open elements, with the section they are in
        self.found = {i: {"svg": 0, "rows": 0} for i in ids}
        self.order = []

    def handle_starttag(self, tag, attrs):
        section = self.stack[-1][1] if self.stack else None
        attributes = dict(attrs)
        if tag == "section" and attributes.get("id") in ids:
            section = attributes["id"]
            self.order.append(section)
        if section:
            if tag == "svg":
                self.found[section]["svg"] += 1
            if tag == "td":
                self.found[section]["rows"] += 1
        if tag not in ("meta", "link", "br", "img", "input", "hr", "col", "wbr"):
            self.stack.append((tag, section))

    def handle_endtag(self, tag):
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                break


parser = Sections()
parser.feed(open(dom, encoding="utf-8").read())
if parser.order != ids:
    problems.append(f"sections {parser.order}, not {ids}")
for i in ids:
    if not parser.found[i]["svg"] and not parser.found[i]["rows"]:
        problems.append(f"section {i}: no drawing and no table cell")
for i in ["drawing", "s11", "patterns"]:
    if not parser.found[i]["svg"]:
        problems.append(f"section {i}: no drawing")
for i in ["sections", "band", "efficiencies", "solver"]:
    if not parser.found[i]["rows"]:
        problems.append(f"section {i}: no table row")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
EOF

[ "$failures" -eq 0 ] && echo "index.html: rendered, no console message, every section filled"
exit $((failures > 0))
