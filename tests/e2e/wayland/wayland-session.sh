#!/usr/bin/env bash
# Runs a command inside a private headless Wayland desktop: a D-Bus session of its own,
# sway on the headless backend, pipewire, xdg-desktop-portal with the -wlr and -gtk
# backends and the scripted test backend (GlobalShortcuts, RemoteDesktop).
#
#   wayland-session.sh [--scale N] [--without-screenshot] [--without-shortcuts] -- command ...
#
# --without-screenshot leaves the -wlr backend out, --without-shortcuts the scripted
# backend's GlobalShortcuts, as on desktops that have neither.
#
# The command sees WAYLAND_DISPLAY, SWAYSOCK, XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS
# and VORLINDE_WAYLAND_WORKDIR (a folder it may write to). Its exit code is the script's;
# 77 means the session could not be had here (the test is skipped).
set -euo pipefail

readonly test_user=vorlinde-wayland
readonly skip=77
here=$(cd "$(dirname "$0")" && pwd)
readonly here

scale=1
screenshot_backend=yes
shortcuts_backend=yes
while [ $# -gt 0 ]; do
    case "$1" in
        --scale) scale=$2; shift 2 ;;
        --without-screenshot) screenshot_backend=no; shift ;;
        --without-shortcuts) shortcuts_backend=no; shift ;;
        --inside) stage=inside; shift ;;
        --) shift; break ;;
        *) echo "wayland-session.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
stage=${stage:-outside}
# The options again, for the script's later stages.
backend_options=()
[ "$screenshot_backend" = yes ] || backend_options+=(--without-screenshot)
[ "$shortcuts_backend" = yes ] || backend_options+=(--without-shortcuts)
[ $# -gt 0 ] || { echo "wayland-session.sh: no command given" >&2; exit 2; }

skip_because() {
    echo "SKIPPED: $*" >&2
    exit $skip
}

for program in sway pipewire dbus-run-session gdbus /usr/bin/python3 /usr/libexec/xdg-desktop-portal; do
    command -v "$program" >/dev/null || skip_because "$program is not installed"
done

# sway refuses to run as root, so root hands the session to a user made for the tests.
become_test_user() {
    if ! id -u "$test_user" >/dev/null 2>&1; then
        useradd --system --user-group --create-home --home-dir "/var/lib/$test_user" \
            --shell /usr/sbin/nologin "$test_user" >/dev/null 2>&1 ||
            skip_because "cannot create the user $test_user that runs the Wayland session"
    fi
    # CI may build in a folder only root can enter (/root): then the session cannot run
    # the tests as its user, and says so.
    runuser -u "$test_user" -- sh -c 'test -r "$0" && command -v "$1" >/dev/null' "$0" "$1" ||
        skip_because "the user $test_user cannot reach $1; build in a folder every user may enter"
    exec runuser -u "$test_user" -- "$0" --scale "$scale" "${backend_options[@]}" -- "$@"
}

# The runtime folder holds the sockets; it belongs to the session alone.
start_private_bus() {
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/vorlinde-wayland.XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    # Fresh settings and no leftovers of the caller's desktop.
    export XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config XDG_CACHE_HOME=$XDG_RUNTIME_DIR/cache
    export XDG_DATA_HOME=$XDG_RUNTIME_DIR/data HOME=$XDG_RUNTIME_DIR/home
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$HOME"
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
    # No accessibility bus: the GTK backend would start one and its daemons.
    export NO_AT_BRIDGE=1 GTK_A11Y=none
    local status=0
    dbus-run-session -- "$0" --inside --scale "$scale" "${backend_options[@]}" -- "$@" ||
        status=$?
    rm -rf "$XDG_RUNTIME_DIR"
    return $status
}

pids=()
stop_session() {
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
}

# Waits up to about ten seconds for a condition.
wait_for() {
    local tries=100
    until "$@"; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
}

has_wayland_socket() {
    compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" >/dev/null
}

bus_name_owned() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}

