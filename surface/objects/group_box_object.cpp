/*
 * Keeps a group box's right-to-left layout as one bit of BindingFlags and translates it to and
 * from window styles. ReadDefinition decodes the bit from the style, SetProperty changes it, and
 * ApplyStyle encodes it again and makes a new window only if the resulting styles differ from the
 * definition's.
 */
#include "surface/objects/group_box_object.h"

#include "platform/qxvm/type_codes.h"
#include "surface/objects/control_style_steps.h"

namespace {

constexpr QXWS_FlagProperty kGroupBoxFlags[] = {
    {QXWS_PropertyAtom::RightToLeft, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

constexpr QXWS_StyleFlag kGroupBoxStyleFlags[] = {
    {BS_RIGHT, &CQXWS_Object::BindingFlags, QXWS_BIND_RIGHT_TO_LEFT},
};

constexpr QXWS_ColorKind kGroupBoxColours = QXWS_ColorKind::Plain;

}  // namespace

CQXWS_GroupBoxObject::CQXWS_GroupBoxObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = QXVM_CLASS_GROUPBOX;
}

HRESULT CQXWS_GroupBoxObject::ReadDefinition(ControlDefinition* definition) {
    // Assigned, not ORed, so attribute bits from before are dropped; this has to come ahead of the
    // base read, or it would wipe what that read sets.
    AttributeFlags = QXWS_CONTROL_CLASS_FLAGS;
    BindingFlags &= ~DWORD(QXWS_BIND_RIGHT_TO_LEFT);
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition != nullptr) QXWS_ReadStyleFlags(this, Definition->Style, kGroupBoxStyleFlags);
    return result;
}

HRESULT CQXWS_GroupBoxObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    QXWS_PushNewControlLook(this, {.width = 60, .height = 50, .withBorder = true, .colours = &kGroupBoxColours});
    return result;
}

HRESULT CQXWS_GroupBoxObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    if (QXWS_ApplyFlagProperty<kGroupBoxFlags>(this, property, name, &result)) return S_OK;
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_GroupBoxObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr || before == nullptr) return S_OK;
    const bool rightToLeft = (BindingFlags & QXWS_BIND_RIGHT_TO_LEFT) != 0;
    const DWORD style = QXWS_BaseControlStyle(this) | BS_GROUPBOX | (rightToLeft ? BS_RIGHT : 0);
    const DWORD exStyle = rightToLeft ? WS_EX_RTLREADING : 0;
    // Turning right to left on adds both BS_RIGHT and WS_EX_RTLREADING, so the test succeeds; with
    // equal styles the window stays and only border and colours are refreshed.
    if (style != Definition->Style || exStyle != Definition->ExStyle) {
        const bool shown = (AttributeFlags & QXWS_ATTR_VISIBLE) != 0 || (Painter() != nullptr && Painter()->ShowInvisibles != 0);
        HRESULT result = QXWS_RecreateControlWindow(
            this, before, style, exStyle, [](ControlDefinition&, ControlDefinition&) {},
            [shown](HWND made, HWND) {
                // The zero position and size are ignored because of the NOMOVE and NOSIZE flags;
                // the call is there for SWP_FRAMECHANGED, which makes Windows work out the frame
                // again.
                SetWindowPos(made, nullptr, 0, 0, 0, 0,
                             SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
                RedrawWindow(made, nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
                if (shown) ShowWindow(made, SW_SHOW);
            });
        if (FAILED(result)) return result;
    }
    QXWS_RefreshBorderAndColors(this, before);
    return S_OK;
}
