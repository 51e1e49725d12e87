#include "surface/objects/visual_object.h"

#include "framework/module/module_startup.h"
#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"

#include <cstring>
#include <string>

namespace {

// Types whose extension records a copy does not keep: the graph's settings record owns heap
// texts and its second record holds the rowsheet engine's graph handle, neither of which may
// be shared or freed twice.
constexpr WORD kTypesCopiedWithoutExtensions[] = {QXVM_CLASS_GRAPH};

qxvm::ExtensionSizes CopiedExtensionSizes(WORD typeCode) {
    for (WORD type : kTypesCopiedWithoutExtensions)
        if (type == typeCode) return {};
    return qxvm::DefinitionExtensionSizes(typeCode);
}

// A heap copy of an extension record of the size, or null for none.
void* CopyExtension(QXVM_HEAP heap, const void* source, size_t size) {
    if (source == nullptr || size == 0) return nullptr;
    void* copy = QXVM_HeapAlloc(heap, size, 0);
    if (copy != nullptr) std::memcpy(copy, source, size);
    return copy;
}

// Edit controls point with the text cursor; every other control with the arrow.
constexpr WORD kTextPointerTypes[] = {QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_EDITMASK};

UINT DefaultPointerText(WORD typeCode) {
    for (WORD type : kTextPointerTypes)
        if (type == typeCode) return QXWS_IDS_IBEAM_POINTER;
    return QXWS_IDS_ARROW_POINTER;
}

// Style bits read into AttributeFlags: the flag is set when every bit of the mask is set.
struct StyleFlag {
    DWORD styleMask;
    DWORD flag;
};
constexpr StyleFlag kStyleFlags[] = {
    {WS_BORDER | WS_DLGFRAME, QXWS_ATTR_TITLE_BAR}, {WS_BORDER, QXWS_ATTR_BORDER},
    {WS_SYSMENU, QXWS_ATTR_CONTROL_MENU},           {WS_THICKFRAME, QXWS_ATTR_RESIZABLE},
    {WS_HSCROLL, QXWS_ATTR_HSCROLL},                {WS_VSCROLL, QXWS_ATTR_VSCROLL},
    {WS_MAXIMIZEBOX, QXWS_ATTR_MAX_BOX},            {WS_MINIMIZEBOX, QXWS_ATTR_MIN_BOX},
};
constexpr DWORD kResizableBorderStyle = 3;

std::string LoadText(UINT id) {
    char text[QXWS_NAME_FIELD];
    if (LoadStringA(g_qxwsProcess.workspaceInstance, id, text, static_cast<int>(sizeof text)) <= 0) text[0] = '\0';
    return text;
}

bool Empty(const char* text) { return text == nullptr || text[0] == '\0'; }

}  // namespace

bool QXWS_IsProperty(NameAtom name, QXWS_PropertyAtom which) {
    NameAtom atom = QXWS_Atom(which);
    int difference = 1;
    return name != nullptr && atom != nullptr && SUCCEEDED(name->Compare(atom, &difference)) && difference == 0;
}

CQXWS_VisualObject::CQXWS_VisualObject(IQXWS_ServiceContainer* container) : CQXWS_Object(container) {}