start_sway() {
    local config=$XDG_RUNTIME_DIR/sway.config log=$XDG_RUNTIME_DIR/sway.log
    sed "s/@SCALE@/$scale/" "$here/sway.config" >"$config"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        WLR_HEADLESS_OUTPUTS=1 sway --config "$config" >"$log" 2>&1 &
    pids+=($!)
    wait_for has_wayland_socket || { cat "$log" >&2; echo "sway did not start" >&2; return 1; }
    local lock
    lock=$(compgen -G "$XDG_RUNTIME_DIR/wayland-*.lock" | head -1)
    WAYLAND_DISPLAY=$(basename "$lock" .lock)
    SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock" | head -1)
    export WAYLAND_DISPLAY SWAYSOCK XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
}

# The portal reads its backends from a folder of ours, so that the scripted backend takes
# GlobalShortcuts and RemoteDesktop and, when asked, Screenshot or GlobalShortcuts has no
# backend at all.
write_portal_folder() {
    local folder=$XDG_RUNTIME_DIR/portals
    mkdir -p "$folder"
    cp "$here/portals/gtk.portal" "$folder/"
    if [ "$shortcuts_backend" = yes ]; then
        cp "$here/portals/vorlindetest.portal" "$folder/"
    else
        sed 's/org\.freedesktop\.impl\.portal\.GlobalShortcuts;//' \
            "$here/portals/vorlindetest.portal" >"$folder/vorlindetest.portal"
    fi
    if [ "$screenshot_backend" = yes ]; then
        cp "$here/portals/wlr.portal" "$folder/"
    fi
    echo "$folder"
}

start_portals() {
    dbus-update-activation-environment WAYLAND_DISPLAY SWAYSOCK XDG_CURRENT_DESKTOP \
        XDG_SESSION_TYPE XDG_RUNTIME_DIR 2>/dev/null || true
    local logs=$XDG_RUNTIME_DIR
    pipewire >"$logs/pipewire.log" 2>&1 &
    pids+=($!)
    /usr/bin/python3 "$here/portal-backend.py" >"$logs/backend.log" 2>&1 &
    pids+=($!)
    wait_for bus_name_owned org.freedesktop.impl.portal.desktop.vorlindetest ||
        { cat "$logs/backend.log" >&2; return 1; }
    if [ "$screenshot_backend" = yes ]; then
        /usr/libexec/xdg-desktop-portal-wlr >"$logs/portal-wlr.log" 2>&1 &
        pids+=($!)
        wait_for bus_name_owned org.freedesktop.impl.portal.desktop.wlr ||
            { cat "$logs/portal-wlr.log" >&2; return 1; }
    fi
    /usr/libexec/xdg-desktop-portal-gtk >"$logs/portal-gtk.log" 2>&1 &
    pids+=($!)
    wait_for bus_name_owned org.freedesktop.impl.portal.desktop.gtk ||
        { cat "$logs/portal-gtk.log" >&2; return 1; }
    XDG_DESKTOP_PORTAL_DIR=$(write_portal_folder) \
        /usr/libexec/xdg-desktop-portal --replace >"$logs/portal.log" 2>&1 &
    pids+=($!)
    wait_for bus_name_owned org.freedesktop.portal.Desktop ||
        { cat "$logs/portal.log" >&2; return 1; }
}

run_inside() {
    trap stop_session EXIT
    start_sway
    start_portals
    export VORLINDE_WAYLAND_WORKDIR=$XDG_RUNTIME_DIR/work
    mkdir -p "$VORLINDE_WAYLAND_WORKDIR"
    local status=0
    "$@" || status=$?
    if [ $status -ne 0 ] && [ $status -ne $skip ]; then
        for log in "$XDG_RUNTIME_DIR"/*.log; do
            echo "--- $(basename "$log")" >&2
            tail -n 30 "$log" >&2
        done
    fi
    return $status
}

case "$stage" in
    outside)
        if [ "$(id -u)" -eq 0 ]; then
            become_test_user "$@"
        fi
        start_private_bus "$@"
        ;;
    inside) run_inside "$@" ;;
esac
