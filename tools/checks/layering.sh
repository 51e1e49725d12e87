#!/bin/sh
# The layers, bottom up: platform/, framework/ and surface/ (the shared layers), painters/ (with
# reports/), tools/. A layer includes no header of a layer above it, and the shared layers reach a
# painter only through the interfaces they declare (framework/controls/sub_objects.h for the
# objects a painter's controls hold, framework/controls/painter_kind_traits.h for what sets a painter
# kind apart): they call no painter's own operations (PF_…) and test no painter's kind or form-only
# object kind to branch (a table keyed by the kind is looked up, not tested). Prints each line that breaks a rule;
# fails when there is one. Checks the tree it stands in, or the tree given.
set -eu
cd "${1:-$(dirname "$0")/../..}"

failed=0
# rule DESCRIPTION PATTERN FOLDER...
rule() {
    description=$1 pattern=$2
    shift 2
    status=0
    found=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "$@") || status=$?
    if [ $status -gt 1 ]; then
        echo "layering: the search for \"$description\" failed" >&2
        failed=1
        return 0
    fi
    [ -z "$found" ] && return 0
    echo "layering: $description:"
    echo "$found"
    failed=1
}

rule "the platform includes a header of the module or its tools" \
    '#include "(framework|surface|painters|reports|resources|tools)/' platform
rule "a shared layer includes a header of a painter or a tool" \
    '#include "(painters|tools)/' framework surface
rule "a painter includes a header of a tool" '#include "tools/' painters reports
rule "a shared layer calls a form painter operation" '\bPF_[A-Za-z]+\(' framework surface
rule "a shared layer tests for a painter's kind" \
    '[Pp]ainterKind *([!=]=|[<>]=?) *(QXWS_PAINTER_|[0-9])|QXWS_PAINTER_[A-Z_]+ *([!=]=|[<>]=?)|case +QXWS_PAINTER_' \
    framework surface
rule "a shared layer tests for a form-only object kind" \
    'QXWS_IsFormRowsheetControl|QXWS_IsFormSubObject|QXWS_IsGridFormRowsheet|QXWS_AsFormPainter' framework surface

[ $failed = 0 ] && echo "layering: every layer reaches only down"
exit $failed
