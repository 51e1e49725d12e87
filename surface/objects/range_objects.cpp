/*
 * Implements the design-time side of progress bars, scroll bars and track bars on one common base.
 * Property setters write numbers into the control's definition record, and options that the window
 * must know also into the definition's style, each inside a ChangeStyleProperty call. ApplyStyle
 * then brings the live window into line: progress and track bars get a newly created window, while
 * a scroll bar is only resized when its standard size is switched on. The type code decides the
 * orientation, and with it which side is the length.
 */
#include "surface/objects/range_objects.h"

#include "framework/controls/control_traits.h"
#include "framework/module/com_helpers.h"
#include "platform/win32/range_controls.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/object_subclass.h"
#include "surface/surface_window.h"

#include <algorithm>
#include <iterator>

namespace {

using Progress = ProgressBarDefinitionExtension;
using Scroll = ScrollBarDefinitionExtension;
using Track = TrackBarDefinitionExtension;

// A type code missing from this list counts as vertical, so a new horizontal kind must be added
// here.
constexpr WORD kHorizontalCodes[] = {QXVM_CLASS_HPROGRESSBAR, QXVM_CLASS_HSCROLLBAR, QXVM_CLASS_HTRACKBAR};

// The tick bits of a track bar by TickMarks: below (none), above, both sides, none at all.
constexpr DWORD kTickStyles[] = {0, TBS_TOP, TBS_BOTH, TBS_NOTICKS};
// The bits are cleared as a group before a new choice is set; otherwise going from no ticks to
// ticks on both sides would leave TBS_NOTICKS on.
constexpr DWORD kTickBits = TBS_TOP | TBS_BOTH | TBS_NOTICKS;

// A vertical scroll bar calls its StdHeight StdWidth, a name with no atom of its own.
bool IsStandardSizeName(NameAtom name) {
    // The second name is compared as text with letter case ignored, and the null test guards the
    // conversion to text.
    return QXWS_IsProperty(name, QXWS_PropertyAtom::StdHeight) ||
           (name != nullptr && lstrcmpiA(QX_TextOf(name).c_str(), "StdWidth") == 0);
}

// The cast is unchecked: the caller must name the record type that belongs to the object's own
// control class.
template <typename Record>
Record* RecordOf(const CQXWS_Object* object) {
    return object->Definition != nullptr ? static_cast<Record*>(object->Definition->Extension1) : nullptr;
}

}  // namespace

CQXWS_RangeObject::CQXWS_RangeObject(IQXWS_ServiceContainer* container, WORD typeCode)
    : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = typeCode;
}

bool CQXWS_RangeObject::IsHorizontal() const {
    return std::find(std::begin(kHorizontalCodes), std::end(kHorizontalCodes), TypeCode) != std::end(kHorizontalCodes);
}

HRESULT CQXWS_RangeObject::ReadDefinition(ControlDefinition* definition) {
    // The flags are replaced before the base class reads the definition, so whatever the base call
    // adds is kept.
    AttributeFlags = QXWS_ATTR_POINTER;
    return CQXWS_ControlObject::ReadDefinition(definition);
}

// Looks for the name in the table and stores the property's short value in the matching record
// field. A listed name answers true even when there is no record, so the caller does not pass it
// on to the base class.
template <typename Record>
bool CQXWS_RangeObject::SetIntegerField(std::span<const IntegerField<Record>> table, IQXWS_Property* property,
                                        NameAtom name) {
    Record* record = RecordOf<Record>(this);
    for (const IntegerField<Record>& row : table) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const LONG value = GetPropertyShort(property);
        ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) record->*row.field = value;
        });
        return true;
    }
    return false;
}

// Sizes are counted in scroll bar metrics. With metrics of 17 pixels, {8, 1} makes a horizontal
// control 136 pixels wide and 17 high, and a vertical one 17 wide and 136 high; the pixels are
// then converted to the units of the Width and Height properties.
void CQXWS_RangeObject::PushNewSize(NewSize size) {
    const bool horizontal = IsHorizontal();
    const LONG width = horizontal ? size.lengthTimes * GetSystemMetrics(SM_CXHSCROLL)
                                  : size.thicknessTimes * GetSystemMetrics(SM_CXVSCROLL);
    const LONG height = horizontal ? size.thicknessTimes * GetSystemMetrics(SM_CYHSCROLL)
                                   : size.lengthTimes * GetSystemMetrics(SM_CYVSCROLL);
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), SHORT(QXVM_PixelsToUnits(width, QXVM_PIXELS_TO_UNITS_X)));
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height), SHORT(QXVM_PixelsToUnits(height, QXVM_PIXELS_TO_UNITS_Y)));
}

