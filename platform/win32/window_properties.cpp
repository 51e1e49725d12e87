#include "platform/win32/window_properties.h"

#include <vector>

#include "platform/win32/atoms.h"
#include "platform/win32/kernel.h"
#include "platform/win32/window_internals.h"

using qxwin::LookUp;
using qxwin::LookUpOrFail;
using qxwin::Window;
using qxwin::WindowProperty;

namespace {

// The atom of a name given as text, without adding one; 0 when it has none. Out of line: most
// properties are asked for by atom, and those questions keep no registers for this one.
[[gnu::noinline]] ATOM AtomOfText(LPCSTR name) {
    DWORD error = GetLastError();
    ATOM atom = GlobalFindAtomA(name);
    SetLastError(error);
    return atom;
}

// The atom a property name stands for, without adding one; 0 when the name has no atom.
ATOM AtomOf(LPCSTR name) {
    if (name == nullptr) return 0;
    if (IS_INTRESOURCE(name)) return static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return AtomOfText(name);
}

}  // namespace

namespace qxwin {

void ReleaseProperties(Window& window) {
    for (size_t at = 0; at < window.properties.size(); ++at)
        if (const WindowProperty property = window.properties[at]; property.holdsAtom) GlobalDeleteAtom(property.atom);
    window.properties.clear();
}

}  // namespace qxwin

BOOL WINAPI SetPropA(HWND handle, LPCSTR name, HANDLE data) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || name == nullptr) return FALSE;
    const ATOM known = AtomOf(name);
    const size_t existing = window->properties.Find(known);
    if (known != 0 && existing < window->properties.size()) {
        window->properties.SetData(existing, data);
        return TRUE;
    }
    bool byName = !IS_INTRESOURCE(name);
    ATOM atom = byName ? GlobalAddAtomA(name) : known;
    if (atom == 0) return FALSE;
    window->properties.push_back(WindowProperty{data, atom, byName});
    return TRUE;
}

HANDLE WINAPI GetPropA(HWND handle, LPCSTR name) {
    const ATOM atom = AtomOf(name);
    const Window* window = LookUp(handle);
    return window == nullptr || atom == 0 ? nullptr : window->properties.DataOf(atom);
}

HANDLE WINAPI RemovePropA(HWND handle, LPCSTR name) {
    Window* window = LookUp(handle);
    ATOM atom = AtomOf(name);
    if (window == nullptr || atom == 0) return nullptr;
    const size_t found = window->properties.Find(atom);
    if (found == window->properties.size()) return nullptr;
    const WindowProperty removed = window->properties[found];
    window->properties.erase(found);
    if (removed.holdsAtom) GlobalDeleteAtom(removed.atom);
    return removed.data;
}

// Each property is given by name when its atom has one, else by MAKEINTATOM; the answer is
// the procedure's last answer, or -1 when the window has no property.
int WINAPI EnumPropsA(HWND handle, PROPENUMPROCA procedure) {
    Window* window = LookUpOrFail(handle);
    if (window == nullptr || procedure == nullptr) return -1;
    std::vector<WindowProperty> properties;
    for (size_t at = 0; at < window->properties.size(); ++at) properties.push_back(window->properties[at]);
    int answer = -1;
    for (const WindowProperty& property : properties) {
        char name[256] = "";
        bool named = property.atom >= MAXINTATOM && GlobalGetAtomNameA(property.atom, name, sizeof name) > 0;
        answer = procedure(handle, named ? name : MAKEINTATOM(property.atom), property.data);
        if (!answer) break;
    }
    return answer;
}
