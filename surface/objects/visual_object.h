// CQXWS_VisualObject: the base of every design-time object with a control definition (windowed
// controls and drawn shapes). It makes, copies and frees the definition records and releases
// the live control when the object ends.
//
// Ownership: the object owns its Definition record (on the painter's heap) and, while
// AttributeFlags has QXWS_ATTR_OWN_TEXT, the record's Text (a heap copy, or its share of a text
// that objects holding it alike hold once: see CopyOrShare); the record owns its RuntimeText and
// extension records, which the run-time releases through QXVM_FreeControlWindow. A copy made by
// DuplicateDefinition owns only its own extension records: it shares every text with the
// record it was made from, and FreeDefinition frees no text.
//
// It keeps the definition and the live window (or the drawn area) in step with the geometry,
// visibility, enabled state and tag properties, brackets interactive moves and sizes with undo
// units, shows the object's name in the property list and renames it with undo. The Name entry
// of the last description is held (one reference, see HoldNameEntry) until the next description
// or the end.
#pragma once

#include "platform/qxvm/folded_name.h"
#include "surface/objects/object_root.h"
#include "surface/repaint_flags.h"

#include <cstdint>
#include <initializer_list>

class CQXWS_VisualObject : public CQXWS_Object {
public:
    explicit CQXWS_VisualObject(IQXWS_ServiceContainer* container);
    // Frees the owned Text, lets the run-time release what hangs on the record, frees the
    // record and unbinds the live window.
    ~CQXWS_VisualObject() override;

    // A zeroed record on the painter's heap, filled by the run-time for the object's type from
    // the instance; it becomes the object's Definition.
    HRESULT AllocDefinition(RuntimeInstance* instance) override;
    // A byte copy of the Definition with fresh copies of the class's extension records.
    HRESULT DuplicateDefinition(ControlDefinition** copy) override;
    // Frees a copy's extension records and the copy (never a text, never the window).
    HRESULT FreeDefinition(ControlDefinition* copy) override;
    // Takes over what the run-time filled into the object's own record: the font height in
    // pixels, the bring-to-top request, an own copy of the Text, the Pointer, Tag and DragIcon
    // texts (Pointer and DragIcon cleared in the record), and the style bits as flags.
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    // A new control's default size and, when the class owns its text, its text "none" (empty
    // for the drop-down lists).
    HRESULT PushInitialValues() override;
    // S_OK for Tag, Visible, Enabled and the geometry; S_FALSE for a name of no concern here,
    // so that a derived class can try its own names first and fall back here.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    // Between the two, geometry changes reach the definition only; EndMoveSize moves the window
    // once. Each records a move/size unit unless the undo manager is suspended or is itself
    // undoing or redoing.
    HRESULT BeginMoveSize() override;
    HRESULT EndMoveSize() override;
    // X and Y read-only for a painted object whose place its container fixes; the Name entry
    // for one selected nested object (read-only, "ancestor::name", when inherited).
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    // A new name in the Name entry: checked, then renamed with a rename unit; a refused name
    // goes back to the entry, a change of letter case only does nothing.
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    // Renames the class through its type-edit interface, then the object; E_FAIL changes
    // nothing.
    HRESULT Rename(IQXVM_String* name) override;

    // Brings the live window, or the drawn area, to the definition's geometry.
    void UpdateWindowPosition();
    // A size in dialog units of the definition's font as property units.
    void DefaultSizeFromDialogUnits(LONG widthUnits, LONG heightUnits, LONG* width, LONG* height);
    // The run-time's window context of the painter's context (null without one).
    WindowContextRecord* WindowContext() const;

    // A property that changes the window style: keeps a copy of the record, lets the change
    // write the object's record, hands the copy to ApplyStyle and frees it.
    template <typename Change>
    HRESULT ChangeStyleProperty(Change change) {
        ControlDefinition* before = nullptr;
        HRESULT result = DuplicateDefinition(&before);
        if (FAILED(result)) return result;
        change(*Definition);
        result = ApplyStyle(before);
        FreeDefinition(before);
        return result;
    }

protected:
    // A zero-filled record on the painter's heap (null without a heap or memory).
    ControlDefinition* NewRecord() const;
    // How the surface repaints the object: erasing the background, only the selection handles'
    // strips, with the selection's handles hidden meanwhile, and at once.
    using Repaint = QXWS_Repaint;
    void Invalidate(Repaint how);
    bool IsMainObject() const;
    // Tells every part of the painter, through its bus, that the message happened.
    void Broadcast(UINT message) const;

private:
    void SetVisible(BOOL visible);
    void SetEnabled(BOOL enabled);
    void SetGeometry(LONG* field, SHORT value, int conversion);
    // Brings the live window to the record's place and size. True when the handle area round
    // the window is invalid already: it was invalidated round the new place at the size the
    // window keeps, and the move invalidated the window whole with its frame (or it does not
    // show), with nothing drawn between.
    bool PlaceWindow(HWND live);
    void InvalidateUncovered(HWND live, RECT before, RECT after);
    void RecordMoveSize(BOOL begin);
};

