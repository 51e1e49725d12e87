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

# try_session SESSION runs the session file with the module, its output in out and err and its
# exit code in $code, for a test that expects the run to fail; expect_exit CODE [TEXT] then fails
# the test unless the run ended with CODE and its errors hold TEXT.
try_session() {
    set +e
    "$host" run "$1" --module "$module" > out 2> err
    code=$?
    set -e
}
expect_exit() {
    if [ "$code" -ne "$1" ]; then echo "exit $code, not $1"; cat out err; exit 1; fi
    [ -z "${2-}" ] || grep -qF "$2" err || { echo "no '$2' in:"; cat err; exit 1; }
}
