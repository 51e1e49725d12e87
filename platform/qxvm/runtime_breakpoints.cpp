/*
 * Keeps breakpoints in one process-wide map keyed by window context, class, routine and line, and
 * sets or removes one per call.
 */
#include "platform/qxvm/runtime_breakpoints.h"

#include <map>
#include <tuple>

namespace {

using BreakpointKey = std::tuple<WindowContextRecord*, TypeId, WORD, DWORD>;
struct RuntimeBreakpoint {
    DWORD value1 = 0;
    DWORD value2 = 0;
};

std::map<BreakpointKey, RuntimeBreakpoint>& Table() {
    static std::map<BreakpointKey, RuntimeBreakpoint> table;
    return table;
}

}  // namespace

BOOL QXVM_ClassOp2156(WindowContextRecord* windowContext, DWORD, TypeId classId, WORD routine, DWORD line, DWORD value1,
                      DWORD value2, DWORD set) {
    const BreakpointKey key{windowContext, classId, routine, line};
    const BOOL held = Table().contains(key) ? TRUE : FALSE;
    // Setting a held key overwrites both its values; erasing an absent key changes nothing.
    if (set != 0) Table()[key] = {value1, value2};
    else Table().erase(key);
    return held;
}