CQXWS_VisualObject::~CQXWS_VisualObject() {
    if (Definition != nullptr) {
        if ((AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0) FreeHeapText(&Definition->Text);
        QXVM_FreeControlWindow(nullptr, Definition);
        if (Heap != nullptr) QXVM_HeapFree(Heap, Definition);
        Definition = nullptr;
    }
    if (window != nullptr) CQX_Wnd::UnsubclassWnd(this);
}

ControlDefinition* CQXWS_VisualObject::NewRecord() const {
    if (Heap == nullptr) return nullptr;
    auto* record = static_cast<ControlDefinition*>(QXVM_HeapAlloc(Heap, sizeof(ControlDefinition), 0));
    if (record != nullptr) std::memset(record, 0, sizeof(ControlDefinition));
    return record;
}

HRESULT CQXWS_VisualObject::AllocDefinition(RuntimeInstance* instance) {
    ControlDefinition* record = NewRecord();
    if (record == nullptr) return E_OUTOFMEMORY;
    Definition = record;
    QXVM_InitControlDefinition(ClassTable, instance, TypeCode, record);
    return S_OK;
}

HRESULT CQXWS_VisualObject::DuplicateDefinition(ControlDefinition** copy) {
    if (copy == nullptr) return E_POINTER;
    *copy = nullptr;
    if (Definition == nullptr) return E_UNEXPECTED;
    ControlDefinition* record = NewRecord();
    if (record == nullptr) return E_OUTOFMEMORY;
    std::memcpy(record, Definition, sizeof(ControlDefinition));
    const qxvm::ExtensionSizes sizes = CopiedExtensionSizes(TypeCode);
    record->Extension1 = CopyExtension(Heap, Definition->Extension1, sizes.first);
    record->Extension2 = CopyExtension(Heap, Definition->Extension2, sizes.second);
    *copy = record;
    return S_OK;
}

HRESULT CQXWS_VisualObject::FreeDefinition(ControlDefinition* copy) {
    if (copy == nullptr || Heap == nullptr) return S_OK;
    for (void* extension : {copy->Extension1, copy->Extension2})
        if (extension != nullptr) QXVM_HeapFree(Heap, extension);
    QXVM_HeapFree(Heap, copy);
    return S_OK;
}

HRESULT CQXWS_VisualObject::ReadDefinition(ControlDefinition* definition) {
    HRESULT result = CQXWS_Object::ReadDefinition(definition);
    ControlDefinition* record = Definition;
    if (FAILED(result) || record == nullptr) return result;

    if (record->Font.lfHeight > 0) {
        HDC screen = GetDC(nullptr);
        LONG pixels = QXVM_PointsToPixels(screen, &record->Font.lfHeight);
        ReleaseDC(nullptr, screen);
        record->Font.lfHeight = pixels > 0 ? -pixels : pixels;
    }
    if (record->BringToTop != 0) {
        BindingFlags |= QXWS_BIND_BRING_TO_TOP;
        record->BringToTop = 0;
    }
    if ((AttributeFlags & QXWS_ATTR_OWN_TEXT) != 0 && record->Text != nullptr) record->Text = HeapCopy(record->Text);

    if ((record->Style & WS_VISIBLE) != 0) {
        AttributeFlags |= QXWS_ATTR_VISIBLE;
    } else if (Painter() != nullptr && Painter()->ShowInvisibles != 0 && record->Window != nullptr) {
        ShowWindow(record->Window, SW_SHOW);
    }
    if ((AttributeFlags & QXWS_ATTR_ENABLED_SUPPORTED) != 0 && (record->Style & WS_DISABLED) == 0)
        AttributeFlags |= QXWS_ATTR_ENABLED;

    if ((AttributeFlags & QXWS_ATTR_POINTER) != 0) {
        FreeHeapText(&Pointer);
        Pointer = Empty(record->Pointer) ? HeapCopy(LoadText(DefaultPointerText(TypeCode)).c_str()) : HeapCopy(record->Pointer);
        record->Pointer = nullptr;
    }
    FreeHeapText(&Tag);
    Tag = HeapCopy(Empty(record->Tag) ? "" : record->Tag);

    for (const StyleFlag& style : kStyleFlags)
        if ((record->Style & style.styleMask) == style.styleMask) AttributeFlags |= style.flag;
    if (record->BorderStyle != 0) AttributeFlags |= QXWS_ATTR_BORDER;
    if (record->BorderStyle == kResizableBorderStyle) AttributeFlags |= QXWS_ATTR_RESIZABLE;

    if (TypeCode != QXVM_CLASS_WINDOW) {
        FreeHeapText(&DragIcon);
        DragIcon = HeapCopy(Empty(record->DragIcon) ? LoadText(QXWS_IDS_NO_DRAG_ICON).c_str() : record->DragIcon);
        record->DragIcon = nullptr;
    }
    if (record->DragAuto != 0) FrameFlags |= QXWS_FRAME_DRAG_AUTO;
    BorderKind = record->BorderStyle;
    return S_OK;
}
