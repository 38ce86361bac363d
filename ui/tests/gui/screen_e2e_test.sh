#!/usr/bin/env bash
# The calculator screen and the title bar end to end: the real program under a virtual display
# of 1300 x 800, driven with X input events, with a fresh data folder read back afterwards.
# Usage: screen_e2e_test.sh <case> <path of kestrane>
#   kdv      "1.234,56" and "20" in the VAT form: "Geçmişe kaydet" puts the entry at
#            history[0]; "Panoya kopyala" copies a summary with 246,91 ₺ and 1.481,47 ₺
#   drag     dragging the title strip by (+100, +50) moves the window by that much
#   zoom     A+ twice stores the zoom 1.1 (settings.fontScale)
#   widths   the window at 1300, 1040, 820 and 760 pixels at the zooms 0.85, 1.0, 1.1 and 1.25,
#            and at zoom 1 also just below the layout's thresholds (1179, 1039, 819), in both
#            themes; with KX_SCREENSHOT_DIR set the screenshots
#            (screen-<theme>-<zoom>-<width>.png) are kept there
#   windows  at zoom 1.25, on the renderer given after the program's path, in both themes: the
#            window's minimum is 950 x 600 pixels (760 x 480 points); the history, period
#            archive, settings and print preview windows, opened one at a time through the
#            palette in a window of that size and in one forced to 760 x 800 pixels (which a
#            window manager would refuse), each show and close again with Esc; then at the zooms
#            1.25 and 0.85 in the smallest window, those and the client cards and tax calendar
#            windows each dragged by the corner grip past their top-left corner; with
#            KX_SCREENSHOT_DIR set the screenshots
#            (windows-<renderer>-<theme>-<width>-<window>.png and
#            narrowest-<renderer>-<zoom>-<window>.png) are kept there
#   result   on the renderer given after the program's path, at the zooms 1.25 and 1.0, the
#            window at its minimum size (950 x 600 and 760 x 480 pixels) shows the main value
#            with its caption whole in Bileşik Faiz, KDV Hesaplama and Döviz Çevirme; then at
#            1300 x 800 and zoom 1.25 a 21-digit second value; with KX_SCREENSHOT_DIR set the
#            screenshots (result-<renderer>-<zoom>-<width>-<mode>.png) are kept there
set -u
case_name=$1
program=$2
renderer=${3:-gl}
source "$(dirname "$0")/e2e_lib.sh"

# Points of the default layout at 1300 x 800 and zoom 1, where the window's pixels are points.
AMOUNT_FIELD="540 281"
RATE_FIELD="540 370"
COPY_BUTTON="923 562"
SAVE_BUTTON="1145 562"
STRIP="436 34"

# A data file holding only the given theme and zoom.
seed_look() {
  mkdir -p "$E2E_WORK/data/Kestrane"
  printf '{"history": [], "theme": "%s", "settings": {"fontScale": %s}}\n' "$1" "$2" \
    >"$E2E_WORK/data/Kestrane/veri.json"
}

# The data file that the Python program on standard input prints, given the arguments as
# sys.argv[1:] and inputs(**slots), a mode's InputState with the slots named and the rest empty.
seed_with() {
  mkdir -p "$E2E_WORK/data/Kestrane"
  python3 -c 'import json, sys
slots = ["birinci", "ikinci", "oran", "ek1", "ek2", "ek3", "ek4", "tevkifat_pay",
         "tevkifat_kod", "yil", "ay", "gun", "secim"]
def inputs(**texts):
    return {slot: texts.get(slot, "") for slot in slots}
exec(sys.stdin.read())' "$@" >"$E2E_WORK/data/Kestrane/veri.json"
}

# A data file with the given theme, zoom 1.25, a VAT result, two history entries and three
# archived periods of a client, amounts large enough to need their whole row.
seed_records() {
  seed_with "$1" <<'PY'
def period(year, month, net, odenecek):
    return {"id": f"{year}-{month:02d}", "year": year, "month": month, "satis": "98765432.10",
            "alis": "12345678.90", "devreden_giris": "0", "hesaplanan": "19753086.42",
            "indirilecek": "2469135.78", "net": net, "odenecek": odenecek, "kdv_rate": "20",
            "cari": "c1", "closed_at": 1767225600}
history = [{"id": f"h{i}", "timestamp": 1773583500 - i * 3600, "mode": "kdv",
            "inputs": inputs(birinci="1.234.567,89", oran="20"), "ana": "246913.58",
            "alt": "1481481.47", "detay": "KDV 246.913,58"} for i in range(2)]
print(json.dumps({"theme": sys.argv[1], "settings": {"fontScale": 1.25}, "history": history,
                  "donemler": [period(2026, 2, "17283950.64", True),
                               period(2026, 1, "-1234567.89", False),
                               period(2025, 12, "987654.32", True)],
                  "cariler": [{"id": "c1", "name": "Defne Gıda Ticaret ve Sanayi A.Ş."}],
                  "activeCari": "c1",
                  "inputs": {"kdv": inputs(birinci="1.234.567,89", oran="20")}},
                 ensure_ascii=False, indent=2))
PY
}

