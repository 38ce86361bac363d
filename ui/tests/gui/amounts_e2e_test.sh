#!/usr/bin/env bash
# Amounts and a long path shown whole by the real program on a virtual display of 1300 x 800, on
# the renderer given, read back from the pixels it draws.
# Usage: amounts_e2e_test.sh <case> <renderer> <path of kestrane>
#   widget     the compact widget with a VAT result of 1.481.481,47 ₺ at the zooms 0.85, 1.15 and
#              1.25, its picture of the size of that zoom with the amount in the card: the copy
#              button beside the card keeps its right border, which a renderer's clipping to whole
#              pixels once dropped; with KX_SCREENSHOT_DIR set the screenshots
#              (widget-<renderer>-<zoom>.png) are kept there
#   archive    the period archive at zoom 1.25 with a year of periods longer than the window, with
#              the currency symbol shown and hidden: its resize grip dragged far past its left
#              edge, the window stops at its narrowest, the width from which a drag widens it and
#              to which a drag further left brings it back; with KX_SCREENSHOT_DIR set the
#              screenshots (archive-<renderer>-<symbol|nosymbol>-<open|narrowest>.png) are kept
#   data_path  the settings window's data tab at zoom 1.25 in the smallest main window (760 x 480
#              points), with a data file 150 characters deep: the folder and the path break into
#              lines that stay inside the tab, at the window's default size and dragged to its
#              narrowest; with KX_SCREENSHOT_DIR set the screenshots
#              (data-path-<renderer>-<default|narrowest>.png) are kept
set -u
case_name=$1
renderer=$2
program=$3
source "$(dirname "$0")/e2e_lib.sh"
shots=${KX_SCREENSHOT_DIR:-$E2E_WORK}
mkdir -p "$shots"

# A data file in the dark theme at the given zoom with a VAT form whose result is 1.481.481,47 ₺
# (Tutar 7.407.407,35 at 20 %) and the compact widget open.
seed_widget() {
  mkdir -p "$E2E_WORK/data/Kestrane"
  cat >"$E2E_WORK/data/Kestrane/veri.json" <<JSON
{"theme": "dark", "settings": {"fontScale": $1}, "history": [],
 "inputs": {"kdv": ["7.407.407,35", "", "20", "", "", "", "", "", "", "", "", "", ""]},
 "widget": {"mod": "kdv", "konum": [300, 200], "aktif": true, "kompakt": true, "ustte": true}}
JSON
}

# A data file in the dark theme at zoom 1.25, the currency symbol shown or not (true, false), and
# an archive taller than the window: twelve periods of 2026, the first two carried forward with
# the widest amount, and one of 2025.
seed_archive() {
  mkdir -p "$E2E_WORK/data/Kestrane"
  python3 - "$1" >"$E2E_WORK/data/Kestrane/veri.json" <<'PY'
import json, sys
def period(year, month, net, odenecek):
    return {"id": f"{year}-{month:02d}", "year": year, "month": month, "satis": "98765432.10",
            "alis": "12345678.90", "devreden_giris": "0", "hesaplanan": "19753086.42",
            "indirilecek": "2469135.78", "net": net, "odenecek": odenecek, "kdv_rate": "20",
            "cari": "", "closed_at": 1767225600}
periods = [period(2026, m, "-99999999.99", False) if m >= 11 else
           period(2026, m, "17283950.64", True) for m in range(12, 0, -1)]
print(json.dumps({"theme": "dark", "history": [],
                  "settings": {"fontScale": 1.25, "showCurrencySymbol": sys.argv[1] == "true"},
                  "donemler": periods + [period(2025, 12, "987654.32", True)]}))
PY
}

# The colours of one row of pixels of a picture, from x on, "#RRGGBB" each on a line.
pixel_row() {
  convert "$1" -crop "${4}x1+$2+$3" txt:- | tail -n +2 | awk '{ print $3 }'
}

