#include "platform/qxvm/qxvm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// The definitions of the list-type controls carry their records whole (the sanitizer build
// catches a block smaller than its record), with no list yet; the list view's holds its
// options, the others start zeroed.
TEST(ListControlRecords, DefinitionsOfListControlsHoldTheirRecords) {
    struct Kind {
        WORD typeCode;
        size_t recordSize;
    };
    const Kind kinds[] = {
        {QXVM_CLASS_DROPDOWNLISTBOX, sizeof(ComboBoxDefinitionExtension)}, {QXVM_CLASS_DROPDOWNPICTURELISTBOX, sizeof(ComboBoxDefinitionExtension)},
        {QXVM_CLASS_LISTBOX, sizeof(ListBoxDefinitionExtension)},  {QXVM_CLASS_PICTURELISTBOX, sizeof(ListBoxDefinitionExtension)},
        {QXVM_CLASS_LISTVIEW, sizeof(ListViewDefinitionExtension)}, {QXVM_CLASS_TREEVIEW, sizeof(TreeViewDefinitionExtension)},
    };
    ClassTableRecord* table = QXVM_CreateClassTable();
    qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
    for (const Kind& kind : kinds) w.AddControl(("c_" + std::to_string(kind.typeCode)).c_str(), kind.typeCode);
    RuntimeInstance* instance = QXVM_CreateInstance(table, w.Main());
    QXVM_HEAP heap = QXVM_HeapCreate();
    WindowContextRecord windowContext{table, heap, nullptr};
    ControlDefinition* chain = QXVM_CtlOp103(&windowContext, instance, 0);
    const ControlDefinition* control = chain;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.typeCode);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->TypeCode, kind.typeCode);
        ASSERT_NE(control->Extension1, nullptr);
        const auto* bytes = static_cast<const BYTE*>(control->Extension1);
        if (kind.typeCode == QXVM_CLASS_LISTVIEW) {
            const auto* view = static_cast<const ListViewDefinitionExtension*>(control->Extension1);
            EXPECT_EQ(view->Item, nullptr);
            EXPECT_EQ(view->LargePictureName, nullptr);
            EXPECT_EQ(view->StatePictureMaskColor, 12632256u);  // the class's default
            EXPECT_EQ(view->ExtendedStyle, 0u);
        } else {
            EXPECT_EQ(std::count(bytes, bytes + kind.recordSize, 0), std::ptrdiff_t(kind.recordSize));  // zeroed whole
        }
        control = control->NextSibling;
    }
    qxvm::FreeDefinitionChain(chain);
    QXVM_HeapDestroy(heap);
    QXVM_DestroyInstance(table, instance);
    QXVM_DestroyClassTable(table);
}
