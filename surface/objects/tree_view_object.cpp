/*
 * Maps the properties of a tree view to style bits and record fields, and makes the live window
 * anew when its style changes. SetProperty tries the properties shared with other list controls
 * first, then the tables of style bits, numbers, colours and picture lists, then two single
 * fields, and leaves the rest to the base class. ApplyStyle compares the style it builds with that
 * of a copy taken before the change. The picture lists are heap blocks: a rebuild moves them to
 * the new record, and the destructor frees those of the current one.
 */
#include "surface/objects/tree_view_object.h"

#include "framework/language/brace_lists.h"
#include "framework/language/item_lists.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/heap_fields.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/common_controls.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/list_box_objects.h"

#include <utility>

namespace {

using Tree = TreeViewDefinitionExtension;

constexpr QXWS_ColorKind kTreeColours = QXWS_ColorKind::Input;
// The property ids of the two picture lists, as the item list routines know them.
constexpr int kPictureNameId = 42, kStatePictureNameId = 46;

// HideSelection is marked false because its bit means the opposite: TVS_SHOWSELALWAYS keeps the
// selection visible without the focus.
constexpr QXWS_StyleBitProperty kTreeStyles[] = {
    {QXWS_PropertyAtom::EditLabels, TVS_EDITLABELS, true},
    {QXWS_PropertyAtom::HasButtons, TVS_HASBUTTONS, true},
    {QXWS_PropertyAtom::HasLines, TVS_HASLINES, true},
    {QXWS_PropertyAtom::LinesAtRoot, TVS_LINESATROOT, true},
    {QXWS_PropertyAtom::DisableDragDrop, TVS_DISABLEDRAGDROP, true},
    {QXWS_PropertyAtom::HideSelection, TVS_SHOWSELALWAYS, false},
};
// Must name the same bits as kTreeStyles. ApplyStyle keeps only these from the definition, so a
// bit missing here would be dropped from the window.
constexpr DWORD kTreeStyleBits =
    TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS;

// Record fields set from a 16-bit value, sign-extended, and from a 32-bit one.
struct ShortField {
    QXWS_PropertyAtom name;
    LONG Tree::*field;
};
constexpr ShortField kShortFields[] = {
    {QXWS_PropertyAtom::Indent, &Tree::Indent},
    {QXWS_PropertyAtom::PictureWidth, &Tree::PictureWidth},
    {QXWS_PropertyAtom::PictureHeight, &Tree::PictureHeight},
    {QXWS_PropertyAtom::StatePictureWidth, &Tree::StatePictureWidth},
    {QXWS_PropertyAtom::StatePictureHeight, &Tree::StatePictureHeight},
};
struct LongField {
    QXWS_PropertyAtom name;
    DWORD Tree::*field;
};
constexpr LongField kColourFields[] = {
    {QXWS_PropertyAtom::PictureMaskColor, &Tree::PictureMaskColor},
    {QXWS_PropertyAtom::StatePictureMaskColor, &Tree::StatePictureMaskColor},
};
struct ListField {
    QXWS_PropertyAtom name;
    char** Tree::*field;
};
constexpr ListField kPictureLists[] = {
    {QXWS_PropertyAtom::PictureName, &Tree::PictureName},
    {QXWS_PropertyAtom::StatePictureName, &Tree::StatePictureName},
};

// The record's painter-heap blocks, which a rebuilt tree view's new record takes over.
using TreeBlocks = QXVM_HeapFields<&Tree::PictureName, &Tree::StatePictureName>;

}  // namespace

CQXWS_TreeViewObject::CQXWS_TreeViewObject(IQXWS_ServiceContainer* container) : CQXWS_ControlObject(container) {
    FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
    TypeCode = QXVM_CLASS_TREEVIEW;
}

// The body runs before the base destructor, while the definition and its record can still be
// reached through this object.
CQXWS_TreeViewObject::~CQXWS_TreeViewObject() { TreeBlocks::Free(Heap(), TreeRecord()); }

// Null without a definition, and null as well when the definition has no first extension;
// SetProperty checks for this before it writes.
Tree* CQXWS_TreeViewObject::TreeRecord() const {
    return Definition != nullptr ? static_cast<Tree*>(Definition->Extension1) : nullptr;
}

HRESULT CQXWS_TreeViewObject::DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::DescribeProperties(list, severalSelected);
    // The accelerator entry is added after the base has described its own properties; the result
    // returned is the base's alone.
    DescribeAccelerator(list, severalSelected);
    return result;
}

HRESULT CQXWS_TreeViewObject::ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry,
                                            BOOL severalSelected) {
    HRESULT result = CQXWS_ControlObject::ApplyProperty(list, entry, severalSelected);
    QXWS_ApplyAcceleratorProperty(FoundAcceleratorHolder(), this, entry);
    return result;
}