# A data file in the dark theme at the given zoom with large results in three modes: a 12-digit
# VAT, Bileşik Faiz of 999.999.999.999.999,99 at 45 % over 30 years (a 21-digit interest) and
# 10.000 lira converted into dollars.
seed_results() {
  seed_with "$1" <<'PY'
print(json.dumps({"theme": "dark", "settings": {"fontScale": float(sys.argv[1])}, "history": [],
                  "inputs": {"kdv": inputs(birinci="617.283.945.060", oran="20"),
                             "compound": inputs(birinci="999.999.999.999.999,99", ikinci="45",
                                                ek1="30", ek2="12"),
                             "doviz": inputs(birinci="10.000", ikinci="34,50",
                                             tevkifat_kod="USD", secim="fromTL")}},
                 ensure_ascii=False))
PY
}

# The main value lies whole in the window: the cyan bar below it (160 x 4 points) is drawn in
# full, and above the bar lie the value's light digits and, above them, its cyan caption; the
# result area shows one stretch of itself, so what lies between the two is in view too.
main_value_in_view() {
  convert "$1" ppm:- | python3 -c '
import sys
zoom = float(sys.argv[1])
data = sys.stdin.buffer.read()
fields, at = [], 0
while len(fields) < 4:
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
def rgb(x, y):
    i = 3 * (y * width + x)
    return pixels[i], pixels[i + 1], pixels[i + 2]
def near(c, target, slack):
    return all(abs(a - b) <= slack for a, b in zip(c, target))
cyan, text = (0x39, 0xC9, 0xD6), (0xF2, 0xF6, 0xFC)
bar_rows = []
for y in range(height):
    run = longest = start = 0
    for x in range(width):
        if near(rgb(x, y), cyan, 3):
            run += 1
            if run > longest:
                longest, start = run, x - run + 1
        else:
            run = 0
    if longest >= round(158 * zoom):
        bar_rows.append((y, start))
if len(bar_rows) < int(4 * zoom) - 1:
    sys.exit("no whole bar under the main value: %d rows of it" % len(bar_rows))
top, left = bar_rows[0]
def count(color, slack, rows):
    return sum(near(rgb(x, y), color, slack) for y in rows
               for x in range(left, min(left + round(150 * zoom), width)))
digits = count(text, 12, range(max(top - round(40 * zoom), 0), top))
caption = count(cyan, 12, range(max(top - round(100 * zoom), 0), max(top - round(30 * zoom), 0)))
if digits < 20 or caption < 10:
    sys.exit("above the bar at %d: %d pixels of digits, %d of the caption" % (top, digits, caption))
' "$2"
}

# The minimum size the window system holds for the main window, "<width> <height>" in pixels.
minimum_size() {
  xprop -id "$E2E_WINDOW" WM_NORMAL_HINTS |
    sed -n 's/.* minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p'
}

start() {
  e2e_start "$program" "$renderer" || e2e_fail "no window"
}

# Started on the data seeded with the zoom given, the window made its least size: its width and
# height in pixels are left in width and height.
start_at_minimum() {
  local zoom=$1
  start
  read -r width height <<<"$(python3 -c "print(round(760 * $zoom), round(480 * $zoom))")"
  e2e_wait_for 60 window_at_minimum "$width $height" ||
    e2e_fail "minimum size at zoom $zoom: $(minimum_size)"
  xdotool windowsize "$E2E_WINDOW" "$width" "$height"
  e2e_wait_for 60 window_settled_at_size "${width}x$height" || e2e_fail "not ${width}x$height"
}

window_position() {
  xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/ *Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p'
}

# The window's size in pixels, "<width>x<height>".
window_size() {
  xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/ *Geometry: \([0-9x]*\).*/\1/p'
}

# The window is the given width and what it shows has stopped changing.
window_settled_at_width() {
  local size
  size=$(window_size)
  [ "${size%x*}" = "$1" ] && e2e_settled
}

# The window is the given size ("<width>x<height>") and what it shows has stopped changing.
window_settled_at_size() {
  [ "$(window_size)" = "$1" ] && e2e_settled
}

# What the window shows has stopped changing and differs from the picture with that digest.
window_settled_other_than() {
  e2e_settled && [ "$(e2e_import_window "$E2E_WINDOW" -format '%#' info:)" != "$1" ]
}

