/*
 * Answers what an embedded OLE object reports or asks about the control that hosts it, by two
 * routes. The painter's route looks a numeric code up in a table of handlers, while the site route
 * is a COM object whose methods the OLE object calls itself. Both reach the same helpers, which
 * repaint the window, refresh the contents flag, set the size or read the control's definition.
 * The definition is the shared state and is not owned here, so it must outlive the site.
 */
#include "surface/objects/ole_control_site.h"

#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/types/undo_suspension.h"
#include "platform/qxvm/display_units.h"
#include "surface/objects/ole_control_objects.h"
#include "surface/surface_window.h"

namespace {

// Finds the container object through its window. The result is null without a definition, a
// window, an OLE container behind that window or a painter, so code that gets a control from here
// may use Painter() without testing it.
CQXWS_OleContainerObject* ControlOf(const ControlDefinition* definition) {
    if (definition == nullptr || definition->Window == nullptr) return nullptr;
    auto* control = dynamic_cast<CQXWS_OleContainerObject*>(CQX_Wnd::FromWindow(definition->Window));
    return control != nullptr && control->Painter() != nullptr ? control : nullptr;
}

void RepaintWindow(const ControlDefinition* definition) {
    if (definition == nullptr || definition->Window == nullptr) return;
    InvalidateRect(definition->Window, kWholeClientArea, kEraseBackground);
    // Paints at once instead of waiting until the message queue has nothing else to deliver.
    UpdateWindow(definition->Window);
}

// An object that became empty keeps no data: its BinaryKey is emptied so no save writes any.
void RefreshContentsOf(CQXWS_OleContainerObject* control) {
    // The state starts zeroed, so a query that writes nothing counts as an empty object.
    DWORD state[2] = {};
    QXVM_OleQueryState(control->OleObject(), state);
    if (state[0] != 0) {
        control->BindingFlags |= QXWS_BIND_HAS_OLE_CONTENTS;
    } else {
        control->BindingFlags &= ~QXWS_BIND_HAS_OLE_CONTENTS;
        control->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryKey), QX_MakeString("").Get());
    }
    // Set on both paths, even when the flag already had the right value.
    control->Painter()->Modified = 1;
}

// Right and bottom are edges, not sizes: X 10 with Width 100 gives right 110.
RECT RectOf(const ControlDefinition* definition) {
    return {definition->X, definition->Y, definition->X + definition->Width, definition->Y + definition->Height};
}

// Width and Height set in units from a size in pixels, recording no undo unit; the properties
// move the window.
void SizeInUnits(CQXWS_OleContainerObject* control, const RECT& rect) {
    // Stays in force until the function returns, so it covers both property writes.
    CQXWS_UndoSuspension suspension(control->Painter()->serviceContainer.Get());
    // Only the differences count and the position is ignored: a rectangle of 10, 20, 110, 70 asks
    // for 100 by 50 pixels.
    control->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::Width), QXVM_PixelsToUnits(rect.right - rect.left, QXVM_PIXELS_TO_UNITS_X));
    control->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::Height), QXVM_PixelsToUnits(rect.bottom - rect.top, QXVM_PIXELS_TO_UNITS_Y));
    control->Painter()->Modified = 1;
}

LONG AlignmentOf(const ControlDefinition* definition) {
    const auto* record = static_cast<const OleDefinitionExtension1*>(definition->Extension1);
    return record != nullptr ? record->Alignment : 0;
}

// Writes the value at the address in data, or nothing when data is 0. The handler picks the type,
// so the reporter's field must be exactly as wide as what that code answers: a DWORD, a handle, a
// pointer or a whole RECT.
template <typename Value>
void Answer(LPARAM data, Value value) {
    if (data != 0) *reinterpret_cast<Value*>(data) = value;
}

// The window takes the size, and so do Width and Height (without an undo unit), so that the
// next save writes the size the control shows.
void Resize(CQXWS_OleContainerObject* control, LPARAM data) {
    const auto* rect = reinterpret_cast<const RECT*>(data);
    if (rect == nullptr) return;
    CQXWS_ControlPainter* painter = control->Painter();
    SendMessageA(control->Definition->Window, WM_SETREDRAW, TRUE, 0);
    // Invalidates while the control still has its old size; the second call below covers the new
    // one.
    QXWS_InvalidateObject(painter, control,
                          {.erase = true, .handlesOnly = true, .hideSelection = true, .updateNow = true});
    SizeInUnits(control, *rect);
    QXWS_InvalidateObject(painter, control, {.handlesOnly = true});
}

// One code and its handler. The handler is a plain function pointer, so a lambda used in a row
// cannot capture anything.
struct NotifyRow {
    UINT code;
    void (*handle)(CQXWS_OleContainerObject* control, LPARAM data);
};
// A code may appear only once, because the lookup does not stop at the first match. Rows that only
// repaint or refresh ignore data; 62 hands out a pointer to the definition's font, not a copy.
constexpr NotifyRow kNotifyRows[] = {
    {0, [](CQXWS_OleContainerObject* c, LPARAM) { RepaintWindow(c->Definition); }},
    {7, [](CQXWS_OleContainerObject* c, LPARAM) { RepaintWindow(c->Definition); }},
    {6, [](CQXWS_OleContainerObject* c, LPARAM) { RefreshContentsOf(c); }},
    {8, [](CQXWS_OleContainerObject* c, LPARAM) { RefreshContentsOf(c); }},
    {23, [](CQXWS_OleContainerObject* c, LPARAM) { RefreshContentsOf(c); }},
    {24, [](CQXWS_OleContainerObject* c, LPARAM) { RefreshContentsOf(c); }},
    {30, [](CQXWS_OleContainerObject*, LPARAM data) { Answer(data, DWORD(1)); }},
    {31, &Resize},
    {50, [](CQXWS_OleContainerObject* c, LPARAM data) { Answer(data, c->Definition->Window); }},
    {53, [](CQXWS_OleContainerObject* c, LPARAM data) { Answer(data, RectOf(c->Definition)); }},
    {60, [](CQXWS_OleContainerObject* c, LPARAM data) { Answer(data, DWORD(c->Definition->TextColor)); }},
    {61, [](CQXWS_OleContainerObject* c, LPARAM data) { Answer(data, DWORD(c->Definition->BackColor)); }},
    {62, [](CQXWS_OleContainerObject* c, LPARAM data) { Answer(data, &c->Definition->Font.Get()); }},
    {63, [](CQXWS_OleContainerObject* c, LPARAM data) { Answer(data, AlignmentOf(c->Definition)); }},
};

}  // namespace

