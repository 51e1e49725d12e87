#include "platform/win32/focus_listeners.h"

#include <map>

namespace qxwin {

namespace {
std::map<int, FocusListener>& Listeners() {
    static std::map<int, FocusListener> listeners;
    return listeners;
}
int g_nextCookie = 1;
}  // namespace

int AddFocusListener(FocusListener listener) {
    int cookie = g_nextCookie++;
    Listeners().emplace(cookie, std::move(listener));
    return cookie;
}

void RemoveFocusListener(int cookie) { Listeners().erase(cookie); }

// Over a snapshot, so that a listener may remove itself or another one while it is told.
void NotifyFocusListeners(HWND focus) {
    std::map<int, FocusListener> snapshot = Listeners();
    for (auto& [cookie, listener] : snapshot)
        if (Listeners().count(cookie) != 0) listener(focus);
}

}  // namespace qxwin
