#!/bin/sh
# The number check (tools/checks/named_numbers.sh, given as $1) on small trees: a tree that
# writes its named numbers by name passes, and each named number written as a number fails the
# check and is printed with its name.
set -eu
check=$1
. "$(dirname "$0")/lib/check_trees.sh"

# tree LINE FILE: a tree of family headers and files that keep the rule, with LINE added to FILE.
tree() {
    rm -rf "$dir/tree"
    mkdir -p "$dir/tree/framework/commands" "$dir/tree/platform/host" "$dir/tree/platform/qxvm" \
        "$dir/tree/painters/script" "$dir/tree/tests/platform" "$dir/tree/resources" "$dir/tree/tools/checks"
    printf 'inline constexpr UINT QXWS_CMD_CUT = 1260;\ninline constexpr UINT QXWS_CMD_LAYOUTS = 121;\n' \
        > "$dir/tree/framework/commands/edit_commands.h"
    printf 'inline constexpr UINT kCommandExit = 57665;\n' > "$dir/tree/platform/host/host_commands.h"
    printf 'inline constexpr WORD QXVM_CLASS_WINDOW = 16500;\n' > "$dir/tree/platform/qxvm/type_codes.h"
    printf 'resources/help_ids.h: the help strings are numbered as their commands\n' \
        > "$dir/tree/tools/checks/named_numbers.allow"
    cat > "$dir/tree/painters/script/kept.cpp" <<'KEPT'
// Cut is 1260, a window 16500.
const char* kText = "1260 and 16500";
const char* kRaw = R"(16500
1260)";
/* 57665
   1260 */
char kQuote = '"'; int kLayouts = 121; double kScale = 1260.5; int kHex = 0x1260;
int kCut = QXWS_CMD_CUT;
KEPT
    printf 'int kAlign = 1260;  // the platform does not see the module'"'"'s ids\n' > "$dir/tree/tests/platform/kept.cpp"
    printf 'inline constexpr UINT QXWS_IDS_HELP_CUT = 1260;\n' > "$dir/tree/resources/help_ids.h"
    [ -n "$1" ] && printf '%s\n' "$1" >> "$dir/tree/$2"
    return 0
}

expect pass "" ""
expect fail 'int kCut = 1260;' painters/script/kept.cpp 'painters/script/kept.cpp:9: 1260 is QXWS_CMD_CUT'
expect fail 'items.Enable({1260u}, true);' painters/script/kept.cpp '1260u is QXWS_CMD_CUT'
expect fail 'int kWindow = 16500;' tests/platform/kept.cpp 'tests/platform/kept.cpp:2: 16500 is QXVM_CLASS_WINDOW'
expect fail 'int kExit = 57665;' tests/platform/kept.cpp '57665 is kCommandExit'
expect fail 'int kAfterRaw = 16500;' painters/script/kept.cpp 'kept.cpp:9: 16500'
expect pass 'int kSize = 16501;' painters/script/kept.cpp

[ $failures -eq 0 ] && echo "named numbers: the rule holds"
exit $failures
