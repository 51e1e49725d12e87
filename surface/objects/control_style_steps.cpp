/*
 * Holds shared steps for bringing a control's flags and properties into its window. Tables turn
 * object flags into style bits and back, and new styles are applied either to a live button in
 * place or by making a new record and window that take over from the old ones. Further steps give
 * a new control its first font, size and colours and keep the painter's style-bar state in line
 * with alignment and border.
 */
#include "surface/objects/control_style_steps.h"

#include "framework/painter/command_ids.h"
#include "platform/qxvm/control_windows.h"
#include "surface/new_control_defaults.h"
#include "surface/objects/object_subclass.h"

#include <cstring>
#include <utility>

namespace {

WindowContextRecord* WindowContextOf(const CQXWS_Object* object) {
    const CQXWS_ControlPainter* painter = object->Painter();
    return painter != nullptr && painter->Context != nullptr ? painter->Context->WindowContext : nullptr;
}

// Pairs 0, 1, 2 and 4 are kept in this order, two colours each: the first and the second.
size_t PairIndex(QXWS_ColorKind kind) {
    // Container is placed at 6 instead of at its number times two, so its background is entry 6
    // and its text entry 7. Kind number 2 gives 4, and its colours are entries 4 and 5.
    return kind == QXWS_ColorKind::Container ? 6 : size_t(kind) * 2;
}

// The new record of a re-created window: the common fields of the current one, the new styles,
// an own copy of the window class name and the current Text (which moves to it).
ControlDefinition* NewRecordFrom(QXVM_HEAP heap, ControlDefinition& current, DWORD style, DWORD exStyle) {
    auto* made = static_cast<ControlDefinition*>(QXVM_HeapAlloc(heap, sizeof(ControlDefinition), 0));
    if (made == nullptr) return nullptr;
    // Zeroing leaves Window and both extensions null. The re-creation step can then tell by Window
    // whether a window was made, and the extensions have to be moved over separately.
    std::memset(made, 0, sizeof *made);
    made->TypeCode = current.TypeCode;
    made->X = current.X;
    made->Y = current.Y;
    made->Width = current.Width;
    made->Height = current.Height;
    made->TabOrder = current.TabOrder;
    made->DragAuto = current.DragAuto;
    made->TextColor = current.TextColor;
    made->BackColor = current.BackColor;
    made->BorderStyle = current.BorderStyle;
    made->Accelerator = current.Accelerator;
    made->Font = current.Font;
    made->Style = style;
    made->ExStyle = exStyle;
    if (current.RuntimeText != nullptr) {
        made->RuntimeText = QXVM_HeapStrDup(heap, current.RuntimeText, 0);
        if (made->RuntimeText == nullptr) {
            QXVM_HeapFree(heap, made);
            return nullptr;
        }
    }
    // Moved last, after everything that can fail, so a failed allocation leaves the current record
    // with its Text. Clearing the source keeps the text from having two owners.
    made->Text = std::exchange(current.Text, nullptr);
    return made;
}

}  // namespace

bool QXWS_ApplyFlagRow(CQXWS_VisualObject* object, std::span<const QXWS_FlagProperty> table, IQXWS_Property* property,
                       const QXWS_PropertyName& name, HRESULT* result) {
    // True says only that the name was found. The outcome of the change is in *result, which stays
    // untouched when no row matches.
    for (const QXWS_FlagProperty& row : table) {
        if (!name.Is(row.name)) continue;
        const bool on = object->GetPropertyBool(property) != FALSE;
        *result = object->ChangeStyleProperty([&](ControlDefinition&) {
            DWORD& word = object->*row.word;
            word = on ? word | row.bit : word & ~row.bit;
        });
        return true;
    }
    return false;
}

void QXWS_ReadStyleFlags(CQXWS_Object* object, DWORD style, std::span<const QXWS_StyleFlag> table) {
    // The whole mask has to be present: for a mask of 0x3, a style with only 0x1 set does not
    // count. Bits are added and none cleared, so old flags must be reset before another style is
    // read.
    for (const QXWS_StyleFlag& row : table)
        if ((style & row.styleMask) == row.styleMask) object->*row.word |= row.bit;
}

