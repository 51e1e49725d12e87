/*
 * Implements the design-time behaviour of three controls: the picture, the picture hyperlink and
 * the picture button. SetProperty writes most values into the record behind the definition's
 * Extension1, but parks new picture names in the painter. ApplyStyle then takes those names,
 * reloads the picture and fits the control to it while OriginalSize is on, and SyncSizeProperties
 * copies the resulting pixel size back into Width and Height. The record's texts must lie on the
 * object's own heap, because the setters and destructors free them there.
 */
#include "surface/objects/picture_objects.h"

#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/painter/command_ids.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/type_codes.h"
#include "surface/new_control_defaults.h"
#include "surface/objects/control_style_steps.h"
#include "surface/surface_window.h"

#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>

namespace {

constexpr LONG kButtonMargin = 6;  // a picture button is this much wider and higher than its picture

// The size includes the terminating zero. The text must not be null; the result is null when the
// heap has no room.
char* CopyOnHeap(QXVM_HEAP heap, const char* text) {
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(QXVM_HeapAlloc(heap, size, 0));
    if (copy != nullptr) std::memcpy(copy, text, size);
    return copy;
}

// Clears the pointer after freeing, so a second call on the same field does nothing.
void FreeText(QXVM_HEAP heap, char** text) {
    if (*text != nullptr) QXVM_HeapFree(heap, *text);
    *text = nullptr;
}

// Null without a definition, and the callers take null as no picture to measure.
QXVM_Picture* LoadedPicture(const CQXWS_Object* object) {
    return object->Definition != nullptr ? qxvm::PictureOf(*object->Definition) : nullptr;
}

// The record's texts the run-time filled in are the instance's: the object keeps its own copies.
void TakeOwnTexts(CQXWS_Object* object, std::initializer_list<char**> texts) {
    // A text already on the object's heap is skipped, so a repeated call neither copies it again
    // nor loses the first copy. The foreign original is not freed here, and a failed copy leaves
    // the field null.
    for (char** text : texts)
        if (*text != nullptr && qxvm::HeapOf(*text) != object->Heap()) *text = CopyOnHeap(object->Heap(), *text);
}

// Each text must already be on the object's heap, which TakeOwnTexts sees to after a definition is
// read.
void FreeTexts(CQXWS_Object* object, std::initializer_list<char**> texts) {
    for (char** text : texts) FreeText(object->Heap(), text);
}

// Takes a pending name from the painter into the record's field, the old copy freed.
void TakePending(CQXWS_Object* object, char** pending, char** field) {
    // Nothing pending means no change, so the current name stays.
    if (*pending == nullptr) return;
    // The pointer itself moves, without a copy: the pending text must therefore come from the
    // object's heap, and the pending slot ends up null so that it cannot be taken twice.
    FreeText(object->Heap(), field);
    *field = std::exchange(*pending, nullptr);
}

// Whether the pending name names another picture than the current one (letter case aside).
bool NamesAnotherPicture(const char* pending, const char* current) {
    // A missing current name compares as an empty one. Pending "A.BMP" over "a.bmp" is no change,
    // and neither is an empty name over null.
    return pending != nullptr && lstrcmpiA(pending, current != nullptr ? current : "") != 0;
}

// While OriginalSize is on, the control takes its picture's size plus the margin: the area is
// repainted, the window moved and sized and the picture loaded for the new size.
void FitToPicture(CQXWS_VisualObject* object, DWORD originalSize, LONG margin) {
    // Needs the picture already loaded, since its size decides everything here. A picture of 32 by
    // 32 gives a control of 32 by 32 with margin 0, and 38 by 38 with the button's margin of 6.
    const QXVM_Picture* picture = LoadedPicture(object);
    ControlDefinition* definition = object->Definition;
    if (picture == nullptr || originalSize == 0) return;
    const LONG width = picture->Width + margin, height = picture->Height + margin;
    // A control that already fits is left alone, without a move, reload or repaint, so callers
    // that need a repaint do it themselves.
    if (definition->Width == width && definition->Height == height) return;
    CQXWS_ControlPainter* painter = object->Painter();
    // Must come before the new size is stored, so that the area the control is about to leave is
    // invalidated too.
    if (painter != nullptr) QXWS_InvalidateObject(painter, object,
                                                  {.erase = true, .handlesOnly = true, .hideSelection = true, .updateNow = true});
    // The definition takes the size even without a window. The Width and Height properties are not
    // touched here; SyncSize brings them into line.
    definition->Width = width;
    definition->Height = height;
    if (definition->Window != nullptr) MoveWindow(definition->Window, definition->X, definition->Y, width, height, TRUE);
    QXVM_LoadControlPicture(object->WindowContext(), definition);
    if (painter != nullptr) QXWS_InvalidateObject(painter, object, {.handlesOnly = true});
}

// Invalidates without erasing the background and paints at once. The definition must not be null.
void RepaintPicture(const ControlDefinition* definition) {
    if (definition->Window == nullptr) return;
    InvalidateRect(definition->Window, kWholeClientArea, kKeepBackground);
    UpdateWindow(definition->Window);
}

// Copies the definition's pixel size into the Width and Height properties in units. With
// OriginalSize off or no picture loaded, the properties keep the values they were given.
void SyncSize(CQXWS_Object* object, DWORD originalSize) {
    if (originalSize == 0 || LoadedPicture(object) == nullptr) return;
    // Holds notifications back for both writes, which only report a size the control already has.
    CQXWS_NotifyGuardScope guard;
    object->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width),
                               SHORT(QXVM_PixelsToUnits(object->Definition->Width, QXVM_PIXELS_TO_UNITS_X)));
    object->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height),
                               SHORT(QXVM_PixelsToUnits(object->Definition->Height, QXVM_PIXELS_TO_UNITS_Y)));
}

