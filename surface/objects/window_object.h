// CQXWS_WindowObject: the design-time object of a painted window (type 16500), always the main
// object of a window or form painter. The painted window has no control window of its own: the
// layout surface stands for its client area, and the object keeps the frame (title bar, border,
// boxes, scroll bars, menu, extended styles) as style bits that the surface and the client-size
// computation read. It keeps the property list consistent with the window type (which
// properties a child, popup, response or MDI window may edit, and the defaults a new type
// brings) and keeps the nested MDI client class "mdi_1" of an MDI window with its colour.
//
// Ownership: the object holds one reference on each property entry it keeps (replaced at every
// description, released by the destructor); it borrows the surface window it is bound to.
// It uses none of the control object's window handling, since it owns no window; every
// property it does not handle itself goes to the control object.
#pragma once

#include "platform/qxdev/property_entry.h"
#include "framework/controls/selection_snapshot.h"
#include "framework/controls/undo_unit.h"
#include "platform/qxdev/undo_manager.h"
#include "surface/objects/control_object.h"
#include "surface/objects/control_style_steps.h"  // QXWS_BIND_RIGHT_TO_LEFT

// Window-type bits of a window object's FrameFlags: exactly one is set.
enum QXWS_WindowTypeFlag : DWORD {
    QXWS_WINDOW_RESPONSE = 0x1,
    QXWS_WINDOW_MDI = 0x4,
    QXWS_WINDOW_MDI_HELP = 0x8,
    QXWS_WINDOW_MAIN = 0x100,
    QXWS_WINDOW_CHILD = 0x10000,
    QXWS_WINDOW_POPUP = 0x20000,
    QXWS_WINDOW_TYPE_BITS = 0x3010D,
};

// The WindowType values.
enum QXWS_WindowType : LONG {
    QXWS_WINDOWTYPE_MAIN = 0,
    QXWS_WINDOWTYPE_CHILD = 1,
    QXWS_WINDOWTYPE_POPUP = 2,
    QXWS_WINDOWTYPE_RESPONSE = 3,
    QXWS_WINDOWTYPE_MDI = 4,
    QXWS_WINDOWTYPE_MDI_HELP = 5,
};

// The attribute bit of the Center property (no style bit belongs to it).
constexpr DWORD QXWS_ATTR_CENTER = 0x40000000;

class CQXWS_WindowObject : public CQXWS_ControlObject {
public:
    using Base = CQXWS_ControlObject;

    explicit CQXWS_WindowObject(IQXWS_ServiceContainer* container);
    ~CQXWS_WindowObject() override;

    // Binds to the surface window without making one: the definition's window is the surface's
    // and the painted window stays at the surface's origin.
    HRESULT CreateControlWindow(HWND parent) override;
    HRESULT DestroyControlWindow() override;
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    // Computes the frame style from the window type of the record and the object's attributes
    // into the definition's Style and FrameStyle; changes no window.
    HRESULT ApplyStyle(ControlDefinition* record) override;
    HRESULT ReadDefinition(ControlDefinition* record) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

    // Stores the MDI client colour and marks the painter modified; with updateEntry the
    // MDIClientColor entry shows it too.
    static HRESULT SetMdiClientColor(CQXWS_WindowObject* window, DWORD colour, BOOL updateEntry);

    // The window's first extension record (null without a definition).
    WindowDefinitionExtension* Extension() const;

    CQX_IfacePtr<IQXWS_PropertyEntry> MdiClientColorEntry;
    CQX_IfacePtr<IQXWS_PropertyEntry> MenuNameEntry, BorderEntry, TitleBarEntry, ControlMenuEntry, ResizableEntry,
        TitleEntry, MinBoxEntry, MaxBoxEntry, ContextHelpEntry, PaletteWindowEntry, HScrollBarEntry, VScrollBarEntry,
        UnitsPerLineEntry, UnitsPerColumnEntry, LinesPerPageEntry, ColumnsPerPageEntry;

    LONG UnitsPerLineCopy = 0, LinesPerPageCopy = 0, UnitsPerColumnCopy = 0, ColumnsPerPageCopy = 0;
    DWORD ToolbarVisibleCopy = 1;
    LONG ToolbarAlignmentCopy = 1, ToolbarXCopy = 0, ToolbarYCopy = 0, ToolbarWidthCopy = 0, ToolbarHeightCopy = 0;

private:
    void ReleaseEntries();
    // The rules that keep the entries and the values consistent with the window type, the
    // border and the title bar; with defaults they also write the values the rule implies.
    void ApplyWindowTypeRule(bool defaults);
    void ApplyBorderRule(bool defaults);
    void ApplyTitleBarRule(bool defaults);
    void ApplyTypeDefaults(LONG type);
    void KeepMdiClientClass(bool wasMdi, LONG type);
    // Sizes the surface to the painted window's client area and repaints the layout view.
    void ResizeFrame();
    LONG WindowType() const;
};

// Records one change of the window's MDI client colour with the selection of that moment; Undo
// and Redo bring the selection back and put the colour into the window and its property entry.
// It borrows the window object (the painter's control list keeps it alive while the painter's
// undo history does).
class CQXWS_MdiClientColorUndo final : public CQXWS_UndoUnit {
public:
    CQXWS_MdiClientColorUndo(IQXWS_ServiceContainer* container, CQXWS_WindowObject* window, DWORD oldColour,
                             DWORD newColour);
    HRESULT Init() { return S_OK; }

    HRESULT Undo() override;
    HRESULT Redo() override;
    HRESULT GetDescription(IQXVM_String** description) override;  // "Property Change"

private:
    ~CQXWS_MdiClientColorUndo() override = default;

    CQXWS_WindowObject* window_;
    DWORD oldColour_;
    DWORD newColour_;
    CQXWS_SelectionSnapshot selection_;
};
