#!/usr/bin/env bash
# Starts the program under a virtual display and checks what its start-up reports.
# Usage: startup_test.sh <vulkan|opengl|fallback|none|depth16|depth15|depth8> <path of kestrane>
#   vulkan    the GPU slot alone, on Mesa's CPU Vulkan driver (lavapipe): "TAMAM" and the adapter
#   opengl    the OpenGL slot alone, on Mesa's llvmpipe: "TAMAM" and the label
#   fallback  the Vulkan loader finds no driver: one line on standard error, OpenGL runs, exit 0
#   none      no video driver at all: "HATA" with this system's advice, one line per renderer in
#             order, exit 1
#   depthN    the default order on a display of N bits a pixel, for which lavapipe offers no
#             surface format: Vulkan fails with that reason; OpenGL runs on 16 and 15 bits, and
#             on 8 bits, where the virtual display has no GLX, fails too ("HATA", exit 1)
set -u
case_name=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
report=$work/report.txt
lavapipe=$(ls /usr/share/vulkan/icd.d/lvp_icd.*.json 2>/dev/null | head -n 1)

fail() {
  echo "FAIL ($case_name): $*" >&2
  echo "--- report:" >&2; cat "$report" >&2 2>/dev/null
  echo "--- standard error:" >&2; cat "$work/stderr" >&2
  exit 1
}

# Without a data file the program starts with its defaults and saves nothing.
run() {
  env XDG_DATA_HOME="$work/data" LIBGL_ALWAYS_SOFTWARE=1 KX_ACILIS_TESTI="$report" "$@" \
    "$program" 2>"$work/stderr"
}

vulkan_label='libvulkan (Vulkan / lavapipe)'
opengl_label='gl3w (OpenGL)'

case $case_name in
  vulkan)
    run KX_CIZICI=dx12 VK_DRIVER_FILES="$lavapipe" VK_ICD_FILENAMES="$lavapipe"
    code=$?
    [ $code -eq 0 ] || fail "exit code $code"
    [ "$(sed -n 1p "$report")" = TAMAM ] || fail "first line is not TAMAM"
    line=$(sed -n 2p "$report")
    [[ $line =~ ^"$vulkan_label | bagdastirici: "(llvmpipe.*)" | tur: Cpu | arka uc: Vulkan"$ ]] ||
      fail "report line: $line"
    [ "$(wc -l <"$report")" -eq 2 ] || fail "report is not two lines"
    ;;
  opengl)
    run KX_CIZICI=' OpenGL '
    code=$?
    [ $code -eq 0 ] || fail "exit code $code"
    [ "$(cat "$report")" = "TAMAM
$opengl_label" ] || fail "report differs"
    [ "$(tail -c 1 "$report" | od -An -c | tr -d ' ')" = '\n' ] || fail "no final line feed"
    ;;
  fallback)
    run VK_DRIVER_FILES=/nonexistent/icd.json VK_ICD_FILENAMES=/nonexistent/icd.json
    code=$?
    [ $code -eq 0 ] || fail "exit code $code"
    [ "$(cat "$report")" = "TAMAM
$opengl_label" ] || fail "OpenGL did not take over"
    [ "$(grep -c . "$work/stderr")" -eq 1 ] || fail "standard error is not one line"
    grep -q "^$vulkan_label: ." "$work/stderr" || fail "no failure line for Vulkan"
    ;;
  none)
    run SDL_VIDEODRIVER=kx-no-such-driver
    code=$?
    [ $code -eq 1 ] || fail "exit code $code"
    [ "$(sed -n 1p "$report")" = HATA ] || fail "first line is not HATA"
    grep -qx 'Sürüm: 5.7.10' "$report" || fail "no version line"
    # The advice of this system, not the Windows steps.
    grep -q 'DISPLAY ya da WAYLAND_DISPLAY' "$report" || fail "no Linux advice"
    ! grep -q 'Windows Update' "$report" || fail "Windows advice on Linux"
    tail -n 2 "$report" >"$work/failures"
    [ "$(sed -n 1p "$work/failures" | cut -d: -f1)" = "$vulkan_label" ] || fail "first failure line"
    [ "$(sed -n 2p "$work/failures" | cut -d: -f1)" = "$opengl_label" ] || fail "second failure line"
    # In self-test mode the text goes to the report, not a second time to standard error.
    diff "$work/failures" "$work/stderr" >/dev/null || fail "standard error differs from the failure lines"
    ;;
  depth16 | depth15 | depth8)
    run VK_DRIVER_FILES="$lavapipe" VK_ICD_FILENAMES="$lavapipe"
    code=$?
    vulkan_line=$(grep "^$vulkan_label: " "$work/stderr")
    [[ $vulkan_line == *"no pixel format"* ]] || fail "no Vulkan line with its reason"
    if [ "$case_name" = depth8 ]; then
      [ $code -eq 1 ] || fail "exit code $code"
      [ "$(sed -n 1p "$report")" = HATA ] || fail "first line is not HATA"
      [ "$(tail -n 2 "$report" | cut -d: -f1 | tr '\n' '|')" = "$vulkan_label|$opengl_label|" ] ||
        fail "the failure lines"
    else
      [ $code -eq 0 ] || fail "exit code $code"
      [ "$(cat "$report")" = "TAMAM
$opengl_label" ] || fail "OpenGL did not take over"
      [ "$(grep -c . "$work/stderr")" -eq 1 ] || fail "standard error is not one line"
    fi
    ;;
  *)
    fail "unknown case"
    ;;
esac
echo "ok ($case_name)"
