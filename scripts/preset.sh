# Sourced by the build scripts after setting $top, the source folder.

# er_check_preset NAME: stops the script with a message unless NAME is a configure preset of
# CMakePresets.json.
er_check_preset() {
    if ! command -v cmake >/dev/null 2>&1; then
        echo "scripts/$(basename "$0"): cmake is needed (Debian: apt-get install cmake)" >&2
        exit 2
    fi
    local known
    known=$(cd "$top" && cmake --list-presets=configure 2>/dev/null \
        | sed -n 's/^ *"\([^"]*\)".*/\1/p')
    if ! grep -qx -- "$1" <<<"$known"; then
        echo "scripts/$(basename "$0"): unknown preset '$1' (known:" $known")" >&2
        exit 2
    fi
}

# er_preset_dir NAME: the preset's own tree, ./build for "default" and ./build-NAME otherwise.
er_preset_dir() {
    if [ "$1" = default ]; then
        echo "$top/build"
    else
        echo "$top/build-$1"
    fi
}