// A Width or Height given while OriginalSize is on keeps it on only when the control still has
// its picture's size (plus the margin); the OriginalSize property follows without notifying.
template <typename Record>
void CheckOriginalSize(CQXWS_Object* object, Record* record, IQXWS_Property* property, NameAtom name, LONG margin) {
    // Any other property name leaves at once, so SetProperty can call this for every name.
    const bool width = QXWS_IsProperty(name, QXWS_PropertyAtom::Width);
    if (!width && !QXWS_IsProperty(name, QXWS_PropertyAtom::Height)) return;
    const QXVM_Picture* picture = LoadedPicture(object);
    if (record == nullptr || picture == nullptr || record->OriginalSize == 0) return;
    // Despite its name the function converts either way; the second argument makes it turn units
    // into pixels here.
    const LONG pixels = QXVM_PixelsToUnits(object->GetPropertyShort(property),
                                           width ? QXVM_UNITS_TO_PIXELS_X : QXVM_UNITS_TO_PIXELS_Y);
    // Only one dimension arrives at a time, so the other is taken from the definition. For a
    // button with a 32 by 32 picture at 38 by 38, a Width worth 38 pixels keeps OriginalSize on,
    // while one worth 40 turns it off.
    const LONG newWidth = width ? pixels : object->Definition->Width;
    const LONG newHeight = width ? object->Definition->Height : pixels;
    if (newWidth == picture->Width + margin && newHeight == picture->Height + margin) return;
    // The record is cleared before the property, so both say off once the size no longer matches
    // the picture.
    record->OriginalSize = 0;
    CQXWS_NotifyGuardScope guard;
    object->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::OriginalSize), FALSE);
}