window_at_minimum() {
  [ "$(minimum_size)" = "$1" ]
}

window_at() {
  [ "$(window_position)" = "$1 $2" ]
}

summary_has_both_values() {
  local summary
  summary=$(e2e_clipboard 2>/dev/null) || return 1
  grep -q '^KDV Hesaplama: 246,91 ₺$' <<<"$summary" && grep -q '^Diğer: 1.481,47 ₺$' <<<"$summary"
}

case $case_name in
  kdv)
    start
    e2e_click $AMOUNT_FIELD
    e2e_type "1.234,56"
    e2e_click $RATE_FIELD
    e2e_type "20"
    e2e_click 700 700  # leaves the field, so the last frame holds the typed rate
    # Saved before the copy: for two seconds after a copy its confirmation stands in front of
    # the buttons and pushes "Geçmişe kaydet" to a second row.
    e2e_click $SAVE_BUTTON
    e2e_wait_json 'd["history"][0]["ana"]' 246.91 || e2e_fail "history[0] is not the result"
    [ "$(e2e_json 'd["history"][0]["mode"]')" = kdv ] || e2e_fail "history mode"
    [[ $(e2e_json 'd["history"][0]["id"]') =~ ^h[0-9]+$ ]] || e2e_fail "history id"
    [ "$(e2e_json 'd["history"][0]["inputs"]["birinci"]')" = "1.234,56" ] || e2e_fail "inputs"
    e2e_click $COPY_BUTTON
    e2e_wait_for 60 summary_has_both_values ||
      e2e_fail "summary on the clipboard: $(e2e_clipboard 2>&1)"
    e2e_close || e2e_fail "did not close"
    ;;
  drag)
    start
    read -r x0 y0 <<<"$(window_position)"
    read -r sx sy <<<"$STRIP"
    xdotool mousemove --window "$E2E_WINDOW" "$sx" "$sy"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    for step in 1 2 3 4 5; do
      xdotool mousemove_relative -- 20 10
      sleep 0.1
    done
    # The window follows while the button is held, as a hand waits for it before letting go.
    e2e_wait_for 60 window_at $((x0 + 100)) $((y0 + 50))
    xdotool mouseup 1
    sleep 1
    read -r x1 y1 <<<"$(window_position)"
    [ $((x1 - x0)) -eq 100 ] && [ $((y1 - y0)) -eq 50 ] ||
      e2e_fail "moved by ($((x1 - x0)), $((y1 - y0))) from ($x0, $y0)"
    e2e_close || e2e_fail "did not close"
    ;;
  zoom)
    start
    # A+ keeps its distance from the right edge in points: 706 at every zoom.
    e2e_click $((1300 - 706)) 34
    e2e_wait_json 'd["settings"]["fontScale"]' 1.05 || e2e_fail "first A+"
    e2e_click "$(python3 -c 'print(round(1300 - 706 * 1.05))')" 36
    e2e_wait_json 'd["settings"]["fontScale"]' 1.1 || e2e_fail "second A+"
    e2e_close || e2e_fail "did not close"
    ;;
  widths)
    shots=${KX_SCREENSHOT_DIR:-$E2E_WORK}
    mkdir -p "$shots"
    for theme in dark light; do
      for zoom in 0.85 1.0 1.1 1.25; do
        seed_look "$theme" "$zoom"
        start
        widths="1300 1040 820 760"
        [ "$zoom" = 1.0 ] && widths="1300 1179 1040 1039 820 819 760"
        for width in $widths; do
          xdotool windowsize "$E2E_WINDOW" "$width" 800
          e2e_wait_for 60 window_settled_at_width "$width" || e2e_fail "not $width wide"
          e2e_screenshot "$shots/screen-$theme-$zoom-$width.png" || e2e_fail "screenshot"
        done
        e2e_close || e2e_fail "did not close ($theme, $zoom)"
      done
    done
    ;;
  windows)
    shots=${KX_SCREENSHOT_DIR:-$E2E_WORK}
    mkdir -p "$shots"
    for theme in dark light; do
      seed_records "$theme"
      start
      e2e_wait_for 60 test "$(minimum_size)" = "950 600" ||
        e2e_fail "minimum size at zoom 1.25: $(minimum_size)"
      for size in 950x600 760x800; do
        xdotool windowsize "$E2E_WINDOW" "${size%x*}" "${size#*x}"
        e2e_wait_for 60 window_settled_at_size "$size" || e2e_fail "not $size"
        plain=$(e2e_import_window "$E2E_WINDOW" -format '%#' info:)
        for window in "gecmisi ac:history" "donem arsivini ac:archive" "ayarlari ac:settings" \
          "ozet onizleme:preview"; do
          e2e_chord ctrl k
          e2e_type "${window%%:*}"
          e2e_key Return
          e2e_wait_for 60 window_settled_other_than "$plain" || e2e_fail "${window#*:} not shown"
          e2e_screenshot "$shots/windows-$renderer-$theme-${size%x*}-${window#*:}.png" ||
            e2e_fail "screenshot"
          e2e_key Escape
          e2e_wait_for 60 e2e_settled || e2e_fail "${window#*:} did not settle after Esc"
        done
      done
      e2e_close || e2e_fail "did not close ($theme)"
    done
    # Each window opened alone at the cascade's origin in the smallest main window, its corner
    # grip dragged past its top-left corner: it stops at its least size.
    for zoom in 1.25 0.85; do
      seed_records dark
      sed -i "s/\"fontScale\": 1.25/\"fontScale\": $zoom/" "$(e2e_data_file)"
      start_at_minimum "$zoom"
      plain=$(e2e_import_window "$E2E_WINDOW" -format '%#' info:)
      # Query, name, default size in points.
      for window in "gecmisi ac:history:540:460" "donem arsivini ac:archive:620:500" \
        "ayarlari ac:settings:520:520" "ozet onizleme:preview:560:400" \
        "cari kartlari ac:cariler:430:420" "vergi takvimini ac:takvim:540:460"; do
        IFS=: read -r query name default_w default_h <<<"$window"
        e2e_chord ctrl k
        e2e_type "$query"
        e2e_key Return
        e2e_wait_for 60 window_settled_other_than "$plain" || e2e_fail "$name not shown"
        opened=$(e2e_import_window "$E2E_WINDOW" -format '%#' info:)
        # The window fitted into the 760 x 480 points at the cascade's origin (60, 60): the grip
        # a few points inside its bottom-right corner, and where the drag ends, in pixels.
        read -r grip_x grip_y end_x end_y <<<"$(python3 -c "
