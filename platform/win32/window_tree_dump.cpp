/*
 * Turns a window and its descendants into indented text by a depth-first walk. Each window appends
 * its own line to one shared string before its children are visited, so a parent's line stands
 * directly above its subtree.
 */
#include "platform/win32/window_tree_dump.h"

#include <cstdio>

#include "platform/win32/window_internals.h"

namespace {

void DumpWindow(HWND handle, int depth, std::string& out) {
    qxwin::Window* window = qxwin::LookUp(handle);
    if (window == nullptr) return;
    char className[256] = "";
    GetClassNameA(handle, className, sizeof className);
    const RECT& r = window->rect;
    char line[512];
    // The empty string padded to a width of depth * 2 makes the indent: a grandchild at depth 2
    // gets four blanks, a root none.
    std::snprintf(line, sizeof line,
                  "%*s\"%s\" id=%ld text=\"%s\" rect=(%d,%d)-(%d,%d) %s %s style=%08X exstyle=%08X\n", depth * 2, "",
                  className, static_cast<long>(window->Id()), window->text.c_str(), r.left, r.top, r.right, r.bottom,
                  (window->style & WS_VISIBLE) ? "visible" : "hidden",
                  (window->style & WS_DISABLED) ? "disabled" : "enabled", window->style, window->exStyle);
    out += line;
    for (HWND child : qxwin::Children(*window)) DumpWindow(child, depth + 1, out);
}

}  // namespace

namespace qxwin {

std::string DumpWindowTree(HWND root) {
    std::string out;
    if (root != nullptr) {
        DumpWindow(root, 0, out);
        return out;
    }
    for (HWND top : Children(Desktop())) DumpWindow(top, 0, out);
    return out;
}

}  // namespace qxwin