// The properties both records hold under the same names; true when the name was one of them.
// sync runs after OriginalSize and PictureName.
template <typename Record>
bool SetPictureProperty(CQXWS_VisualObject* object, Record* record, IQXWS_Property* property, NameAtom name,
                        const std::function<void()>& sync) {
    // Wraps a write to the record in ChangeStyleProperty. Without a record the style change still
    // runs but writes nothing; the result is true so that a branch can return it directly.
    auto change = [&](auto write) {
        object->ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) write(*record);
        });
        return true;
    };
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::OriginalSize)) {
        // Any value other than FALSE is stored as 1, so that later comparisons of old and new
        // records see only 0 or 1.
        const DWORD on = object->GetPropertyBool(property) != FALSE ? 1 : 0;
        change([&](Record& changed) { changed.OriginalSize = on; });
        // Has to follow the change, because it copies the size the definition holds at that
        // moment.
        sync();
        return true;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::PictureName)) {
        // The name waits in the painter while the record keeps the old one, which lets ApplyStyle
        // compare the two and skip a needless reload.
        if (CQXWS_ControlPainter* painter = object->Painter()) object->GetPropertyText(property, &painter->PendingPictureName);
        // The empty write leaves the record as it is; the call is there only to run a style change
        // for the parked name.
        change([](Record&) {});
        sync();
        return true;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Map3DColors)) {
        const DWORD on = object->GetPropertyBool(property) != FALSE ? 1 : 0;
        return change([&](Record& changed) { changed.Map3DColors = on; });
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::MaskColor)) {
        const DWORD colour = DWORD(object->GetPropertyLong(property));
        return change([&](Record& changed) { changed.MaskColor = colour; });
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::HintletText)) {
        return change([&](Record& changed) {
            object->GetPropertyText(property, &changed.HintletText);
            // An empty text is kept as null, so the record has a single form for no hintlet.
            if (changed.HintletText != nullptr && *changed.HintletText == '\0') FreeText(object->Heap(), &changed.HintletText);
        });
    }
    return false;
}

}  // namespace

CQXWS_PictureObject::CQXWS_PictureObject(IQXWS_ServiceContainer* container)
    : CQXWS_PictureObject(container, QXVM_CLASS_PICTURE) {}

// Takes the type code as a parameter so that the hyperlink class can share everything else.
CQXWS_PictureObject::CQXWS_PictureObject(IQXWS_ServiceContainer* container, WORD typeCode)
    : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = typeCode;
}

// Finds the texts through the definition, which must therefore still exist at this point. A
// derived class has already freed its own texts by then, since its destructor runs first.
CQXWS_PictureObject::~CQXWS_PictureObject() {
    if (PictureDefinitionExtension* record = PictureRecord()) FreeTexts(this, {&record->PictureName, &record->HintletText});
}

// Extension1 carries no type, so the cast holds only for definitions whose record has the picture
// layout. The result is null without a definition or a record.
PictureDefinitionExtension* CQXWS_PictureObject::PictureRecord() const {
    return Definition != nullptr ? static_cast<PictureDefinitionExtension*>(Definition->Extension1) : nullptr;
}

HRESULT CQXWS_PictureObject::ReadDefinition(ControlDefinition* definition) {
    // Assigned rather than added, and before the base reads: earlier flags are dropped, while
    // those the base adds are kept.
    AttributeFlags = QXWS_ATTR_POINTER | QXWS_ATTR_ENABLED_SUPPORTED;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    // The texts are taken over whatever the base returned, as long as there is a record.
    if (PictureDefinitionExtension* record = PictureRecord()) TakeOwnTexts(this, {&record->PictureName, &record->HintletText});
    return result;
}

HRESULT CQXWS_PictureObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    if (CQXWS_ControlPainter* painter = Painter()) QXWS_ObjectInitBorder(painter, this);
    // The starting size is twice the system's caption button size: a metric of 18 gives 36 pixels,
    // which are then converted to units.
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height),
                       SHORT(QXVM_PixelsToUnits(2 * GetSystemMetrics(SM_CYSIZE), QXVM_PIXELS_TO_UNITS_Y)));
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width),
                       SHORT(QXVM_PixelsToUnits(2 * GetSystemMetrics(SM_CXSIZE), QXVM_PIXELS_TO_UNITS_X)));
    // Follows Height and Width because CheckOriginalSize can switch OriginalSize off when a size
    // arrives while it is on.
    SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::OriginalSize), TRUE);
    SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::FocusRectangle), FALSE);
    return result;
}

