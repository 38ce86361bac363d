#!/usr/bin/env bash
# Cross-builds the Windows executable and its tests, then checks them under Wine on a virtual X
# display: the executables import only DLLs that every Windows has (Direct3D 12 and its shader
# compiler are loaded at run time), every unit test passes through ctest, the self test runs on
# OpenGL, and Direct3D 12 falls back to OpenGL when it cannot start (also when its DLLs are missing)
# or draws nothing (as on this system's own Vulkan driver under Wine 8), with no widget window
# shown beside its blank frame; the widget shows inside the main window when the system refuses
# its own window or OpenGL context; with every window refused the report gives the Windows
# failure text; the end of the session ends the program, also when its save fails, and ends a
# start whose first frames are being judged with no window after it; a copy right
# behind typing holds what was typed, and a failed save's notice shows without further input.
#   [KX_WINDOWS_WORK=<folder>] scripts/test-windows.sh [--d3d12]      (default folder: build-win)
#     --d3d12   also the self test on Direct3D 12 at zoom 1.25, through Wine's vkd3d on Mesa 25's
#               lavapipe from bookworm-backports (unpacked under build-win/, not installed), and
#               with the widget's Direct3D 12 device refused
# Each step prints its duration.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(realpath -m "${KX_WINDOWS_WORK:-build-win}")
jobs=${JOBS:-$(nproc)}
d3d12=0
[ "${1:-}" = "--d3d12" ] && d3d12=1

t0=$SECONDS
step_start=0
step() { step_name=$1; step_start=$SECONDS; echo "=== $1"; }
step_done() { echo "=== $step_name: $((SECONDS - step_start)) s"; }

