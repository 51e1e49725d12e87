#include "framework/module/window_base.h"

#include <cstring>
#include <utility>

namespace {

LONG g_liveCount = 0;
ATOM g_propertyAtom = 0;
CQX_Wnd* g_pending = nullptr;

void Bind(CQX_Wnd* object, HWND window) {
    SetPropA(window, MAKEINTATOM(g_propertyAtom), object);
    object->window = window;
    object->OnAttach();
}

HWND ControlOfLParam(HWND, WPARAM, LPARAM lParam) { return reinterpret_cast<HWND>(lParam); }

HWND SenderOfNotify(HWND, WPARAM, LPARAM lParam) {
    return lParam == 0 ? nullptr : reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
}

HWND ItemOfDrawItem(HWND, WPARAM, LPARAM lParam) {
    return lParam == 0 ? nullptr : reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
}

HWND ItemOfId(HWND window, WPARAM wParam, LPARAM) {
    return wParam == 0 ? nullptr : GetDlgItem(window, static_cast<int>(wParam));
}

// The child window a message of its parent concerns, or null.
HWND ReflectionTarget(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL: return ControlOfLParam(window, wParam, lParam);
    case WM_NOTIFY: return SenderOfNotify(window, wParam, lParam);
    case WM_DRAWITEM: return ItemOfDrawItem(window, wParam, lParam);
    case WM_MEASUREITEM:
    case WM_DELETEITEM: return ItemOfId(window, wParam, lParam);
    default: break;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return ControlOfLParam(window, wParam, lParam);
    return nullptr;
}

// Binds an unbound window: to the pending object at whatever message comes first, else to
// the creation parameter at WM_NCCREATE or WM_CREATE.
CQX_Wnd* BindUnbound(HWND window, UINT message, LPARAM lParam) {
    if (g_pending != nullptr) {
        CQX_Wnd* object = std::exchange(g_pending, nullptr);
        Bind(object, window);
        return object;
    }
    if ((message != WM_NCCREATE && message != WM_CREATE) || lParam == 0) return nullptr;
    auto* object = static_cast<CQX_Wnd*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
    if (object != nullptr) Bind(object, window);
    return object;
}

}  // namespace

CQX_Wnd::CQX_Wnd() : tag{'W', 'N', 'D', '\0'}, autoDelete(TRUE), window(nullptr), previousProc(nullptr), destroyed(FALSE), nestingDepth(0) {
    if (InterlockedIncrement(&g_liveCount) == 1) g_propertyAtom = GlobalAddAtomA(kWndPropertyName);
}

// An object destroyed while still pending can no longer bind the next window.
CQX_Wnd::~CQX_Wnd() {
    if (g_pending == this) g_pending = nullptr;
    if (InterlockedDecrement(&g_liveCount) == 0) {
        GlobalDeleteAtom(g_propertyAtom);
        g_propertyAtom = 0;
    }
    std::memcpy(tag, "DES", sizeof tag);
}

void CQX_Wnd::DeletingDestructor(UINT flags) {
    if (flags & 1) delete this;  // by hand: the flag word asks for the object's memory to go too
    else this->~CQX_Wnd();
}

LRESULT CQX_Wnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (previousProc != nullptr) return CallWindowProcA(previousProc, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

BOOL CQX_Wnd::OnReflectedMessage(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

LRESULT CQX_Wnd::OnAttach() { return 0; }

LRESULT CQX_Wnd::OnFinalMessage() {
    if (autoDelete) DeletingDestructor(1);
    return 0;
}

HRESULT CQX_Wnd::RegisterWndClass(CQX_Wnd*, LPCSTR className, UINT classStyle, HINSTANCE instance, HICON icon,
                                  HCURSOR cursor, int colourIndex, int classExtra, int windowExtra) {
    WNDCLASSA info{classStyle, QX_WndProc, classExtra, windowExtra, instance, icon, cursor,
                   reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(colourIndex + 1)), nullptr, className};
    return RegisterClassA(&info) != 0 ? S_OK : E_FAIL;
}

// A window that fails its creation has had its final message, which may have freed the
// object, so the object is read only when the window exists.
HRESULT CQX_Wnd::CreateWnd(CQX_Wnd* object, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                           int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance) {
    object->destroyed = FALSE;
    object->nestingDepth = 0;
    HWND made = CreateWindowExA(exStyle, className, windowName, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y,
                                width, height, parent, menu, instance, object);
    return made != nullptr && object->window == made ? S_OK : E_FAIL;
}

// A handle that is no window cannot be subclassed: E_FAIL, and nothing changes.
HRESULT CQX_Wnd::SubclassWnd(CQX_Wnd* object, HWND window) {
    if (!IsWindow(window)) return E_FAIL;
    object->window = window;
    object->destroyed = FALSE;
    object->nestingDepth = 0;
    SetPropA(window, MAKEINTATOM(g_propertyAtom), object);
    object->previousProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(QX_WndProc)));
    object->OnAttach();
    return S_OK;
}

HRESULT CQX_Wnd::UnsubclassWnd(CQX_Wnd* object) {
    if (object->window == nullptr || object->previousProc == nullptr) return E_FAIL;
    HWND window = object->window;
    WNDPROC previous = object->previousProc;
    object->OnFinalMessage();
    RemovePropA(window, MAKEINTATOM(g_propertyAtom));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    object->window = nullptr;
    object->previousProc = nullptr;
    return S_OK;
}

LONG CQX_Wnd::LiveCount() { return g_liveCount; }
ATOM CQX_Wnd::PropertyAtom() { return g_propertyAtom; }
void CQX_Wnd::SetPendingObject(CQX_Wnd* object) { g_pending = object; }
CQX_Wnd* CQX_Wnd::PendingObject() { return g_pending; }

CQX_Wnd* CQX_Wnd::FromWindow(HWND window) {
    if (g_propertyAtom == 0) return nullptr;
    return static_cast<CQX_Wnd*>(GetPropA(window, MAKEINTATOM(g_propertyAtom)));
}

// Binding, reflection to the child's object, the object's WindowProc, and the final message
// once WM_NCDESTROY has passed and no call for the window is in progress.
LRESULT CALLBACK QX_WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CQX_Wnd* object = CQX_Wnd::FromWindow(window);
    if (object == nullptr) object = BindUnbound(window, message, lParam);
    if (object == nullptr) return DefWindowProcA(window, message, wParam, lParam);

    HWND child = ReflectionTarget(window, message, wParam, lParam);
    if (CQX_Wnd* childObject = child != nullptr && IsWindow(child) ? CQX_Wnd::FromWindow(child) : nullptr) {
        LRESULT result = 0;
        if (childObject->OnReflectedMessage(message, wParam, lParam, &result)) return result;
    }

    ++object->nestingDepth;
    LRESULT result = object->WindowProc(message, wParam, lParam);
    --object->nestingDepth;
    if (message == WM_NCDESTROY) object->destroyed = TRUE;
    if (object->destroyed && object->nestingDepth == 0) {
        RemovePropA(window, MAKEINTATOM(CQX_Wnd::PropertyAtom()));
        object->OnFinalMessage();
    }
    return result;
}
