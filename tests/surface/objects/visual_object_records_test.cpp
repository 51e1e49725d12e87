#include "tests/support/design_object_fixture.h"

#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/instances.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/qxvm/memory.h"
#include "platform/qxvm/type_codes.h"
#include "surface/objects/visual_object.h"

#include <cstring>

namespace {

using namespace qxtest;

class VisualRecords : public ObjectTest {
protected:
    // A visual object of the type whose Definition the run-time filled from a system instance.
    ObjectRef MakeVisual(WORD type) {
        auto* object = new CQXWS_VisualObject(Container());
        object->TypeCode = type;
        instance_ = QXVM_CreateInstance(Table(), QXVM_MakeTypeId(0, type));
        EXPECT_NE(instance_, nullptr);
        EXPECT_EQ(object->AllocDefinition(instance_), S_OK);
        return ObjectRef(object);
    }
    ~VisualRecords() override {
        if (instance_ != nullptr) QXVM_DestroyInstance(Table(), instance_);
    }
    size_t HeapBlocks() { return qxvm::HeapBlockCount(Painter()->Heap); }

    RuntimeInstance* instance_ = nullptr;
};

struct CopyCase {
    WORD type;
    size_t extension1;
    size_t extension2;
};

TEST_F(VisualRecords, CopyOwnsExtensionsOfItsClassAndSharesTexts) {
    const CopyCase cases[] = {
        {QXVM_CLASS_COMMANDBUTTON, 8, 0},
        {QXVM_CLASS_GROUPBOX, 0, 0},
        {QXVM_CLASS_LISTBOX, sizeof(ListBoxDefinitionExtension), 16},
        {QXVM_CLASS_GRAPH, 0, 0},  // the graph's records are never shared with a copy
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.type);
        ObjectRef object = MakeVisual(c.type);
        ControlDefinition* original = object->Definition;
        ASSERT_NE(original, nullptr);
        original->Text = QXVM_HeapStrDup(Painter()->Heap, "OK", 0);
        object->AttributeFlags |= QXWS_ATTR_OWN_TEXT;
        const size_t blocksBefore = HeapBlocks();

        ControlDefinition* copy = nullptr;
        ASSERT_EQ(object->DuplicateDefinition(&copy), S_OK);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy, original);
        EXPECT_EQ(copy->Text, original->Text);
        EXPECT_EQ(copy->RuntimeText, original->RuntimeText);
        for (auto [mine, theirs, size] : {std::tuple{copy->Extension1, original->Extension1, c.extension1},
                                          std::tuple{copy->Extension2, original->Extension2, c.extension2}}) {
            if (size == 0) {
                EXPECT_EQ(mine, nullptr);
                continue;
            }
            ASSERT_NE(mine, nullptr);
            EXPECT_NE(mine, theirs);
            EXPECT_EQ(QXVM_HeapBlockSize(mine), size);
            EXPECT_EQ(std::memcmp(mine, theirs, size), 0);
        }

        EXPECT_EQ(object->FreeDefinition(copy), S_OK);
        EXPECT_EQ(HeapBlocks(), blocksBefore);
        EXPECT_STREQ(original->Text, "OK");
        object.Reset();
        QXVM_DestroyInstance(Table(), instance_);
        instance_ = nullptr;
    }
}

TEST_F(VisualRecords, DestructorFreesTheTextOnlyWhenOwned) {
    static char runtimeText[] = "runtime's";
    for (bool owned : {true, false}) {
        SCOPED_TRACE(owned);
        const size_t blocksBefore = HeapBlocks();
        const size_t badFreesBefore = qxvm::BadFreeCount();
        ObjectRef object = MakeVisual(QXVM_CLASS_COMMANDBUTTON);
        object->Definition->Text = owned ? QXVM_HeapStrDup(Painter()->Heap, "Cancel", 0) : runtimeText;
        if (owned) object->AttributeFlags |= QXWS_ATTR_OWN_TEXT;
        object.Reset();
        EXPECT_EQ(HeapBlocks(), blocksBefore);
        EXPECT_EQ(qxvm::BadFreeCount(), badFreesBefore);
        EXPECT_STREQ(runtimeText, "runtime's");
        QXVM_DestroyInstance(Table(), instance_);
        instance_ = nullptr;
    }
}

TEST_F(VisualRecords, StyleChangeHandsTheOldRecordToApplyStyle) {
    class StyleWatcher final : public CQXWS_VisualObject {
    public:
        using CQXWS_VisualObject::CQXWS_VisualObject;
        HRESULT ApplyStyle(ControlDefinition* before) override {
            seenBefore = before->BorderStyle;
            seenNow = Definition->BorderStyle;
            return S_OK;
        }
        DWORD seenBefore = 99, seenNow = 99;
    };
    instance_ = QXVM_CreateInstance(Table(), QXVM_MakeTypeId(0, QXVM_CLASS_COMMANDBUTTON));
    auto* watcher = new StyleWatcher(Container());
    ObjectRef held(watcher);
    watcher->TypeCode = QXVM_CLASS_COMMANDBUTTON;
    ASSERT_EQ(watcher->AllocDefinition(instance_), S_OK);
    watcher->Definition->BorderStyle = 0;
    const size_t blocksBefore = HeapBlocks();
    EXPECT_EQ(watcher->ChangeStyleProperty([](ControlDefinition& record) { record.BorderStyle = 2; }), S_OK);
    EXPECT_EQ(watcher->seenBefore, 0u);
    EXPECT_EQ(watcher->seenNow, 2u);
    EXPECT_EQ(HeapBlocks(), blocksBefore);
}

}  // namespace