DWORD QXWS_StylesOf(const CQXWS_Object* object, std::span<const QXWS_FlagStyle> table) {
    DWORD style = 0;
    for (const QXWS_FlagStyle& row : table)
        if ((object->*row.word & row.flag) != 0) style |= row.style;
    return style;
}

DWORD QXWS_BaseControlStyle(const CQXWS_Object* object) {
    DWORD style = QXWS_CONTROL_BASE_STYLE;
    // With ShowInvisibles on, a control whose visible flag is off still gets WS_VISIBLE and can be
    // seen on the surface; the flag itself is not changed.
    const CQXWS_ControlPainter* painter = object->Painter();
    if ((object->AttributeFlags & QXWS_ATTR_VISIBLE) != 0 || (painter != nullptr && painter->ShowInvisibles != 0))
        style |= WS_VISIBLE;
    if ((object->AttributeFlags & QXWS_ATTR_ENABLED) == 0) style |= WS_DISABLED;
    return style;
}

void QXWS_RestyleButton(CQXWS_Object* object, DWORD style, DWORD exStyle) {
    ControlDefinition& definition = *object->Definition;
    definition.Style = style;
    definition.ExStyle = exStyle;
    if (definition.Window == nullptr) return;
    SetWindowLongA(definition.Window, GWL_STYLE, LONG(style));
    SetWindowLongA(definition.Window, GWL_EXSTYLE, LONG(exStyle));
    // Writing GWL_STYLE alone does not reliably make a button take on another button type; this
    // message does, and TRUE redraws it.
    SendMessageA(definition.Window, BM_SETSTYLE, style, TRUE);
}

void QXWS_RefreshBorderAndColors(CQXWS_Object* object, const ControlDefinition* before) {
    ControlDefinition& definition = *object->Definition;
    const bool borderChanged = before->BorderStyle != definition.BorderStyle;
    if (borderChanged && definition.Window != nullptr) QXVM_ApplyBorder(definition.Window, definition.BorderStyle);
    if (borderChanged || before->TextColor != definition.TextColor || before->BackColor != definition.BackColor)
        QXVM_UpdateControlColors(WindowContextOf(object), &definition);
}

HRESULT QXWS_RecreateControlWindow(CQXWS_Object* object, const ControlDefinition* before, DWORD style, DWORD exStyle,
                                   const std::function<void(ControlDefinition& from, ControlDefinition& to)>& moveExtensions,
                                   const std::function<void(HWND made, HWND old)>& placeWindow) {
    ControlDefinition* old = object->Definition;
    ControlDefinition* made = NewRecordFrom(object->Heap(), *old, style, exStyle);
    // A failure here has cost nothing: the object still has its old record, text and window.
    if (made == nullptr) return E_OUTOFMEMORY;
    // The extensions move before the window is made, because creation works from the new record,
    // and before the old record is released with whatever it still holds.
    moveExtensions(*old, *made);
    HWND oldWindow = old->Window;
    CQXWS_ControlPainter* painter = object->Painter();
    if (before->Window != nullptr && oldWindow != nullptr) {
        QXVM_CreateControlWindow(WindowContextOf(object), made, GetParent(oldWindow));
        if (made->Window != nullptr) placeWindow(made->Window, oldWindow);
    }
    if (oldWindow != nullptr) {
        DestroyWindow(oldWindow);
        if (painter != nullptr && painter->SurfaceWindow != nullptr) UpdateWindow(painter->SurfaceWindow);
    }
    // The old record goes only after its window is destroyed. A caller must not use a reference to
    // the former definition after this function succeeds, but read Definition again.
    QXVM_FreeControlWindow(WindowContextOf(object), old);
    QXVM_HeapFree(object->Heap(), old);
    object->Definition = made;
    QXWS_NoteControlPlace(object);
    if (made->Window != nullptr) QXWS_ObjectSubClass(painter, object);
    return S_OK;
}