// A missing record counts as OriginalSize off, so the size properties stay as they are.
HRESULT CQXWS_PictureObject::SyncSizeProperties() {
    const PictureDefinitionExtension* record = PictureRecord();
    SyncSize(this, record != nullptr ? record->OriginalSize : 0);
    return S_OK;
}

HRESULT CQXWS_PictureObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    PictureDefinitionExtension* record = PictureRecord();
    // Only looks at the value and does not consume the name: Width and Height still go on to the
    // base class below. The margin is 0 because a picture takes exactly its picture's size.
    CheckOriginalSize(this, record, property, name, 0);
    if (SetPictureProperty(this, record, property, name, [this] { SyncSizeProperties(); })) return S_OK;
    struct Flag {
        QXWS_PropertyAtom name;
        DWORD PictureDefinitionExtension::*field;
    };
    // Another yes/no field of the record needs just a row here. If it also affects how the picture
    // is loaded, ApplyStyle has to compare it as well, as it does for Invert but not for
    // FocusRectangle.
    static constexpr Flag kFlags[] = {
        {QXWS_PropertyAtom::Invert, &PictureDefinitionExtension::Invert},
        {QXWS_PropertyAtom::FocusRectangle, &PictureDefinitionExtension::FocusRectangle},
    };
    for (const Flag& row : kFlags) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const DWORD on = GetPropertyBool(property) != FALSE ? 1 : 0;
        ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) record->*row.field = on;
        });
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Border)) {
        QXWS_ApplyBorderProperty(this, property, [](BOOL) {});
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::BorderStyle)) {
        // While Border is off the border kind stays 0.
        if ((AttributeFlags & QXWS_ATTR_BORDER) == 0) return S_OK;
        MarkStyleBar(QXWS_STYLE_BAR_BORDER);
    }
    return CQXWS_ControlObject::SetProperty(property, name);
}

// Border and colours are applied on every call, but the picture is reloaded only for a different
// name or a changed Invert, OriginalSize or Map3DColors. The before argument supplies the old
// values for that comparison.
HRESULT CQXWS_PictureObject::ApplyStyle(ControlDefinition* before) {
    PictureDefinitionExtension* record = PictureRecord();
    if (Definition == nullptr || before == nullptr || record == nullptr) return S_OK;
    Definition->Style = QXVM_BorderStyle(Definition->Style, Definition->BorderStyle);
    Definition->ExStyle = QXVM_BorderExStyle(Definition->ExStyle, Definition->BorderStyle);
    if (HWND live = Definition->Window) {
        QXVM_ApplyBorder(live, Definition->BorderStyle);
        // Windows keeps a window's frame measurements cached, so a new border shows only after
        // SWP_FRAMECHANGED. The other flags leave size, position, order and activation alone.
        SetWindowPos(live, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    QXVM_UpdateControlColors(WindowContext(), Definition);

    CQXWS_ControlPainter* painter = Painter();
    char** pending = painter != nullptr ? &painter->PendingPictureName : nullptr;
    // Compared before the name is taken, while the record still holds the current one.
    const bool newName = pending != nullptr && NamesAnotherPicture(*pending, record->PictureName);
    // A pending name of the current picture is dropped here, never left for another control.
    if (pending != nullptr && !newName) FreeHeapText(pending);
    const auto* old = static_cast<const PictureDefinitionExtension*>(before->Extension1);
    // Without an old record there is nothing to compare, so the options count as changed.
    const bool optionsChanged = old == nullptr || old->Invert != record->Invert ||
                                old->OriginalSize != record->OriginalSize || old->Map3DColors != record->Map3DColors;
    if (!newName && !optionsChanged) return S_OK;
    // The new name must be in the record before the load, which is given only the definition.
    // Fitting comes after it, because it needs the loaded picture's size.
    if (newName) TakePending(this, pending, &record->PictureName);
    QXVM_LoadControlPicture(WindowContext(), Definition);
    FitToPicture(this, record->OriginalSize, 0);
    // Needed even after fitting, since FitToPicture returns early when the size already matches.
    RepaintPicture(Definition);
    return S_OK;
}

CQXWS_PictureHyperLinkObject::CQXWS_PictureHyperLinkObject(IQXWS_ServiceContainer* container)
    : CQXWS_PictureObject(container, QXVM_CLASS_PICTUREHYPERLINK) {}

// Frees only the URL; the base destructor runs next and frees the picture name and the hintlet.
CQXWS_PictureHyperLinkObject::~CQXWS_PictureHyperLinkObject() {
    if (PictureDefinitionExtension* record = PictureRecord()) FreeTexts(this, {&record->URL});
}

HRESULT CQXWS_PictureHyperLinkObject::ReadDefinition(ControlDefinition* definition) {
    HRESULT result = CQXWS_PictureObject::ReadDefinition(definition);
    // The base has taken over the other two texts, so only the URL is left to copy.
    if (PictureDefinitionExtension* record = PictureRecord()) TakeOwnTexts(this, {&record->URL});
    return result;
}

HRESULT CQXWS_PictureHyperLinkObject::PushInitialValues() {
    HRESULT result = CQXWS_PictureObject::PushInitialValues();
    // Set after the base values, so the hyperlink pointer is the one that stays.
    SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::Pointer), QX_MakeString("HyperLink!").Get());
    return result;
}

