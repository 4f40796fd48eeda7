# Sourced first by a window end-to-end script, with the script's own arguments: runs the script again inside
# Xvfb (1280x720, 24 bits) unless it already runs there.
if [ -z "${YEARLING_IN_XVFB:-}" ]; then
    export YEARLING_IN_XVFB=1
    exec xvfb-run -a -s '-screen 0 1280x720x24' bash "$0" "$@"
fi
