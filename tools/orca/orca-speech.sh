#!/usr/bin/env bash
# What the Orca screen reader says while the demo's picker is used from the keyboard.
# Starts Xvfb, a D-Bus session with the AT-SPI bus, Orca (speech only logged) and the demo,
# presses keys with xdotool and prints Orca's speech, one line per utterance.
#   tools/orca/orca-speech.sh [BUILD_DIR] [KEYS...]
# KEYS are xdotool steps: "key:F4", "type:mp4", "sleep:2"; by default the popup is opened,
# one row down, "mp4" typed, then Escape. Needs the Debian packages
# orca at-spi2-core python3-pyatspi dbus-x11 xvfb xdotool. Not part of ctest: the timing of a
# real screen reader over D-Bus is too loose for a test.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=${1:-$ROOT/build/qt6}
shift || true
STEPS=("$@")
((${#STEPS[@]})) || STEPS=(key:F4 sleep:3 key:Down sleep:2 type:mp4 sleep:3 key:Escape sleep:2)
DEMO=$BUILD/examples/kvprofile-demo/kvprofile-demo
[[ -x $DEMO ]] || { echo "no demo at $DEMO (build first: ./run test)" >&2; exit 2; }
for tool in Xvfb dbus-run-session orca xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 2; }
done

WORK=$(mktemp -d)
trap 'kill "${XVFB_PID:-}" 2>/dev/null || true; rm -rf "$WORK"' EXIT
DISPLAY_NUMBER=:$((90 + RANDOM % 9))
Xvfb "$DISPLAY_NUMBER" -screen 0 1280x900x24 >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
sleep 2

cat >"$WORK/session.sh" <<INNER
#!/usr/bin/env bash
export DISPLAY=$DISPLAY_NUMBER XDG_RUNTIME_DIR=$WORK/xdg QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p -m 700 "\$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
sleep 2
orca --replace --debug-file="$WORK/orca.debug" -u "$WORK/prefs" >"$WORK/orca.out" 2>&1 &
ORCA=\$!
sleep 6
"$DEMO" --config-dir "$WORK/config" >"$WORK/demo.out" 2>&1 &
APP=\$!
sleep 5
# No window manager: give the demo's window the keyboard directly.
xdotool windowfocus "\$(xdotool search --name 'KvProfile Demo' | head -1)"
sleep 2
for step in ${STEPS[*]}; do
    case "\$step" in
        key:*) xdotool key "\${step#key:}" ;;
        type:*) xdotool type "\${step#type:}" ;;
        sleep:*) sleep "\${step#sleep:}" ;;
    esac
done
kill \$APP; sleep 1; kill \$ORCA 2>/dev/null || true
INNER
chmod +x "$WORK/session.sh"
timeout 180 dbus-run-session -- "$WORK/session.sh" >"$WORK/session.log" 2>&1 || true
sed -n "s/.*SPEECH OUTPUT: '\(.*\)' *{'established.*/\1/p" "$WORK/orca.debug"
