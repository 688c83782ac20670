# Sourced by the scripts that run a table of cases: a scratch folder gone at
# exit, the count of cases that held and failed, and the line that ends the
# run with its status.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# Counts a case: it held when GOT is WANTED, else says so with DESCRIPTION.
# Usage: verdict WANTED GOT DESCRIPTION
verdict() {
    if [ "$2" = "$1" ]; then
        passed=$((passed + 1))
    else
        printf 'FAILED: %s: %s, not %s\n' "$3" "$2" "$1"
        failed=$((failed + 1))
    fi
}

# Usage: finish (the script's last command)
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
