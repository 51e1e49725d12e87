# What the source checks' rule tests share, sourced after they set $check (the check script) and
# define tree LINE FILE (make $dir/tree: files that keep the rule, with LINE added to FILE).
# expect pass|fail LINE FILE [PRINTED] runs the check on the tree and counts a failure in
# $failures when a tree that keeps the rule is refused, or when one that breaks it passes or does
# not print PRINTED (the line itself by default).
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

expect() {
    tree "$2" "$3"
    status=0
    out=$(sh "$check" "$dir/tree") || status=$?
    if [ "$1" = pass ] && [ $status -ne 0 ]; then
        echo "FAILED: a tree that keeps the rules was refused: $out"
        failures=$((failures + 1))
    elif [ "$1" = fail ] && { [ $status -eq 0 ] || ! printf '%s' "$out" | grep -qF "${4:-$2}"; }; then
        echo "FAILED: '$2' in $3 passed the check or was not printed as '${4:-$2}': $out"
        failures=$((failures + 1))
    fi
}