CQXWS_PictureButtonObject::CQXWS_PictureButtonObject(IQXWS_ServiceContainer* container)
    : CQXWS_CommandButtonObject(container) {
    // Replaces the type code after the command button's constructor has run.
    TypeCode = QXVM_CLASS_PICTUREBUTTON;
}

CQXWS_PictureButtonObject::~CQXWS_PictureButtonObject() {
    if (PictureButtonDefinitionExtension* record = ButtonRecord())
        FreeTexts(this, {&record->PictureName, &record->DisabledName, &record->HintletText});
}

// Reads Extension1 with the button's layout, which is a different record from the picture's, so
// the two accessors must not be swapped.
PictureButtonDefinitionExtension* CQXWS_PictureButtonObject::ButtonRecord() const {
    return Definition != nullptr ? static_cast<PictureButtonDefinitionExtension*>(Definition->Extension1) : nullptr;
}

HRESULT CQXWS_PictureButtonObject::ReadDefinition(ControlDefinition* definition) {
    HRESULT result = CQXWS_CommandButtonObject::ReadDefinition(definition);
    PictureButtonDefinitionExtension* record = ButtonRecord();
    if (record == nullptr) return result;
    TakeOwnTexts(this, {&record->PictureName, &record->DisabledName, &record->HintletText});
    // Mirrors the record's alignment in the attribute flags. Any value other than center or right
    // adds neither flag.
    if (record->HTextAlign == QXWS_ALIGNMENT_CENTER) AttributeFlags |= QXWS_ATTR_ALIGN_CENTER;
    else if (record->HTextAlign == QXWS_ALIGNMENT_RIGHT) AttributeFlags |= QXWS_ATTR_ALIGN_RIGHT;
    return result;
}

HRESULT CQXWS_PictureButtonObject::PushInitialValues() {
    HRESULT result = CQXWS_CommandButtonObject::PushInitialValues();
    LONG width = 0, height = 0;
    // The default is given as 50 by 28 dialog units, which the call turns into a width and height.
    DefaultSizeFromDialogUnits(50, 28, &width, &height);
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), SHORT(width));
    SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height), SHORT(height));
    const UINT align = Painter() != nullptr ? Painter()->CurrentAlign : 0;
    // A new button follows the painter's current text alignment; anything but left or right
    // becomes center.
    const SHORT textAlign = align == QXWS_CMD_ALIGN_TEXT_LEFT    ? 0
                            : align == QXWS_CMD_ALIGN_TEXT_RIGHT ? QXWS_ALIGNMENT_RIGHT
                                                                 : QXWS_ALIGNMENT_CENTER;
    SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::HTextAlign), textAlign);
    // Comes after the size for the same reason as in the picture object.
    SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::OriginalSize), TRUE);
    return result;
}

