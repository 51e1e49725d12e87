# Sourced by the sessions. session_start HOST MODULE keeps the host and the module in $host and
# $module, makes the temporary folder $dir, which goes when the test ends, and works in it.
session_start() {
    host=$1
    module=${2-}
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
    cd "$dir"
}

# run_session SESSION OUT [OPTION…] runs the session file with the module (and the host options
# given), its output in OUT; a run that fails shows that output and fails the test.
run_session() {
    session=$1 out=$2
    shift 2
    "$host" run "$session" --module "$module" "$@" > "$out" || { cat "$out"; exit 1; }
}

# TEXT | expect_same FILE fails the test, showing FILE, unless FILE holds exactly TEXT.
expect_same() {
    cmp - "$1" || { cat "$1"; exit 1; }
}