// AttributeFlags bits mirroring the window style, as ReadDefinition sets them.
enum QXWS_StyleAttributeFlag : DWORD {
    QXWS_ATTR_TITLE_BAR = 0x80,
    QXWS_ATTR_BORDER = 0x400,
    QXWS_ATTR_CONTROL_MENU = 0x800,
    QXWS_ATTR_RESIZABLE = 0x1000,
    QXWS_ATTR_HSCROLL = 0x2000,
    QXWS_ATTR_VSCROLL = 0x4000,
    QXWS_ATTR_MAX_BOX = 0x8000,
    QXWS_ATTR_MIN_BOX = 0x10000,
};

// AttributeFlags: the object is a form's rowsheet control (it has a FormRecord); the object
// is embedded: it has no window of its own and is drawn in its parent's (drawn shapes).
constexpr DWORD QXWS_ATTR_FORM_ROWSHEET = 0x2000000;
constexpr DWORD QXWS_ATTR_EMBEDDED = 0x8000000;

// BindingFlags: the window is brought to the top when it is created; the object is one of a
// form's rowsheet objects.
constexpr DWORD QXWS_BIND_BRING_TO_TOP = 0x800;
constexpr DWORD QXWS_BIND_FORM_OBJECT = 0x1000;

// FrameFlags of the painted object: any of the kinds whose place is fixed by their container.
constexpr DWORD QXWS_FRAME_PLACED_KINDS =
    QXWS_FRAME_CUSTOM_VISUAL | QXWS_FRAME_STANDARD_VISUAL | QXWS_FRAME_TAB | QXWS_FRAME_EXTERNAL_VISUAL;

// True when the text (its first letter matching already) is the property atom's, as names
// compare, and the atom exists.
bool QXWS_IsPropertyText(const char* text, QXWS_PropertyAtom which);
// A set of folded first letters of property names as bits: one a letter, one for every other
// character. A name whose first letter's bit is not in a table's set is none of its names.
constexpr uint32_t QXWS_FirstLetterBit(char folded) { return folded >= 'a' && folded <= 'z' ? 1u << (folded - 'a') : 1u << 26; }
template <typename Rows>
constexpr uint32_t QXWS_FirstLettersOf(const Rows& rows) {
    uint32_t letters = 0;
    for (const auto& row : rows) letters |= QXWS_FirstLetterBit(QXWS_AtomFoldedFirst(row.name));
    return letters;
}

// A property name read once from its string object, to be tried against many atoms: a first
// letter that differs (most of the atoms a name is tried against) decides without either text
// being measured.
class QXWS_PropertyName {
public:
    explicit QXWS_PropertyName(NameAtom name) {
        if (name == nullptr || FAILED(name->GetText(&text_)) || text_ == nullptr) {
            text_ = nullptr;
            return;
        }
        first_ = qxvm::FoldedChar(text_[0]);
    }
    // False when the name is none of the names whose first letters make the set.
    bool MayBeOneOf(uint32_t letters) const { return text_ != nullptr && (letters & QXWS_FirstLetterBit(first_)) != 0; }
    // True when the name is the property atom's text.
    bool Is(QXWS_PropertyAtom which) const {
        return text_ != nullptr && first_ == QXWS_AtomFoldedFirst(which) && QXWS_IsPropertyText(text_, which);
    }

private:
    const char* text_ = nullptr;
    char first_ = '\0';
};
// True when the name is the property atom's text.
inline bool QXWS_IsProperty(NameAtom name, QXWS_PropertyAtom which) { return QXWS_PropertyName(name).Is(which); }
// True when the type code is one of the listed ones.
bool QXWS_IsTypeOneOf(DWORD type, std::initializer_list<WORD> types);

// The style bits every control window starts from (WS_CHILD | WS_CLIPSIBLINGS).
constexpr DWORD QXWS_CONTROL_BASE_STYLE = WS_CHILD | WS_CLIPSIBLINGS;
static_assert(QXWS_CONTROL_BASE_STYLE == 0x44000000);