// A definition that leads to no live control leaves data untouched, even for code 30, whose answer
// does not depend on the control.
LRESULT QXWS_SubOLENotify(ControlDefinition* definition, UINT code, LPARAM data) {
    CQXWS_OleContainerObject* control = ControlOf(definition);
    if (control == nullptr) return 0;
    for (const NotifyRow& row : kNotifyRows)
        if (row.code == code) row.handle(control, data);
    return 0;
}

// Clears the caller's last value. The implemented methods call it first for that effect alone and
// drop its E_NOTIMPL, so last is 0 on their error paths too.
HRESULT CQXWS_OleControlSite::NotImplemented(DWORD* last) {
    if (last != nullptr) *last = 0;
    return E_NOTIMPL;
}

HRESULT CQXWS_OleControlSite::Repaint(DWORD* last) {
    NotImplemented(last);
    RepaintWindow(definition_);
    return S_OK;
}

// Succeeds even when no control is found. ContentsChanged and ContentsSaved end up here as well.
HRESULT CQXWS_OleControlSite::RefreshContents(LPARAM, DWORD* last) {
    NotImplemented(last);
    if (CQXWS_OleContainerObject* control = ControlOf(definition_)) RefreshContentsOf(control);
    return S_OK;
}

// The control is tested before the rectangle, so with both missing the result is E_FAIL. Unlike
// notification 31, it sets the size without invalidating the control itself.
HRESULT CQXWS_OleControlSite::RequestResize(const RECT* rect, DWORD* last) {
    NotImplemented(last);
    CQXWS_OleContainerObject* control = ControlOf(definition_);
    if (control == nullptr) return E_FAIL;
    if (rect == nullptr) return E_POINTER;
    SizeInUnits(control, *rect);
    return S_OK;
}

// Reads definition_ without a test, as the getters below do, because QXWS_CreateOleControlSite
// refuses a null one. The handle may still be null along with S_OK.
HRESULT CQXWS_OleControlSite::GetWindow(HWND* window, DWORD* last) {
    NotImplemented(last);
    if (window == nullptr) return E_POINTER;
    *window = definition_->Window;
    return S_OK;
}

HRESULT CQXWS_OleControlSite::GetRect(RECT* rect, DWORD* last) {
    NotImplemented(last);
    if (rect == nullptr) return E_POINTER;
    *rect = RectOf(definition_);
    return S_OK;
}

// Stores 1 but still returns E_NOTIMPL, and accepts a null value.
HRESULT CQXWS_OleControlSite::AnswerOne(DWORD* value, DWORD* last) {
    NotImplemented(last);
    if (value != nullptr) *value = 1;
    return E_NOTIMPL;
}

HRESULT CQXWS_OleControlSite::GetTextColor(COLORREF* colour, DWORD* last) {
    NotImplemented(last);
    if (colour == nullptr) return E_POINTER;
    *colour = definition_->TextColor;
    return S_OK;
}

HRESULT CQXWS_OleControlSite::GetBackColor(COLORREF* colour, DWORD* last) {
    NotImplemented(last);
    if (colour == nullptr) return E_POINTER;
    *colour = definition_->BackColor;
    return S_OK;
}

// The caller receives a pointer into the definition: it must not free it or keep it longer than
// the definition lives.
HRESULT CQXWS_OleControlSite::GetFont(const LOGFONTA** font, DWORD* last) {
    NotImplemented(last);
    if (font == nullptr) return E_POINTER;
    *font = &definition_->Font.Get();
    return S_OK;
}

// Gives 0 when the definition has no extension record.
HRESULT CQXWS_OleControlSite::GetAlignment(LONG* alignment, DWORD* last) {
    NotImplemented(last);
    if (alignment == nullptr) return E_POINTER;
    *alignment = AlignmentOf(definition_);
    return S_OK;
}

// The site owns nothing, so destroying it without freeing it leaves nothing to do.
void CQXWS_OleControlSite::DeletingDestructor(UINT flags) {
    if ((flags & 1) != 0) delete this;  // by hand: the flag word asks for the memory to go too
}

HRESULT QXWS_CreateOleControlSite(ControlDefinition* definition, QXVM_OleObject* object) {
    if (definition == nullptr || object == nullptr) return E_INVALIDARG;
    // The object takes its own reference to the site; this one goes when the call returns.
    auto site = CQX_IfacePtr<CQXWS_OleControlSite>::Adopt(new CQXWS_OleControlSite(definition));
    if (site == nullptr) return E_OUTOFMEMORY;
    // The object's own result is passed on unchanged, so a refusal reaches the caller.
    return QXVM_OleOp3929(object, static_cast<IQXWS_OleControlSite*>(site.Get()));
}