w, h = min($default_w, 760), min($default_h, 480)
x, y = min(60, 760 - w), min(60, 480 - h)
print(*(round(v * $zoom) for v in (x + w - 4, y + h - 4, x + 8, y + 8)))")"
        xdotool mousemove --window "$E2E_WINDOW" "$grip_x" "$grip_y"
        e2e_settle
        xdotool mousedown 1
        e2e_settle
        for step in 1 2 3 4 5 6 7 8; do
          xdotool mousemove --window "$E2E_WINDOW" $((grip_x + (end_x - grip_x) * step / 8)) \
            $((grip_y + (end_y - grip_y) * step / 8))
          sleep 0.1
        done
        e2e_wait_for 60 window_settled_other_than "$opened" || e2e_fail "$name not resized"
        e2e_screenshot "$shots/narrowest-$renderer-$zoom-$name.png" || e2e_fail "screenshot"
        xdotool mouseup 1
        e2e_settle
        e2e_key Escape
        e2e_wait_for 60 window_settled_other_than "$opened" || e2e_fail "$name not closed"
      done
      e2e_close || e2e_fail "did not close (zoom $zoom)"
    done
    ;;
  result)
    shots=${KX_SCREENSHOT_DIR:-$E2E_WORK}
    mkdir -p "$shots"
    for zoom in 1.25 1.0; do
      seed_results "$zoom"
      start_at_minimum "$zoom"
      for mode in "kdv:" "compound:bilesik faiz moduna" "doviz:doviz moduna"; do
        if [ -n "${mode#*:}" ]; then
          e2e_chord ctrl k
          e2e_type "${mode#*:}"
          e2e_key Return
          e2e_wait_for 60 e2e_settled || e2e_fail "${mode%%:*} did not settle"
        fi
        picture=$shots/result-$renderer-$zoom-$width-${mode%%:*}.png
        e2e_import_window "$E2E_WINDOW" "$picture" || e2e_fail "screenshot"
        main_value_in_view "$picture" "$zoom" ||
          e2e_fail "main value not whole at ${width}x$height, zoom $zoom, ${mode%%:*}"
      done
      if [ "$zoom" = 1.25 ]; then
        xdotool windowsize "$E2E_WINDOW" 1300 800
        e2e_wait_for 60 window_settled_at_size 1300x800 || e2e_fail "not 1300x800"
        e2e_chord ctrl k
        e2e_type "bilesik faiz moduna"
        e2e_key Return
        e2e_wait_for 60 e2e_settled || e2e_fail "compound did not settle at 1300x800"
        e2e_import_window "$E2E_WINDOW" "$shots/result-$renderer-$zoom-1300-compound.png" ||
          e2e_fail "screenshot"
      fi
      e2e_close || e2e_fail "did not close at zoom $zoom"
    done
    ;;
  *)
    e2e_fail "unknown case $case_name"
    ;;
esac
echo "ok ($case_name)"
