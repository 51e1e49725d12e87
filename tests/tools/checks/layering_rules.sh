#!/bin/sh
# The layering check (tools/checks/layering.sh, given as $1) on small trees: a tree that keeps
# every rule passes, and each line that breaks one fails the check and is printed.
set -eu
check=$1
. "$(dirname "$0")/lib/check_trees.sh"

# tree LINE FILE: a tree whose folders each hold a file that keeps the rules, with LINE added to FILE.
tree() {
    rm -rf "$dir/tree"
    for folder in platform/win32 framework/controls surface/objects painters/form reports tools/qxhost; do
        mkdir -p "$dir/tree/$folder"
        printf '#include "platform/win32/windows.h"\n' > "$dir/tree/$folder/kept.h"
    done
    printf '#include "painters/form/form_record.h"\n#include "surface/surface_objects.h"\n' > "$dir/tree/painters/form/kept.cpp"
    printf 'UINT f() { for (auto [kind, id] : kIds) if (kind == painter->PainterKind) return id; return 0; }\n' \
        > "$dir/tree/surface/kept.cpp"
    [ -n "$1" ] && printf '%s\n' "$1" >> "$dir/tree/$2"
    return 0
}

expect pass "" ""
expect fail '#include "framework/controls/controls_painter.h"' platform/win32/kept.h
expect fail '#include "painters/form/form_record.h"' framework/controls/kept.h
expect fail '#include "painters/window/navigation_records.h"' surface/objects/kept.h
expect fail '#include "tools/qxhost/session_runner.h"' surface/objects/kept.h
expect fail '#include "tools/qxhost/session_runner.h"' reports/kept.h
expect fail '    PF_FormRSSetCurrent(painter, control);' surface/objects/kept.h
expect fail '    if (painter->PainterKind == QXWS_PAINTER_FORM) return;' framework/controls/kept.h
expect fail '    bool form = kind_.painterKind != QXWS_PAINTER_FORM;' surface/objects/kept.h
expect fail '    if (painter->PainterKind == QXWS_PAINTER_MENU) return;' framework/controls/kept.h
expect fail '    if (kind_.painterKind == QXWS_PAINTER_APPLICATION) Update();' surface/objects/kept.h
expect fail '    bool window = QXWS_PAINTER_WINDOW == painter->PainterKind;' surface/objects/kept.h
expect fail '    if (PainterKind >= QXWS_PAINTER_USER_OBJECT) Update();' framework/controls/kept.h
expect fail '    case QXWS_PAINTER_USER_OBJECT:' surface/objects/kept.h
expect fail '    if (painterKind == 1) return nullptr;' framework/controls/kept.h
expect fail '    if (QXWS_IsFormRowsheetControl(control)) Fit();' surface/objects/kept.h
expect fail '    auto* form = QXWS_AsFormPainter(painter);' framework/controls/kept.h

[ $failures -eq 0 ] && echo "layering rules: each rule holds"
exit $failures
