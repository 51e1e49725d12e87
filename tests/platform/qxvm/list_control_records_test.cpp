/*
 * Builds one window class with a control of each kind in a table, asks the platform for the
 * window's definition chain, and compares each definition's extension record with the values the
 * table expects. The table drives both halves: its order decides how the controls are added and
 * how the chain is then walked, so the two advance together. Each entry also knows which record
 * type its control uses and flattens that record into plain integers for a single comparison.
 */
#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The definitions of the list-type controls carry their records whole (the sanitizer build
// catches a block smaller than its record) with the class's defaults: no items or pictures, the
// list boxes' one tab stop at 8, the picture masks' colour.
TEST(ListControlRecords, DefinitionsOfListControlsHoldTheirRecords) {
    constexpr DWORD kMask = 12632256;  // the classes' default picture mask colour
    using Fields = std::vector<std::uintptr_t>;
    // Pointers become integers so they can sit beside counts and colours in one vector; a list
    // that is absent compares as 0.
    auto list = [](const void* block) { return std::uintptr_t(block); };
    struct Kind {
        WORD typeCode;
        // Takes an untyped record, so the cast inside must fit this entry's type code.
        std::function<Fields(const void* record)> fields;
        Fields defaults;
    };
    const Kind kinds[] = {
        {QXVM_CLASS_DROPDOWNLISTBOX,
         [&](const void* r) {
             const auto& c = *static_cast<const ComboBoxDefinitionExtension*>(r);
             return Fields{c.Limit, list(c.Item), list(c.ItemPictureIndex), list(c.PictureName), c.PictureMaskColor};
         },
         {0, 0, 0, 0, 0}},
        {QXVM_CLASS_DROPDOWNPICTURELISTBOX,
         [&](const void* r) {
             const auto& c = *static_cast<const ComboBoxDefinitionExtension*>(r);
             return Fields{c.Limit, list(c.Item), list(c.ItemPictureIndex), list(c.PictureName), c.PictureMaskColor};
         },
         {0, 0, 0, 0, kMask}},
        {QXVM_CLASS_LISTBOX,
         [&](const void* r) {
             const auto& l = *static_cast<const ListBoxDefinitionExtension*>(r);
             // The first tab stop element holds the count and the next the position, so 1, 8 means
             // one stop at 8.
             return Fields{std::uintptr_t(l.TabStop[0]), std::uintptr_t(l.TabStop[1]), list(l.Item), list(l.ItemPictureIndex),
                           list(l.PictureName), l.PictureMaskColor};
         },
         {1, 8, 0, 0, 0, 0}},
        {QXVM_CLASS_PICTURELISTBOX,
         [&](const void* r) {
             const auto& l = *static_cast<const ListBoxDefinitionExtension*>(r);
             return Fields{std::uintptr_t(l.TabStop[0]), std::uintptr_t(l.TabStop[1]), list(l.Item), list(l.ItemPictureIndex),
                           list(l.PictureName), l.PictureMaskColor};
         },
         {1, 8, 0, 0, 0, kMask}},
        {QXVM_CLASS_LISTVIEW,
         [&](const void* r) {
             const auto& v = *static_cast<const ListViewDefinitionExtension*>(r);
             return Fields{list(v.Item), list(v.LargePictureName), v.StatePictureMaskColor, v.ExtendedStyle};
         },
         {0, 0, kMask, 0}},
        {QXVM_CLASS_TREEVIEW,
         [&](const void* r) {
             const auto& t = *static_cast<const TreeViewDefinitionExtension*>(r);
             return Fields{list(t.PictureName), list(t.StatePictureName), t.PictureMaskColor, t.StatePictureMaskColor};
         },
         {0, 0, kMask, kMask}},
    };
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    // The type code makes each name distinct, provided no kind is listed twice.
    for (const Kind& kind : kinds) w.AddControl(("c_" + std::to_string(kind.typeCode)).c_str(), kind.typeCode);
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    QXVM_HEAP heap = QXVM_HeapCreate();
    WindowContextRecord windowContext{table, heap, nullptr};
    ControlDefinition* chain = QXVM_CtlOp103(&windowContext, instance, 0);
    // A second pointer does the walking, because the head is still needed to free the chain.
    const ControlDefinition* control = chain;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.typeCode);
        // A chain shorter than the table stops here, before the null pointer is read.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->TypeCode, kind.typeCode);
        ASSERT_NE(control->Extension1, nullptr);
        EXPECT_EQ(kind.fields(control->Extension1), kind.defaults);
        control = control->NextSibling;
    }
    // Teardown runs in reverse order of creation: chain, heap, instance, then class table.
    qxvm::FreeDefinitionChain(chain);
    QXVM_HeapDestroy(heap);
    QXVM_DestroyInstance(table, instance);
    QXVM_DestroyClassTable(table);
}