step "build"
bash scripts/setup.sh --windows
apt_missing=()
for p in xvfb xauth fonts-dejavu-core fonts-symbola; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || apt_missing+=("$p")
done
[ ${#apt_missing[@]} -eq 0 ] || { echo "missing: ${apt_missing[*]} (run scripts/setup.sh)" >&2; exit 1; }
bash scripts/build-windows.sh "$work"
build=$work/build
exe=$build/ui/Kestrane.exe
step_done

step "DLL import check"
system_dlls='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|ole32|oleaut32|imm32|version|winmm|setupapi|cfgmgr32|dwmapi|uxtheme|opengl32|comdlg32|ws2_32|bcrypt|crypt32|winhttp|secur32)\.dll$'
while IFS= read -r program; do
  foreign=$(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ { print $3 }' |
            grep -viE "$system_dlls" || true)
  if [ -n "$foreign" ]; then
    echo "$program imports DLLs that Windows does not have: $foreign" >&2
    exit 1
  fi
done < <(find "$build" -name '*.exe')
subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/^Subsystem/ { print $2 }')
[ "$subsystem" = 00000002 ] || { echo "Kestrane.exe is not a GUI-subsystem program" >&2; exit 1; }
echo "Kestrane.exe: $(stat -c %s "$exe") bytes, imports only system DLLs"
step_done

# ------------------------------------------------------------------ Wine on a virtual display
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml="   # no .NET or HTML engine installers on first start
# The window steps of the Linux end-to-end tests serve here too; their work folder is this
# script's scratch folder, and E2E_PID the Wine process of the program they watch.
source ui/tests/gui/e2e_lib.sh
scratch=$E2E_WORK
xvfb_pid=
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  e2e_cleanup
}
trap cleanup EXIT

step "Xvfb and Wine prefix"
Xvfb -displayfd 9 -screen 0 1280x800x24 -nolisten tcp 9>"$scratch/display" >/dev/null 2>&1 &
xvfb_pid=$!
e2e_wait_for 60 test -s "$scratch/display" || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"
wine wineboot --init >/dev/null 2>&1
# The Windows font files the program loads are not Wine's; Debian's fonts stand in for them
# under their names, so the interface draws Turkish letters and symbols under Wine too.
fonts=$WINEPREFIX/drive_c/windows/Fonts
dejavu=/usr/share/fonts/truetype/dejavu
symbola=$(ls /usr/share/fonts/truetype/*/Symbola*.ttf 2>/dev/null | head -n 1)
cp "$dejavu/DejaVuSans.ttf" "$fonts/segoeui.ttf"
cp "$dejavu/DejaVuSans-Bold.ttf" "$fonts/seguisb.ttf"
cp "$dejavu/DejaVuSansMono.ttf" "$fonts/consola.ttf"
[ -n "$symbola" ] && cp "$symbola" "$fonts/seguisym.ttf"
step_done

# The data file of the program under Wine.
data=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' | tr -d '\r')")/Kestrane/veri.json
mkdir -p "$(dirname "$data")"
# The widget left open, clear of the brand and the mode title that the self test looks for.
widget_open='{"history": [], "widget": {"konum": [900, 420], "aktif": true, "kompakt": true}}'

step "unit tests under Wine"
# Wine itself fails a run now and then while many programs start at once on one display (its
# X11 driver's BadWindow error, a process that ends before it prints anything); a test that
# failed runs once more, alone, and is named here. A test that fails twice fails the step.
if ! ctest --test-dir "$build" --output-on-failure -j"$jobs"; then
  failed=$(sed 's/^[0-9]*://' "$build/Testing/Temporary/LastTestsFailed.log" | tr '\n' ' ')
  echo "=== the failed tests once more, one at a time: $failed"
  ctest --test-dir "$build" --output-on-failure --rerun-failed
  echo "=== passed on their second run under Wine: $failed"
fi
step_done

# self_test <name> [VAR=value...]: runs Kestrane.exe with a self-test report; leaves
# $scratch/<name>.report, .stderr and .code. self_test_of <program> <name> [VAR=value...]: the
# same with another build of the program.
self_test() {
  self_test_of "$exe" "$@"
}

self_test_of() {
  local program=$1 name=$2
  shift 2
  local report=$scratch/$name.report
  set +e
  (cd "$scratch" && env "$@" KX_ACILIS_TESTI="$(winepath -w "$report")" \
     timeout 180 wine "$program" 2>"$scratch/$name.stderr")
  echo $? >"$scratch/$name.code"
  set -e
  # Wine ends the lines of a Windows program's standard error with CR LF.
  sed -i 's/\r$//' "$scratch/$name.stderr"
}

fail() {
  echo "FAIL: $*" >&2
  for f in "$scratch"/*.report "$scratch"/*.stderr; do
    [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
  done
  exit 1
}

step "self test on OpenGL"
self_test opengl KX_CIZICI=gl
[ "$(cat "$scratch/opengl.code")" = 0 ] || fail "exit code $(cat "$scratch/opengl.code")"
[ "$(cat "$scratch/opengl.report")" = "TAMAM
gl3w (OpenGL)" ] || fail "OpenGL report"
cat "$scratch/opengl.report"
step_done

# opengl_took_over <name> <start of the Direct3D 12 failure text>: the self test <name> passed on
# OpenGL after Direct3D 12 failed, with that failure as the one line of standard error.
opengl_took_over() {
  local name=$1 failure=$2
  [ "$(cat "$scratch/$name.code")" = 0 ] || fail "exit code $(cat "$scratch/$name.code")"
  [ "$(cat "$scratch/$name.report")" = "TAMAM
gl3w (OpenGL)" ] || fail "OpenGL did not take over"
  [ "$(grep -c . "$scratch/$name.stderr")" = 1 ] || fail "standard error is not one line"
  [[ "$(cat "$scratch/$name.stderr")" == "dx12 (DirectX 12 / WARP): $failure"?* ]] ||
    fail "no Direct3D 12 line starting with: $failure"
  cat "$scratch/$name.stderr"
}

step "fall-back: no Vulkan driver, so Direct3D 12 cannot start, then OpenGL"
self_test fallback VK_ICD_FILENAMES=/nonexistent.json VK_DRIVER_FILES=/nonexistent.json
opengl_took_over fallback ""
step_done

# The loader would refuse to start a program that imports a missing DLL, before any line of it.
step "fall-back: a Windows without Direct3D 12, DXGI and the shader compiler starts on OpenGL"
self_test no_d3d12 WINEDLLOVERRIDES="$WINEDLLOVERRIDES;d3d12,dxgi,d3dcompiler_47="
opengl_took_over no_d3d12 "LoadLibraryExW d3d12.dll: "
step_done

# direct3d12_passed <name>: the self test <name> passed on Direct3D 12.
direct3d12_passed() {
  local name=$1
  [ "$(cat "$scratch/$name.code")" = 0 ] || fail "exit code $(cat "$scratch/$name.code")"
  [ "$(sed -n 1p "$scratch/$name.report")" = TAMAM ] || fail "Direct3D 12 report"
  [[ "$(sed -n 2p "$scratch/$name.report")" =~ ^"dx12 (DirectX 12 / WARP) | bagdastirici: ".+" | tur: "(Other|IntegratedGpu|DiscreteGpu|VirtualGpu|Cpu)" | arka uc: Dx12"$ ]] ||
    fail "Direct3D 12 report line"
  cat "$scratch/$name.report"
}

# Wine 8's vkd3d (1.6) binds a descriptor table only when the Vulkan driver has
# VK_EXT_descriptor_indexing, which Debian 12's own lavapipe (Mesa 22) lacks: there Direct3D 12
# starts and draws nothing but the clear colour, and the self test's look at the first frame
# hands over to OpenGL. A driver that draws lets Direct3D 12 pass by itself.
step "default start on this system's own Vulkan driver: the renderer that passes has drawn"
self_test system_driver
if [ "$(sed -n 2p "$scratch/system_driver.report")" = "gl3w (OpenGL)" ]; then
  opengl_took_over system_driver "çizilen kare boş: "
else
  direct3d12_passed system_driver
fi
step_done

# watch_windows <log>: the X server's record of every window mapped and destroyed from now on
# (ui/tests/gui/window_events.py), which shows a window that stood for a moment only; the
# watcher's process in $watcher.
watch_windows() {
  python3 ui/tests/gui/window_events.py "$1" &
  watcher=$!
  e2e_wait_for 120 watcher_ready "$1" || fail "the window watcher did not start"
}
watcher_ready() { [ "$(head -n 1 "$1" 2>/dev/null)" = ready ]; }

step "default start with the widget left open: no widget window beside a blank first frame"
echo "$widget_open" >"$data"
watch_windows "$scratch/window_events"
self_test widget_open
kill $watcher
rm -f "$data"
if [ "$(sed -n 2p "$scratch/widget_open.report")" = "gl3w (OpenGL)" ]; then
  opengl_took_over widget_open "çizilen kare boş: "
  first_main=$(awk '$1 == "map" && $3 == "Kestrane" && NF == 3 { print $2; exit }' \
               "$scratch/window_events")
  # Wine maps windows of its own, without a name, meanwhile.
  mapped_during=$(awk -v main="$first_main" '$1 == "destroy" && $2 == main { exit }
    $1 == "map" && / Widget$/ { print }' "$scratch/window_events")
  [ -n "$first_main" ] && [ -z "$mapped_during" ] ||
    fail "mapped during Direct3D 12's attempt: ${mapped_during:-no main window}"
  grep -q '^map [0-9]* Kestrane · Widget$' "$scratch/window_events" ||
    fail "no widget window on OpenGL"
  grep "^map [0-9]* Kestrane" "$scratch/window_events"
else
  direct3d12_passed widget_open
fi
step_done

# A build of the program in which the system refuses the calls that make a window, an OpenGL
# context or a Direct3D 12 device after the main window's (KX_TEST_REFUSE): the widget left open
# shows inside the main window, and the self test passes.
refusing=$build/ui/kestrane_refusing.exe
step "widget inside the main window where its own window is refused"
echo "$widget_open" >"$data"
for call in SDL_CreateWindow SDL_GL_CreateContext; do
  self_test_of "$refusing" "refused_$call" KX_CIZICI=gl KX_TEST_REFUSE="$call:2"
  [ "$(cat "$scratch/refused_$call.code")" = 0 ] || fail "$call refused: exit code $(cat "$scratch/refused_$call.code")"
  [ "$(cat "$scratch/refused_$call.report")" = "TAMAM
gl3w (OpenGL)" ] || fail "$call refused: report"
  echo "$call refused: $(tr '\n' ' ' <"$scratch/refused_$call.report")"
done
rm -f "$data"
step_done

# Every window refused, so no renderer starts: the report holds the failure text with the
# Windows advice, a line for each renderer after it.
step "no renderer starts: the failure text of Windows"
self_test_of "$refusing" no_window KX_TEST_REFUSE=SDL_CreateWindow:1
[ "$(cat "$scratch/no_window.code")" = 1 ] || fail "no window: exit code $(cat "$scratch/no_window.code")"
[ "$(sed -n 1p "$scratch/no_window.report")" = HATA ] || fail "no window: report"
grep -qxF "• Windows Update'ten ya da üreticinin sitesinden ekran kartı sürücüsünü güncelleyin." \
  "$scratch/no_window.report" || fail "no window: the Windows advice"
! grep -q WAYLAND_DISPLAY "$scratch/no_window.report" || fail "no window: the Linux advice"
[ "$(tail -n 2 "$scratch/no_window.report" | cut -d: -f1 | tr '\n' '|')" = \
  "dx12 (DirectX 12 / WARP)|gl3w (OpenGL)|" ] || fail "no window: the failure lines"
sed -n 2,7p "$scratch/no_window.report"
step_done

if [ $d3d12 = 1 ]; then
  step "self test on Direct3D 12 at zoom 1.25 (Mesa 25 lavapipe from bookworm-backports)"
  mesa=$work/mesa-backports
  if [ ! -f "$mesa/lvp.json" ]; then
    # A private apt list for the backports suite of the archive this machine already uses.
    archive=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null ||
              true)
    archive=${archive:-http://deb.debian.org/debian}
    mkdir -p "$mesa/apt/parts" "$mesa/apt/lists/partial" "$mesa/apt/cache/archives/partial" \
             "$mesa/debs"
    printf 'Types: deb\nURIs: %s\nSuites: bookworm bookworm-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$archive" >"$mesa/apt/parts/backports.sources"
    apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$mesa/apt/parts"
              -o Dir::State::Lists="$mesa/apt/lists" -o Dir::Cache="$mesa/apt/cache"
              -o Debug::NoLocking=1)
    apt-get "${apt_opts[@]}" -qq update
    (cd "$mesa/debs" && apt-get "${apt_opts[@]}" -qq download \
       mesa-vulkan-drivers/bookworm-backports libdrm2/bookworm-backports \
       libdrm-amdgpu1/bookworm-backports) >/dev/null 2>&1
    for deb in "$mesa"/debs/*.deb; do dpkg -x "$deb" "$mesa/root"; done
    printf '{"file_format_version":"1.0.0","ICD":{"library_path":"%s","api_version":"1.3.0"}}\n' \
      "$mesa/root/usr/lib/x86_64-linux-gnu/libvulkan_lvp.so" >"$mesa/lvp.json"
  fi
  # At a zoom other than 1 the frame must be scaled to the window's pixels: drawn one point on
  # one pixel, the mode title is not where the self test looks for it.
  echo '{"history": [], "settings": {"fontScale": 1.25}}' >"$data"
  # The driver's libraries must reach a wineserver started with them.
  wineserver -k 2>/dev/null || true
  self_test d3d12 KX_CIZICI=dx12 VK_ICD_FILENAMES="$mesa/lvp.json" VK_DRIVER_FILES="$mesa/lvp.json" \
    LD_LIBRARY_PATH="$mesa/root/usr/lib/x86_64-linux-gnu"
  rm -f "$data"
  direct3d12_passed d3d12
  # The widget's own window on Direct3D 12, its device refused by the system.
  echo "$widget_open" >"$data"
  self_test_of "$refusing" refused_device KX_CIZICI=dx12 KX_TEST_REFUSE=D3D12CreateDevice:2 \
    VK_ICD_FILENAMES="$mesa/lvp.json" VK_DRIVER_FILES="$mesa/lvp.json" \
    LD_LIBRARY_PATH="$mesa/root/usr/lib/x86_64-linux-gnu"
  rm -f "$data"
  direct3d12_passed refused_device
  step_done
fi

step "a second start on the same data folder, and the end of the session"
# The first copy holds the data folder: a second start shows its message box and ends with 1
# without writing; then "7777" typed into Tutar right before the session ends is saved.
appdata=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')")
data=$appdata/Kestrane/veri.json
rm -rf "$appdata/Kestrane"
kestrane_windows() { xwininfo -root -children 2>/dev/null | awk '$2 == "\"Kestrane\":" { print $1 }'; }
windows_at_least() { [ "$(kestrane_windows | wc -l)" -ge "$1" ]; }
gone() { ! kill -0 "$1" 2>/dev/null; }
# Starts the program on OpenGL, its standard error in the scratch folder as <name>.stderr, and
# waits for its main window to show a frame: the process in $started and E2E_PID, the window in
# $main and E2E_WINDOW.
start_main() {
  (cd "$scratch" && KX_CIZICI=gl exec wine "$exe" 2>"$scratch/$1.stderr") &
  started=$!
  E2E_PID=$started
  e2e_wait_for 120 windows_at_least 1 || fail "no main window"
  main=$(($(kestrane_windows | head -n 1)))
  E2E_WINDOW=$main
  e2e_wait_for 120 e2e_window_drawn "$main" || fail "the main window shows no frame"
}
# Clicks the main window at the point given.
click_main() {
  xdotool windowfocus "$main" && sleep 0.3
  xdotool mousemove --window "$main" "$1" "$2" && sleep 0.3 && xdotool click 1 && sleep 1
}
start_main first
first=$started
(cd "$scratch" && KX_CIZICI=gl exec wine "$exe" 2>"$scratch/second.stderr") &
second=$!
e2e_wait_for 60 windows_at_least 2 || fail "the second start showed no message box"
for id in $(kestrane_windows); do [ $((id)) != "$main" ] && box=$((id)); done
e2e_wait_for 30 e2e_window_drawn "$box" || fail "the message box shows nothing"
xdotool windowfocus "$box" && sleep 0.3 && xdotool key Return
e2e_wait_for 60 gone "$second" || fail "the second start runs on"
wait "$second" && code=0 || code=$?
[ "$code" = 1 ] || fail "second start: exit code $code"
grep -q "Kestrane zaten açık." "$scratch/second.stderr" || fail "second start: standard error"
[ ! -e "$data" ] || fail "the second start wrote the data file"
gone "$first" && fail "the first copy ended"
click_main 540 281
xdotool type --delay 0 7777 && wine wineboot --end-session >/dev/null 2>&1
e2e_wait_for 60 gone "$first" || fail "the end of the session left the program running"
stored=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["inputs"]["kdv"]["birinci"])' "$data" 2>&1)
[ "$stored" = 7777 ] || fail "stored at the end of the session: $stored"
rm -rf "$appdata/Kestrane"
echo "second start refused; typed input kept at the end of the session"
step_done

step "the end of the session with a save that fails"
# A file in the data folder's place: the save of what was typed fails, and the program ends all
# the same, saying why on standard error.
start_main ending
ending=$started
click_main 540 281
xdotool type --delay 0 250 && sleep 1
rm -rf "$appdata/Kestrane" && echo "yer tutucu" >"$appdata/Kestrane"
wine wineboot --end-session >/dev/null 2>&1
e2e_wait_for 60 gone "$ending" || fail "the end of the session left the program running"
sed -i 's/\r$//' "$scratch/ending.stderr"
grep -q "^Kaydedilemedi: " "$scratch/ending.stderr" || fail "no word of the failed save"
[ "$(cat "$appdata/Kestrane")" = "yer tutucu" ] || fail "the file in the folder's place changed"
rm -f "$appdata/Kestrane"
echo "a save that failed did not keep the session from ending: $(cat "$scratch/ending.stderr")"
step_done

step "the end of the session while the first main window's frames are judged"
# A default start, whose Direct3D 12 here draws nothing while its first frames are judged (or
# draws, where the driver can): the session ends as its main window shows, and no window maps
# after that, neither OpenGL's main window nor the failure box.
watch_windows "$scratch/start_events"
(cd "$scratch" && exec wine "$exe" 2>"$scratch/start_end.stderr") &
starting=$!
first_main_mapped() { grep -q '^map [0-9]* Kestrane$' "$scratch/start_events"; }
e2e_wait_for 120 first_main_mapped || fail "no main window"
lines_before=$(wc -l <"$scratch/start_events")
wine wineboot --end-session >/dev/null 2>&1
e2e_wait_for 60 gone "$starting" || fail "the end of the session left the start running"
wait "$starting" && code=0 || code=$?
kill $watcher
# Wine maps windows of its own, without a name, meanwhile.
mapped_after=$(tail -n +"$((lines_before + 1))" "$scratch/start_events" |
               awk '$1 == "map" && NF > 2')
sed -i 's/\r$//' "$scratch/start_end.stderr"
[ -z "$mapped_after" ] || fail "mapped after the end of the session: $mapped_after"
# wineboot may end the process itself once its window has answered, so the exit code is told,
# not judged.
echo "the start ended with the session (exit code $code), no window after it; standard error:" \
  "$(cat "$scratch/start_end.stderr")"
step_done

step "a copy right behind typing, keys in one burst, and a failed save's notice without further input"
# "18" typed into the rate of a VAT on 1.000 with Ctrl+Shift+C right behind it, by one xdotool
# process: the clipboard holds the result of 18 %. Then bursts of keys sent without a pause, as a
# macro tool sends them: Ctrl+A, two digits (with two more taken back by Backspace) and
# Ctrl+Shift+C; each copy holds the rate typed. Then, the data file read-only, the light theme
# chosen in the palette: the notice that the save failed shows less than a second after the
# frame that took Return.
mkdir -p "$(dirname "$data")"
python3 -c 'import json, sys
slots = ["birinci", "ikinci", "oran", "ek1", "ek2", "ek3", "ek4", "tevkifat_pay", "tevkifat_kod",
         "yil", "ay", "gun", "secim"]
kdv = dict.fromkeys(slots, ""); kdv.update(birinci="1.000", secim="haric")
json.dump({"history": [], "inputs": {"kdv": kdv}}, open(sys.argv[1], "w"))' "$data"
start_main typed
typed=$started
click_main 540 360
clipboard() { xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\r'; }
copied() { [ "$(clipboard)" != önceki ]; }
printf 'önceki' | xclip -selection clipboard
xdotool key --delay 60 1 key --delay 0 8 ctrl+shift+c
e2e_wait_for 60 copied || fail "nothing copied"
grep -qxF "Hariciden Dahil — %18 KDV • KDV 180,00 • Toplam 1.180,00" <<<"$(clipboard)" ||
  fail "the clipboard holds another result: $(clipboard)"
echo "the copy right behind typing holds what was typed"
for rate in 20 10 15 12; do
  for digits in "${rate:0:1} ${rate:1:1}" "${rate:0:1} 9 9 BackSpace BackSpace ${rate:1:1}"; do
    printf 'önceki' | xclip -selection clipboard
    xdotool key --delay 0 ctrl+a $digits ctrl+shift+c
    e2e_wait_for 60 copied || fail "nothing copied after a burst"
    grep -qF "%$rate KDV • KDV" <<<"$(clipboard)" || fail "a burst lost keys: $(clipboard)"
  done
done
echo "every burst's keys took effect: 8 of 8 copies hold the rate typed"
chmod 0444 "$data"
e2e_failed_save_notice "$scratch/corner" || fail "the failed save's notice"
chmod 0644 "$data"
wine wineboot --end-session >/dev/null 2>&1
e2e_wait_for 60 gone "$typed" || fail "the end of the session left the program running"
rm -rf "$(dirname "$data")"
step_done

echo "=== Windows checks: $((SECONDS - t0)) s"