HRESULT CQXWS_PictureButtonObject::SyncSizeProperties() {
    const PictureButtonDefinitionExtension* record = ButtonRecord();
    SyncSize(this, record != nullptr ? record->OriginalSize : 0);
    return S_OK;
}

HRESULT CQXWS_PictureButtonObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    PictureButtonDefinitionExtension* record = ButtonRecord();
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::Enabled)) {
        // The base setter runs inside the style change, because ApplyStyle derives WS_DISABLED
        // from the enabled attribute.
        ChangeStyleProperty([&](ControlDefinition&) { CQXWS_CommandButtonObject::SetProperty(property, name); });
        return S_OK;
    }
    // Measured with the button margin, the same one ApplyStyle passes to FitToPicture; with
    // different margins a fitted button would seem resized and lose OriginalSize.
    CheckOriginalSize(this, record, property, name, kButtonMargin);
    if (SetPictureProperty(this, record, property, name, [this] { SyncSizeProperties(); })) return S_OK;
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::DisabledName)) {
        // Parked in the painter like the picture name, and moved into the record by ApplyStyle.
        if (CQXWS_ControlPainter* painter = Painter()) GetPropertyText(property, &painter->PendingDisabledName);
        ChangeStyleProperty([](ControlDefinition&) {});
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::HTextAlign)) {
        const SHORT align = SHORT(GetPropertyEnum(property));
        ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) record->HTextAlign = align;
            // The alignment lives in two places, the record and the object's own alignment state,
            // so both change within one style change. The second is updated even without a record.
            QXWS_TakeAlignment(this, align);
        });
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::VTextAlign)) {
        const LONG align = SHORT(GetPropertyEnum(property));
        ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) record->VTextAlign = align;
        });
        return S_OK;
    }
    return CQXWS_CommandButtonObject::SetProperty(property, name);
}

// Ignores the earlier definition, so unlike the picture object it reloads and repaints on every
// call.
HRESULT CQXWS_PictureButtonObject::ApplyStyle(ControlDefinition*) {
    PictureButtonDefinitionExtension* record = ButtonRecord();
    if (Definition == nullptr || record == nullptr) return S_OK;
    if (CQXWS_ControlPainter* painter = Painter()) {
        // Pending names are taken without comparing them to the current ones, and must be in the
        // record before the picture is loaded.
        TakePending(this, &painter->PendingPictureName, &record->PictureName);
        TakePending(this, &painter->PendingDisabledName, &record->DisabledName);
    }
    // Cancel goes to the record as Default does, or the run-time would never see it.
    record->Default = (AttributeFlags & QXWS_ATTR_DEFAULT_BUTTON) != 0 ? 1 : 0;
    record->Cancel = (AttributeFlags & QXWS_ATTR_CANCEL_BUTTON) != 0 ? 1 : 0;
    const bool enabled = (AttributeFlags & QXWS_ATTR_ENABLED) != 0;
    // Changes only the disabled bit: a style of 0x50000000 becomes 0x58000000 when the button is
    // not enabled, and goes back when it is.
    Definition->Style = enabled ? Definition->Style & ~DWORD(WS_DISABLED) : Definition->Style | WS_DISABLED;
    QXVM_LoadControlPicture(WindowContext(), Definition);
    // Runs after the load, whose picture size it needs, and before the repaint, so the button is
    // painted at its final size.
    FitToPicture(this, record->OriginalSize, kButtonMargin);
    RepaintPicture(Definition);
    return S_OK;
}
