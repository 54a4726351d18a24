# Sourced by the scripts that start the program under an X display.
# main_window_shown TIMEOUT: waits until the main window (its caption starts "Veltmark v") is mapped, polling
# every few milliseconds; prints its window id, or fails after TIMEOUT seconds.
main_window_shown() {
  local deadline=$((SECONDS + ${1:-30})) id
  while ((SECONDS < deadline)); do
    for id in $(xwininfo -root -tree 2>/dev/null | awk '/"Veltmark v/ {print $1}'); do
      if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.005
  done
  return 1
}