HRESULT CQXWS_TreeViewObject::ReadDefinition(ControlDefinition* definition) {
    // Assigned rather than added, so flags left by an earlier reading are dropped, and done before
    // the base reads the definition.
    AttributeFlags = QXWS_ATTR_POINTER | QXWS_ATTR_FONT | QXWS_ATTR_ENABLED_SUPPORTED;
    HRESULT result = CQXWS_ControlObject::ReadDefinition(definition);
    if (Definition == nullptr) return result;
    for (int id : {kPictureNameId, kStatePictureNameId}) QXWS_UtilCopyItemList(Heap(), Definition, nullptr, TRUE, id);
    return result;
}

HRESULT CQXWS_TreeViewObject::PushInitialValues() {
    HRESULT result = CQXWS_ControlObject::PushInitialValues();
    QXWS_PushNewControlLook(this, {.width = 60, .height = 50, .withBorder = true, .colours = &kTreeColours});
    // Both mask colours, for the pictures and for the state pictures, start with the same value.
    for (const LongField& row : kColourFields) SetLongProperty(QXWS_Atom(row.name), LONG(QXWS_NEW_PICTURE_MASK_COLOR));
    return result;
}

HRESULT CQXWS_TreeViewObject::SetProperty(IQXWS_Property* property, NameAtom name) {
    HRESULT result = S_OK;
    if (QXWS_SetListFrameProperty(this, FoundAcceleratorHolder(), property, name, &result)) return S_OK;
    Tree* record = TreeRecord();
    // Every name below changes the definition by the style protocol.
    auto change = [&](auto write) {
        // Without a record the change still runs but writes nothing, and the property counts as
        // handled.
        ChangeStyleProperty([&](ControlDefinition& definition) {
            if (record != nullptr) write(definition, *record);
        });
    };
    if (QXWS_ApplyStyleBitProperty(this, kTreeStyles, property, name)) return S_OK;
    for (const ShortField& row : kShortFields) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const LONG value = GetPropertyShort(property);
        change([&](ControlDefinition&, Tree& tree) { tree.*row.field = value; });
        return S_OK;
    }
    for (const LongField& row : kColourFields) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const DWORD colour = DWORD(GetPropertyLong(property));
        change([&](ControlDefinition&, Tree& tree) { tree.*row.field = colour; });
        return S_OK;
    }
    for (const ListField& row : kPictureLists) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        char* text = nullptr;
        GetPropertyText(property, &text);
        // A property without text is parsed as an empty string. The parsed list goes into the
        // record, so the text itself is only needed until the change is over.
        change([&](ControlDefinition&, Tree& tree) {
            QXWS_UtilParseStringList(Heap(), text != nullptr ? text : "", &(tree.*row.field));
        });
        FreeHeapText(&text);
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::DeleteItems)) {
        const DWORD on = GetPropertyBool(property) != FALSE ? 1 : 0;
        change([&](ControlDefinition&, Tree& tree) { tree.DeleteItems = on; });
        return S_OK;
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::SortType)) {
        // Cut to 16 bits and widened again with its sign, so the upper half of the value has no
        // effect.
        const LONG sortType = SHORT(GetPropertyEnum(property));
        change([&](ControlDefinition&, Tree& tree) { tree.SortType = sortType; });
        return S_OK;
    }
    return CQXWS_ControlObject::SetProperty(property, name);
}

HRESULT CQXWS_TreeViewObject::ApplyStyle(ControlDefinition* before) {
    if (Definition == nullptr || before == nullptr) return S_OK;
    // The style starts from the common control style and takes only the six tree bits from the
    // definition; other bits of its old style are not carried over.
    DWORD style = QXWS_BaseControlStyle(this) | (Definition->Style & kTreeStyleBits);
    DWORD exStyle = 0;
    style = QXVM_BorderStyle(style, Definition->BorderStyle);
    exStyle = QXVM_BorderExStyle(exStyle, Definition->BorderStyle);
    // Comes before the comparison below, because a colour change alone leaves both styles equal
    // and would otherwise never reach the window.
    QXWS_RefreshBorderAndColors(this, before);
    if (style == before->Style && exStyle == before->ExStyle) return S_OK;
    // Made enabled; a disabled tree that shows is disabled once shown, a hidden one stays enabled.
    const bool disabled = (AttributeFlags & QXWS_ATTR_ENABLED) == 0 && (style & WS_VISIBLE) != 0;
    // The window is made without WS_DISABLED and the callback disables it afterwards. Forget is
    // passed for the old record, whose picture lists the new record has taken over and which must
    // not be freed twice.
    HRESULT result = QXWS_RebuildListWindow(this, before, style & ~DWORD(WS_DISABLED), exStyle, TreeBlocks::Forget,
                                            [disabled](HWND made) {
                                                if (disabled) EnableWindow(made, FALSE);
                                            });
    // The record keeps the whole style, so that an unchanged style is known as such next time.
    if (SUCCEEDED(result)) Definition->Style = style;
    return result;
}