// Replaces the live window by one created from the present definition. The old window must last
// until the new one is made, because its parent is asked for on the way. Without a live window
// there is nothing to do, and the changed definition simply waits for the window's creation.
HRESULT CQXWS_RangeObject::RebuildWindow(ControlDefinition* before) {
    HWND old = Definition != nullptr ? Definition->Window : nullptr;
    if (old == nullptr) return S_OK;
    CQXWS_ControlPainter* painter = Painter();
    // Made hidden and shown once on top, when the control shows (or the painter shows them all).
    const DWORD shown = QXWS_BaseControlStyle(this) & WS_VISIBLE;
    Definition->Style &= ~DWORD(WS_VISIBLE);
    // Cleared before the creation, so that a failure leaves no handle in the definition to the
    // window destroyed below.
    Definition->Window = nullptr;
    if (QXVM_CreateControlWindow(WindowContext(), Definition, GetParent(old)) != nullptr) {
        HWND made = Definition->Window;
        // The new handle has no subclass yet; the one on the old window ends with that window.
        QXWS_ObjectSubClass(painter, this);
        // This step only sets the stacking order. Drawing is held back here and asked for by the
        // next call, frame included.
        SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
        RedrawWindow(made, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        if (shown != 0) ShowWindow(made, SW_SHOW);
    }
    // The stored style follows the Visible attribute and not what was shown above, so a control
    // displayed only because the painter shows them all does not become visible in its definition.
    if ((AttributeFlags & QXWS_ATTR_VISIBLE) != 0) Definition->Style |= WS_VISIBLE;
    // The old window is still the copy's; the run-time's window creation already let go of its
    // brush and font, so the copy has nothing more to release.
    DestroyWindow(old);
    // The handle is dead after DestroyWindow, so the copy must not keep it for its own clean-up.
    if (before != nullptr) before->Window = nullptr;
    if (painter != nullptr && painter->SurfaceWindow != nullptr) UpdateWindow(painter->SurfaceWindow);
    return S_OK;
}

CQXWS_ProgressBarObject::CQXWS_ProgressBarObject(IQXWS_ServiceContainer* container)
    : CQXWS_RangeObject(container, QXVM_CLASS_HPROGRESSBAR) {}

Progress* CQXWS_ProgressBarObject::Record() const { return RecordOf<Progress>(this); }

HRESULT CQXWS_ProgressBarObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    static constexpr IntegerField<Progress> kFields[] = {
        {QXWS_PropertyAtom::MinPosition, &Progress::MinPosition},
        {QXWS_PropertyAtom::MaxPosition, &Progress::MaxPosition},
        {QXWS_PropertyAtom::Position, &Progress::Position},
        {QXWS_PropertyAtom::SetStep, &Progress::SetStep},
    };
    // The plain numeric fields are tried first; what remains needs more than one record field
    // written, or belongs to the base class.
    if (SetIntegerField<Progress>(kFields, property, name)) return S_OK;
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::SmoothScroll)) {
        const bool smooth = GetPropertyBool(property) != FALSE;
        Progress* record = Record();
        // Style bit and record field change together. The bit is cleared first and set again only
        // for a true value, so repeated calls give the same result.
        ChangeStyleProperty([&](ControlDefinition& definition) {
            definition.Style &= ~DWORD(PBS_SMOOTH);
            if (record != nullptr) record->SmoothScroll = smooth ? 1 : 0;
            if (smooth) definition.Style |= PBS_SMOOTH;
        });
        return S_OK;
    }
    return CQXWS_RangeObject::SetProperty(property, name);
}

// The window is made anew on every call, without comparing against the earlier definition.
HRESULT CQXWS_ProgressBarObject::ApplyStyle(ControlDefinition* before) { return RebuildWindow(before); }

HRESULT CQXWS_ProgressBarObject::PushInitialValues() {
    HRESULT result = CQXWS_RangeObject::PushInitialValues();
    PushNewSize({8, 1});
    const Progress* record = Record();
    // The minimum is pushed as the record has it, while the other three get fixed starting values.
    // With a minimum of 0, position 50 shows a half-filled bar and a step of 10 crosses the range
    // in ten steps.
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::MinPosition), SHORT(record != nullptr ? record->MinPosition : 0));
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::MaxPosition), 100);
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Position), 50);
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::SetStep), 10);
    return result;
}

CQXWS_ScrollBarObject::CQXWS_ScrollBarObject(IQXWS_ServiceContainer* container)
    : CQXWS_RangeObject(container, QXVM_CLASS_HSCROLLBAR) {}

Scroll* CQXWS_ScrollBarObject::Record() const { return RecordOf<Scroll>(this); }

HRESULT CQXWS_ScrollBarObject::ReadDefinition(ControlDefinition* definition) {
    HRESULT result = CQXWS_RangeObject::ReadDefinition(definition);
    // Any value but 0 in the record counts as standard size here.
    if (const Scroll* record = Record(); record != nullptr && record->StdHeight != 0)
        BindingFlags |= QXWS_BIND_STANDARD_SIZE;
    return result;
}