brightness() {
  local hex=${1#\#}
  echo $((16#${hex:0:2} + 16#${hex:2:2} + 16#${hex:4:2}))
}

# The copy button's right border is drawn: on a row through the button, coming in from the
# window's right margin, the brightest of the first three pixels that are not the window's
# background (the border with its smoothed edges) is clearly brighter than the button's fill a
# few points further in.
copy_button_has_right_border() {
  local picture=$1 zoom=$2 width y colors background x=0 brightest=0 fill
  width=$(identify -format '%w' "$picture")
  y=$(python3 -c "print(round(92 * $zoom))")
  mapfile -t colors < <(pixel_row "$picture" 0 "$y" "$width")
  # The window's last pixel is its edge's smoothing: its background starts just inside.
  background=${colors[$((width - 3))]}
  for ((x = width - 3; x > 0; x--)); do
    [ "${colors[$x]}" != "$background" ] && break
  done
  for edge in "${colors[@]:$((x - 2)):3}"; do
    [ "$(brightness "$edge")" -gt "$brightest" ] && brightest=$(brightness "$edge")
  done
  fill=${colors[$((x - $(python3 -c "print(round(5 * $zoom))")))]}
  [ $((brightest - $(brightness "$fill"))) -ge 30 ] ||
    { echo "at zoom $zoom: ${colors[*]:$((x - 2)):3} beside the fill $fill" >&2; return 1; }
}

# The right end of a window on the row of its resize grip: the last pixel of the grip's colour
# on the row 694.
grip_right() {
  local colors x right=0
  mapfile -t colors < <(pixel_row "$1" 0 694 1300)
  for ((x = 0; x < 1300; x++)); do
    [ "${colors[$x]}" = "$2" ] && right=$x
  done
  echo "$right"
}

# Drags the archive's resize grip, pressed at the given x on the row 694 (3 pixels left of its
# right end), through the x positions given, lets go, takes the pointer away so that the grip
# shows its own colour, and prints where its right end then is ($E2E_WORK/dragged.png).
drag_grip() {
  local press=$1 x
  shift
  xdotool mousemove --window "$E2E_WINDOW" "$press" 694
  sleep 0.3
  xdotool mousedown 1
  sleep 0.3
  for x in "$@"; do
    xdotool mousemove --window "$E2E_WINDOW" "$x" 694
    sleep 0.2
  done
  xdotool mouseup 1
  xdotool mousemove --window "$E2E_WINDOW" 1200 780
  e2e_wait_for 60 e2e_settled || return 1
  e2e_screenshot "$E2E_WORK/dragged.png" || return 1
  grip_right "$E2E_WORK/dragged.png" "$grip"
}

# Turns the mouse wheel twelve notches down over a point of the main window, more than a settings
# tab needs to reach its end, and waits until what the window shows stops changing.
scroll_to_end() {
  xdotool mousemove --window "$E2E_WINDOW" "$1" "$2"
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12; do
    xdotool click 5
    sleep 0.1
  done
  xdotool mousemove --window "$E2E_WINDOW" 900 300
  e2e_wait_for 60 e2e_settled || e2e_fail "did not settle after scrolling"
}

# The settings' data tab scrolled to its end, on the picture: below the last line across the tab
# (the divider above the data folder) the folder, the path and the note take at least the given
# number of lines of text, and none of them runs more than a pixel past the tab's right edge, the
# divider's end, as a path cut by the edge does.
path_breaks_inside() {
  python3 - "$1" "$2" <<'PY'
import subprocess, sys
picture, least = sys.argv[1], int(sys.argv[2])
out = subprocess.run(["convert", picture, "-crop", "760x600+0+0", "txt:-"],
                     capture_output=True, text=True, check=True).stdout.splitlines()[1:]
pixels = {}
for line in out:
    at, _, rest = line.partition(":")
    x, y = map(int, at.split(","))
    pixels[x, y] = rest.split()[1]
SURFACE, BORDER = "#111B2D", "#2A3852"
# The tab's content starts 12 points right of the window's left edge at 60 points.
LEFT = 90
divider = None
for y in range(100, 590):
    right = LEFT
    while pixels.get((right + 1, y)) == BORDER:
        right += 1
    if pixels[LEFT, y] == BORDER and right - LEFT > 150:
        divider = (y, LEFT, right)
if divider is None:
    sys.exit("no divider line in the settings window")
top, left, right = divider
inked = [any(pixels[x, y] != SURFACE for x in range(left, right + 1))
         for y in range(top + 2, 590)]
lines = sum(1 for i, ink in enumerate(inked) if ink and (i == 0 or not inked[i - 1]))
past = [(x, y) for y in range(top + 2, 590) for x in range(right + 2, right + 4)
        if pixels[x, y] != SURFACE]
if lines < least:
    sys.exit(f"{lines} lines of text below the divider at {top}, fewer than {least}")
if past:
    sys.exit(f"text past the tab's right edge at {right}: {past[:3]}")
print(f"{picture}: {lines} lines below the divider at {top}, inside {left}..{right}")
PY
}

# The card's value line, around 100 points from the widget's top, holds text across more than
# 60 points of the card (1.481.481,47 ₺ takes about 130, the "—" of an empty card 12).
card_shows_the_amount() {
  python3 - "$1" "$2" <<'PY'
import subprocess, sys
picture, zoom = sys.argv[1], float(sys.argv[2])
top, bottom = round(94 * zoom), round(106 * zoom)
out = subprocess.run(["convert", picture, "-crop", f"{round(170 * zoom)}x{bottom - top}+0+{top}",
                      "txt:-"], capture_output=True, text=True, check=True).stdout.splitlines()[1:]
inked = set()
for line in out:
    at, _, rest = line.partition(":")
    x, _ = map(int, at.split(","))
    r, g, b = (int(rest.split()[1][i:i + 2], 16) for i in (1, 3, 5))
    if r + g + b > 500:
        inked.add(x)
if len(inked) < 60 * zoom:
    sys.exit(f"text across {len(inked)} pixels of the card's value line")
PY
}

case $case_name in
  widget)
    for zoom in 0.85 1.15 1.25; do
      seed_widget "$zoom"
      e2e_start "$program" "$renderer" || e2e_fail "no window"
      e2e_wait_for 60 e2e_widget_window || e2e_fail "no widget window at zoom $zoom"
      widget=$(e2e_widget_window)
      e2e_wait_drawn "$widget" || e2e_fail "widget not drawn at zoom $zoom"
      e2e_wait_for 60 e2e_settled "$widget" || e2e_fail "widget did not settle at zoom $zoom"
      picture=$shots/widget-$renderer-$zoom.png
      e2e_import_window "$widget" "$picture" || e2e_fail "screenshot"
      # The picture is of the compact widget, 220 x 160 points, at this zoom, with the amount in
      # its card: a border found on a widget at another zoom, or beside an empty card, says
      # nothing.
      size=$(identify -format '%wx%h' "$picture")
      [ "$size" = "$(python3 -c "print(f'{round(220 * $zoom)}x{round(160 * $zoom)}')")" ] ||
        e2e_fail "at zoom $zoom the compact widget is $size pixels"
      card_shows_the_amount "$picture" "$zoom" || e2e_fail "no amount in the card at zoom $zoom"
      copy_button_has_right_border "$picture" "$zoom" || e2e_fail "copy button's right border"
      e2e_close || e2e_fail "did not close at zoom $zoom"
    done
    ;;
  archive)
    for symbol in true false; do
      shown=symbol
      [ $symbol = true ] || shown=nosymbol
      seed_archive $symbol
      e2e_start "$program" "$renderer" || e2e_fail "no window"
      e2e_chord ctrl k
      e2e_type "donem arsivini ac"
      e2e_key Return
      e2e_wait_for 60 e2e_settled || e2e_fail "archive did not settle ($shown)"
      picture=$shots/archive-$renderer-$shown
      e2e_screenshot "$picture-open.png" || e2e_fail "screenshot"
      # The window opens at (60, 60) points, 620 x 500: its resize grip is in its bottom-right
      # corner, at (844, 694) pixels, its left edge at 75 pixels.
      grip=$(pixel_row "$picture-open.png" 840 694 1)
      opened=$(grip_right "$picture-open.png" "$grip")
      [ "$opened" -ge 840 ] || e2e_fail "no resize grip at 840 pixels ($shown): $opened"
      narrowest=$(drag_grip $((opened - 3)) 700 500 300 100 60) || e2e_fail "screenshot"
      cp "$E2E_WORK/dragged.png" "$picture-narrowest.png"
      [ "$narrowest" -le $((opened - 300)) ] ||
        e2e_fail "the archive did not narrow ($shown): its right edge at $narrowest, opened at $opened"
      # From the window's left edge at 75 pixels: 40 pixels were the toolkit's minimum; the widest
      # amount, -99.999.999,99 at 13.5 points, takes more than 160 pixels at this zoom.
      [ $((narrowest - 75)) -ge 200 ] ||
        e2e_fail "narrowest archive window $((narrowest - 75)) pixels wide ($shown)"
      # It stopped at the program's minimum, not short of it: it follows a drag to the right and
      # a drag far to the left brings it back to the same width.
      press=$((narrowest - 3))
      wider=$(drag_grip $press $((press + 20)) $((press + 40))) || e2e_fail "screenshot"
      [ $((wider - narrowest)) -ge 38 ] && [ $((wider - narrowest)) -le 42 ] ||
        e2e_fail "a drag 40 pixels right took the archive from $narrowest to $wider ($shown)"
      again=$(drag_grip $((wider - 3)) 300 100 0) || e2e_fail "screenshot"
      [ "$again" = "$narrowest" ] ||
        e2e_fail "dragged far left again the archive stopped at $again, first at $narrowest ($shown)"
      echo "archive ($shown): right edge opened at $opened, narrowest $narrowest, $wider, $again"
      e2e_close || e2e_fail "did not close ($shown)"
    done
    ;;
  data_path)
    # The data file 150 characters from the root: the work folder, then folders as long as
    # those of an accountant's archive, the last cut to make up the length.
    folder=$E2E_WORK/muhasebe-burosu-arsivi/musteri-dosyalari-v2026-ocak-subat-mart-nisan
    last=yedekler-ve-calisma-kopyalari-2026-ek-ve-eski-donemler-arsivi
    file=/Kestrane/veri.json
    room=$((150 - ${#folder} - 1 - ${#file}))
    [ $room -ge 1 ] || e2e_fail "the work folder $E2E_WORK is too long for the path"
    folder=$folder/${last:0:$room}
    mkdir -p "$folder/Kestrane"
    printf '{"history": [], "theme": "dark", "settings": {"fontScale": 1.25}}\n' \
      >"$folder/Kestrane/veri.json"
    e2e_start "$program" "$renderer" "$folder" || e2e_fail "no window"
    # The smallest main window, 760 x 480 points, which a window manager would hold.
    xdotool windowsize "$E2E_WINDOW" 950 600
    e2e_wait_for 60 e2e_settled || e2e_fail "the main window did not settle at 950 x 600"
    e2e_chord ctrl k
    e2e_type "ayarlari ac"
    e2e_key Return
    e2e_wait_for 60 e2e_settled || e2e_fail "settings did not settle"
    # The window, 520 points wide at (60, 0) in a main window of 480 points: the "Veri" tab.
    e2e_click 329 61
    scroll_to_end 400 400
    e2e_screenshot "$shots/data-path-$renderer-default.png" || e2e_fail "screenshot"
    path_breaks_inside "$shots/data-path-$renderer-default.png" 5 || e2e_fail "default size"
    # Its resize grip in its bottom-right corner, at (717, 592) pixels.
    xdotool mousemove --window "$E2E_WINDOW" 717 592
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    for x in 600 400 200 60; do
      xdotool mousemove --window "$E2E_WINDOW" $x 592
      sleep 0.2
    done
    xdotool mouseup 1
    scroll_to_end 150 400
    e2e_screenshot "$shots/data-path-$renderer-narrowest.png" || e2e_fail "screenshot"
    path_breaks_inside "$shots/data-path-$renderer-narrowest.png" 8 || e2e_fail "narrowest"
    e2e_close || e2e_fail "did not close"
    ;;
  *)
    e2e_fail "unknown case $case_name"
    ;;
esac
echo "ok ($case_name, $renderer)"
