// The predefined event ids a user event can be mapped to.
#include "platform/qxvm/catalog/event_ids.h"

namespace qxvm::catalog {

namespace {
constexpr const char* kEventIds[] = {
    "qxe_char",      "qxe_keydown",   "qxe_keyup",      "qxe_lbuttondown", "qxe_lbuttonup",
    "qxe_lbuttondblclk", "qxe_rbuttondown", "qxe_rbuttonup", "qxe_mousemove", "qxe_move",
    "qxe_size",      "qxe_paint",     "qxe_timer",      "qxe_command",     "qxe_notify",
    "qxe_custom01",  "qxe_custom02",  "qxe_custom03",   "qxe_custom04",    "qxe_custom05",
    "qxe_custom06",  "qxe_custom07",  "qxe_custom08",   "qxe_custom09",    "qxe_custom10",
};
}  // namespace

std::span<const char* const> EventIds() { return kEventIds; }

}  // namespace qxvm::catalog