HRESULT CQXWS_ScrollBarObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    // Both spellings write the same StdHeight field, so for a vertical bar that field stands for
    // the width.
    if (IsStandardSizeName(name)) {
        const DWORD standard = GetPropertyBool(property) != FALSE ? 1 : 0;
        Scroll* record = Record();
        ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) record->StdHeight = standard;
        });
        return S_OK;
    }
    static constexpr IntegerField<Scroll> kFields[] = {
        {QXWS_PropertyAtom::MinPosition, &Scroll::MinPosition},
        {QXWS_PropertyAtom::MaxPosition, &Scroll::MaxPosition},
        {QXWS_PropertyAtom::Position, &Scroll::Position},
    };
    if (SetIntegerField<Scroll>(kFields, property, name)) return S_OK;
    return CQXWS_RangeObject::SetProperty(property, name);
}

HRESULT CQXWS_ScrollBarObject::ApplyStyle(ControlDefinition* before) {
    const Scroll* record = Record();
    const auto* old = before != nullptr ? static_cast<const Scroll*>(before->Extension1) : nullptr;
    // Only the change from off to on goes further. From 0 to 1 the bar is resized; from 1 to 0 it
    // keeps its present size, and a change of minimum, maximum or position leaves the window
    // alone. Without an earlier definition there is nothing to compare, so nothing happens either.
    if (record == nullptr || old == nullptr || record->StdHeight == old->StdHeight || record->StdHeight == 0) return S_OK;
    CQXWS_ControlPainter* painter = Painter();
    // Invalidated once with the old bounds and again after the move with the new ones, so that
    // handles are erased where they were and drawn where they now belong. The size must therefore
    // change between the two calls.
    if (painter != nullptr) QXWS_InvalidateObject(painter, this,
                                                  {.erase = true, .handlesOnly = true, .hideSelection = true, .updateNow = true});
    // Only the thickness is fixed; the length of the bar stays as it was.
    if (IsHorizontal()) Definition->Height = GetSystemMetrics(SM_CYHSCROLL);
    else Definition->Width = GetSystemMetrics(SM_CXVSCROLL);
    if (Definition->Window != nullptr)
        SetWindowPos(Definition->Window, nullptr, Definition->X, Definition->Y, Definition->Width, Definition->Height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    if (painter != nullptr) QXWS_InvalidateObject(painter, this,
                                                  {.erase = true, .handlesOnly = true, .updateNow = true});
    return S_OK;
}

HRESULT CQXWS_ScrollBarObject::PushInitialValues() {
    HRESULT result = CQXWS_RangeObject::PushInitialValues();
    PushNewSize({4, 1});
    return result;
}

CQXWS_TrackBarObject::CQXWS_TrackBarObject(IQXWS_ServiceContainer* container)
    : CQXWS_RangeObject(container, QXVM_CLASS_HTRACKBAR) {}

Track* CQXWS_TrackBarObject::Record() const { return RecordOf<Track>(this); }

HRESULT CQXWS_TrackBarObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    static constexpr IntegerField<Track> kFields[] = {
        {QXWS_PropertyAtom::MinPosition, &Track::MinPosition},     {QXWS_PropertyAtom::MaxPosition, &Track::MaxPosition},
        {QXWS_PropertyAtom::Position, &Track::Position},           {QXWS_PropertyAtom::TickFrequency, &Track::TickFrequency},
        {QXWS_PropertyAtom::PageSize, &Track::PageSize},           {QXWS_PropertyAtom::LineSize, &Track::LineSize},
        {QXWS_PropertyAtom::SliderSize, &Track::SliderSize},
    };
    if (SetIntegerField<Track>(kFields, property, name)) return S_OK;
    Track* record = Record();
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Slider)) {
        const bool slider = GetPropertyBool(property) != FALSE;
        // The style bit has the opposite sense of the property: TBS_NOTHUMB hides the slider, so
        // it is set first and removed when the slider is wanted.
        ChangeStyleProperty([&](ControlDefinition& definition) {
            definition.Style |= TBS_NOTHUMB;
            if (record != nullptr) record->Slider = slider ? 1 : 0;
            if (slider) definition.Style &= ~DWORD(TBS_NOTHUMB);
        });
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::TickMarks)) {
        const LONG marks = GetPropertyShort(property);
        ChangeStyleProperty([&](ControlDefinition& definition) {
            definition.Style &= ~kTickBits;
            if (record != nullptr) record->TickMarks = marks;
            // Value 2 picks TBS_BOTH. A value outside the table, such as 7 or -1, is still stored
            // in the record but adds no bit, which looks the same as 0; the range test also keeps
            // the array access in bounds.
            if (marks >= 0 && marks < LONG(std::size(kTickStyles))) definition.Style |= kTickStyles[marks];
        });
        return S_OK;
    }
    return CQXWS_RangeObject::SetProperty(property, name);
}

HRESULT CQXWS_TrackBarObject::ApplyStyle(ControlDefinition* before) { return RebuildWindow(before); }

HRESULT CQXWS_TrackBarObject::PushInitialValues() {
    HRESULT result = CQXWS_RangeObject::PushInitialValues();
    // Eight metrics long like the progress bar, but two thick.
    PushNewSize({8, 2});
    // With a minimum of 0, a maximum of 100 and a frequency of 10 put a tick at every tenth
    // position. The other fields keep what the definition gave them.
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::MaxPosition), 100);
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::TickFrequency), 10);
    return result;
}
