#!/usr/bin/env bash
# A data file the user does not touch stays byte for byte through a start and a close, also
# when it lacks the input records of most modes and the widget opens at start in a mode that
# has none: what start-up and the first frames fill in is no reason to rewrite it. The file is
# read-only and must stay so (a rewrite through the temporary file would make it writable).
# Usage: untouched_file_e2e_test.sh <renderer> <path of kestrane>
set -u
renderer=$1
program=$2
here=$(dirname "$0")
source "$here/e2e_lib.sh"
fixture=$here/../../../data/tests/data/state_written.json

# seed <widget open: True|False>: the sparse fixture (two input records, the widget in the mode
# "kur", which no mode of the table has) with the widget open or closed.
seed() {
  mkdir -p "$E2E_WORK/data/Kestrane"
  rm -f "$(e2e_data_file)"
  python3 - "$fixture" "$1" >"$E2E_WORK/seed.json" <<'PY'
import json, sys
text = open(sys.argv[1], encoding="utf-8").read()
if json.loads(text)["widget"]["aktif"] != (sys.argv[2] == "True"):
    text = text.replace('"aktif": true', '"aktif": false')
sys.stdout.write(text)
PY
  cp "$E2E_WORK/seed.json" "$(e2e_data_file)"
  chmod 444 "$(e2e_data_file)"
}

untouched() {
  cmp -s "$E2E_WORK/seed.json" "$(e2e_data_file)" || e2e_fail "$1: the data file was rewritten"
  [ "$(stat -c %a "$(e2e_data_file)")" = 444 ] || e2e_fail "$1: the data file became writable"
  [ ! -e "$(e2e_data_file).bak" ] || e2e_fail "$1: a recovery copy was made"
}

seed False
e2e_start "$program" "$renderer" || e2e_fail "no window"
e2e_close || e2e_fail "did not close"
untouched "main window alone"

# Here the widget's window is the one watched until it has drawn its first frame.
seed True
e2e_launch "$program" "$renderer" || e2e_fail "no window"
e2e_wait_for 60 e2e_widget_window >/dev/null || e2e_fail "no widget window"
e2e_wait_drawn "$(e2e_widget_window)" || e2e_fail "widget window not drawn"
e2e_close || e2e_fail "did not close"
untouched "with the widget"