void QXWS_BringNewWindowToTop(HWND made, DWORD style) {
    SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    // SWP_NOREDRAW held back the painting of the move, so the whole window is invalidated here
    // with its frame and background.
    RedrawWindow(made, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    if (style & WS_VISIBLE) ShowWindow(made, SW_SHOW);
}

DWORD QXWS_KeptBackColor(const CQXWS_ControlPainter* painter, QXWS_ColorKind kind) {
    return painter->StyleBarColors[PairIndex(kind)];
}

DWORD QXWS_KeptTextColor(const CQXWS_ControlPainter* painter, QXWS_ColorKind kind) {
    return painter->StyleBarColors[PairIndex(kind) + 1];
}

void QXWS_PushNewControlLook(CQXWS_VisualObject* object, const QXWS_NewControlLook& look) {
    CQXWS_ControlPainter* painter = object->Painter();
    if (painter == nullptr || object->Definition == nullptr) return;
    QXWS_ObjectInitFonts(painter, object, object->Definition, TRUE);
    if (look.withBorder) QXWS_ObjectInitBorder(painter, object);
    LONG width = 0, height = 0;
    object->DefaultSizeFromDialogUnits(look.width, look.height, &width, &height);
    object->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height), SHORT(height));
    object->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), SHORT(width));
    if (look.colours != nullptr) {
        object->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::TextColor), LONG(QXWS_KeptTextColor(painter, *look.colours)));
        object->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::BackColor), LONG(QXWS_KeptBackColor(painter, *look.colours)));
    }
    if (look.leftTextFromAlignment)
        object->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::LeftText), painter->CurrentAlign == QXWS_CMD_ALIGN_TEXT_RIGHT);
}

void QXWS_TakeAlignment(CQXWS_Object* object, SHORT alignment) {
    // Both bits are cleared first so that at most one is set afterwards. Neither bit means left,
    // which is also where a value other than centre or right ends.
    object->AttributeFlags &= ~(QXWS_ATTR_ALIGN_RIGHT | QXWS_ATTR_ALIGN_CENTER);
    UINT button = QXWS_CMD_ALIGN_TEXT_LEFT;
    if (alignment == QXWS_ALIGNMENT_CENTER) {
        object->AttributeFlags |= QXWS_ATTR_ALIGN_CENTER;
        button = QXWS_CMD_ALIGN_TEXT_CENTER;
    } else if (alignment == QXWS_ALIGNMENT_RIGHT) {
        object->AttributeFlags |= QXWS_ATTR_ALIGN_RIGHT;
        button = QXWS_CMD_ALIGN_TEXT_RIGHT;
    }
    if (CQXWS_ControlPainter* painter = object->Painter()) painter->CurrentAlign = button;
}

LONG QXWS_CurrentPropertyValue(CQXWS_Object* object, QXWS_PropertyAtom name) {
    void* found = nullptr;
    if (!object->PropertyCollection() ||
        FAILED(object->PropertyCollection()->FindMember(QXWS_Atom(name), IID_IQXWS_Property, &found)))
        return 0;
    auto property = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(found));
    return object->GetPropertyLong(property.Get());
}

HRESULT QXWS_ApplyBorderProperty(CQXWS_ControlObject* object, IQXWS_Property* property,
                                 const std::function<void(BOOL border)>& change) {
    const BOOL border = object->GetPropertyBool(property);
    // The kind comes from the BorderStyle property and not from the record, because turning the
    // border off stores 0 there. With the property at 5, off stores 0 and on stores 5 again.
    const DWORD kind = border ? DWORD(QXWS_CurrentPropertyValue(object, QXWS_PropertyAtom::BorderStyle)) : 0;
    HRESULT result = object->ChangeStyleProperty([&](ControlDefinition& definition) {
        object->AttributeFlags = border ? object->AttributeFlags | QXWS_ATTR_BORDER : object->AttributeFlags & ~QXWS_ATTR_BORDER;
        definition.BorderStyle = kind;
        change(border);
    });
    if (CQXWS_ControlPainter* painter = object->Painter()) painter->StyleBarRefresh |= QXWS_STYLE_BAR_BORDER;
    return result;
}
