/*
 * Runs the OLE control object through its life: created with a control window or from a pending
 * record, loaded with a class, saved, cleared and released. A pending record carries the class id
 * from a dialog or a drop to the object, which then gets a server for that class if one is
 * registered. The dialogs are answered by scripted responders that must be queued before the call
 * that opens the dialog. The fixture compares live block counts at the end, so every test has to
 * free its control definition, and any pending record from the allocator, itself.
 */
#include "platform/qxvm/qxvm.h"
#include "platform/ole/server_resources.h"

#include "tests/support/strict_responder.h"
#include "tests/support/window_test.h"

#include <string>
#include <vector>

namespace {

// A site that counts its references.
struct CountedSite : IUnknown {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The count starts at 1 for the test's own reference, and reaching zero deletes nothing
    // because the site lives on the stack.
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
    ULONG references = 1;
};

// An id that the server does not register, used where an object must keep its class id without
// getting any contents.
constexpr CLSID kControlClass = {0x1234ABCD, 0x1111, 0x2222, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA}};

class OleObjects : public qxtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        table = QXVM_CreateClassTable();
        windowContext = {table, nullptr, nullptr};
        parent = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        // Taken after the table is made and compared before it is destroyed, so the table's own
        // creation does not disturb the difference.
        liveBefore = qxvm::LiveBlockCount();
        qxvm::ClassBuilder w(table, "lib.qxl", "w_main", QXVM_CLASS_WINDOW);
        instance = QXVM_CreateInstance(table, w.AddControl("ole_1", QXVM_CLASS_OLECONTROL));
        QXVM_InitControlDefinition(table, instance, QXVM_CLASS_OLECONTROL, &definition);
    }
    void TearDown() override {
        // Only the instance is released here. The definition's extension and its object must
        // already have gone through QXVM_FreeControlWindow, or the count below is too high.
        QXVM_DestroyInstance(table, instance);
        EXPECT_EQ(qxvm::LiveBlockCount(), liveBefore);  // nothing of the OLE fakes is left
        QXVM_DestroyClassTable(table);
        WindowTest::TearDown();
    }

    ClassTableRecord* table = nullptr;
    WindowContextRecord windowContext{};
    HWND parent = nullptr;
    size_t liveBefore = 0;
    RuntimeInstance* instance = nullptr;
    ControlDefinition definition{};
};

TEST_F(OleObjects, AnObjectWithoutAServerKeepsWhatItIsGiven) {
    ASSERT_NE(QXVM_CreateControlWindow(&windowContext, &definition, parent), nullptr);
    QXVM_OleObject* object = static_cast<OleDefinitionExtension2*>(definition.Extension2)->Object;
    ASSERT_NE(object, nullptr);
    // Starting from 7 shows that each call really writes its zero.
    DWORD state = 7, kind = 7, value = 7;
    EXPECT_EQ(QXVM_OleQueryState(object, &state), S_OK);
    EXPECT_EQ(QXVM_OleOp3210(object, &kind), S_OK);
    EXPECT_EQ(QXVM_OleOp3595(object, &value), S_OK);
    EXPECT_EQ(state + kind + value, 0u);  // no contents, no kind
    EXPECT_EQ(QXVM_OleQueryState(nullptr, &state), E_INVALIDARG);

    CountedSite site;
    EXPECT_EQ(QXVM_OleOp3929(object, &site), S_OK);
    EXPECT_EQ(site.references, 2u);  // held while the object lives
    EXPECT_EQ(QXVM_OleSubclassNotify(object, nullptr, &definition), S_OK);
    EXPECT_EQ(object->NotifyDefinition, &definition);
    struct Setting {
        HRESULT (*operation)(QXVM_OleObject*, DWORD);
        DWORD QXVM_OleObject::*field;
    };
    const Setting settings[] = {
        {QXVM_OleOp3573, &QXVM_OleObject::ContentsAllowed}, {QXVM_OleOp3574, &QXVM_OleObject::DisplayType},
        {QXVM_OleOp3931, &QXVM_OleObject::SizeMode},        {QXVM_OleOp3585, &QXVM_OleObject::FormerSetting},
        {QXVM_OleOp3536, &QXVM_OleObject::Activation},
    };
    // The value rises before each call, so the five fields receive 4 to 8 in turn, and a setter
    // that wrote to a neighbour's field would be noticed.
    DWORD given = 3;
    for (const Setting& setting : settings) {
        EXPECT_EQ(setting.operation(object, ++given), S_OK);
        EXPECT_EQ(object->*setting.field, given);
        EXPECT_EQ(setting.operation(nullptr, given), E_INVALIDARG);
    }

    // A class the server does not register gives no object: no name, no data, nothing to clear.
    auto* pending = static_cast<QXVM_OlePending*>(QXVM_New(sizeof(QXVM_OlePending)));
    *pending = {};
    // The same record is loaded twice, first with an unregistered class and then with the gauge.
    // Loading does not take it over, so it is freed here after the second load.
    pending->ClassId = kControlClass;
    EXPECT_EQ(QXVM_OleLoadStorage(object, pending, 0), E_FAIL);
    char text[40] = "";
    EXPECT_EQ(QXVM_OleOp3921(object, text, sizeof text), 0);
    EXPECT_TRUE(FAILED(QXVM_OleOp3922(object, parent)));
    // The pointer and length start non-empty, so that the call has to reset both when there is
    // nothing to save.
    QXVM_OleData data{text, 5};
    EXPECT_EQ(QXVM_OleOp3583(object, &data), S_OK);
    EXPECT_EQ(data.Data, nullptr);
    EXPECT_EQ(data.Length, 0u);
    EXPECT_EQ(QXVM_OleClear(object), S_FALSE);

    // The gauge: its name (bounded by the buffer), its bytes, which load back; a block refused
    // leaves the object empty.
    pending->ClassId = CLSID_QXGaugeControl;
    EXPECT_EQ(QXVM_OleLoadStorage(object, pending, 0), S_OK);
    QXVM_OleFreeStorage(pending);
    EXPECT_EQ(QXVM_OleOp3921(object, text, sizeof text), 16);
    EXPECT_STREQ(text, "QX Gauge Control");
    char shortText[10] = "";
    // A buffer of 10 takes 9 characters and the terminator, and the answer is the count copied,
    // not the full length of 16.
    EXPECT_EQ(QXVM_OleOp3921(object, shortText, sizeof shortText), 9);
    EXPECT_STREQ(shortText, "QX Gauge ");
    EXPECT_EQ(QXVM_OleQueryState(object, &state), S_OK);
    EXPECT_EQ(state, 1u);
    EXPECT_EQ(QXVM_OleOp3210(object, &kind), S_OK);
    EXPECT_EQ(kind, 1u);
    object->Server->SetProperty("Value", "40");
    EXPECT_EQ(QXVM_OleOp3583(object, &data), S_OK);
    ASSERT_GT(data.Length, 0u);
    // A copy keeps the block saved at 40 out of reach of the change to 7 that follows, so reading
    // 40 after the load proves that the bytes carried it.
    std::string saved(static_cast<const char*>(data.Data), data.Length);
    object->Server->SetProperty("Value", "7");
    QXVM_OleData again{saved.data(), DWORD(saved.size())};
    EXPECT_EQ(QXVM_OleOp3584(object, &again), S_OK);
    std::string loaded;
    object->Server->GetProperty("Value", &loaded);
    EXPECT_EQ(loaded, "40");
    // One byte short is enough for a refusal. The earlier contents are not kept: the server is
    // dropped and the state goes back to 0.
    again.Length -= 1;
    EXPECT_EQ(QXVM_OleOp3584(object, &again), E_FAIL);
    EXPECT_EQ(object->Server.Get(), nullptr);
    EXPECT_EQ(QXVM_OleQueryState(object, &state), S_OK);
    EXPECT_EQ(state, 0u);

    DestroyWindow(definition.Window);
    // The window is already destroyed, so its handle is cleared before the rest of the control is
    // freed. Freeing the object gives back its hold on the site, and the count falls from 2 to 1.
    definition.Window = nullptr;
    QXVM_FreeControlWindow(&windowContext, &definition);
    EXPECT_EQ(site.references, 1u);
}

TEST_F(OleObjects, APlacedControlTakesThePendingObjectsClass) {
    OleDefinitionExtension2 record{};
    QXVM_OlePending pending{};
    pending.ClassId = kControlClass;
    // This succeeds although the class has no server: the object only takes over the class id, and
    // loading is a separate step.
    EXPECT_EQ(QXVM_OleOp3920(&pending, &record), S_OK);
    ASSERT_NE(record.Object, nullptr);
    EXPECT_TRUE(record.Object->ClassId == kControlClass);
    // The swap hands the new object to the fixture's definition, so that the ordinary freeing of
    // the control releases it along with the extension.
    std::swap(static_cast<OleDefinitionExtension2*>(definition.Extension2)->Object, record.Object);
    QXVM_FreeControlWindow(&windowContext, &definition);
    EXPECT_EQ(QXVM_OleOp3920(nullptr, &record), E_INVALIDARG);
}

// A dropped control's record comes from a painter's heap, a dialog's from the allocator: both
// go back where they came from.
TEST_F(OleObjects, APendingObjectIsFreedFromWhereItWasMade) {
    QXVM_HEAP heap = QXVM_HeapCreate();
    // A heap block passed to the allocator would count as a bad free, so this number must stay the
    // same through both ways of freeing.
    size_t badFrees = qxvm::BadFreeCount();
    QXVM_OleFreeStorage(static_cast<QXVM_OlePending*>(QXVM_HeapAlloc(heap, sizeof(QXVM_OlePending), 0)));
    EXPECT_EQ(qxvm::HeapBlockCount(heap), 0u);
    size_t liveBlocks = qxvm::LiveBlockCount();
    QXVM_OleFreeStorage(static_cast<QXVM_OlePending*>(QXVM_New(sizeof(QXVM_OlePending))));
    EXPECT_EQ(qxvm::LiveBlockCount(), liveBlocks);
    EXPECT_EQ(qxvm::BadFreeCount(), badFrees);
    QXVM_OleFreeStorage(nullptr);
    QXVM_HeapDestroy(heap);
    QXVM_FreeControlWindow(&windowContext, &definition);
}

TEST_F(OleObjects, InsertObjectListsTheServersClassesAndTheOthersOfferNothing) {
    QXVM_FreeControlWindow(&windowContext, &definition);
    qxtest::StrictResponder responder;
    int listed = -1;
    // Four answers are queued, one for each of the four calls below that open a dialog.
    for (int i = 0; i < 4; ++i)
        responder.HandleDialog([&listed](qxwin::DialogDriver& dialog) {
            listed = int(SendMessageA(dialog.Item(1001), LB_GETCOUNT, 0, 0));
            dialog.PressEscape();
        });
    // A pointer that is never followed: it is only there to be non-null, so that cancelling can be
    // seen to clear it. The 5 in isControl does the same for the flag.
    QXVM_OlePending* chosen = reinterpret_cast<QXVM_OlePending*>(&listed);
    DWORD isControl = 5;
    QXVM_OleInsertRequest request{parent, &isControl, &chosen, 0, nullptr};
    EXPECT_EQ(HIWORD(QXVM_OleInsertObjectDialog(&request)), 1);
    EXPECT_EQ(chosen, nullptr);
    EXPECT_EQ(isControl, 0u);
    EXPECT_EQ(listed, 2);
    QXVM_OleCommandRecord command{};
    command.Owner = parent;
    QXVM_OleOpenRecord open{{}, parent, {}, nullptr};
    EXPECT_EQ(HIWORD(QXVM_OleInsert(&command)), 1);
    // Opening and pasting report the cancelled dialog as E_ABORT, while the two insert calls
    // report it with a 1 in the high word.
    EXPECT_EQ(QXVM_OleOpen(&open), E_ABORT);
    EXPECT_EQ(QXVM_OlePasteSpecial(&command), E_ABORT);
    ASSERT_EQ(qxwin::ShownModals().size(), 4u);
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "Insert Object");
}

// OK takes the class selected: the note is no control.
TEST_F(OleObjects, InsertObjectHandsOutThePendingRecordOfTheChosenClass) {
    QXVM_FreeControlWindow(&windowContext, &definition);
    qxtest::StrictResponder responder;
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        // List rows count from zero, so this selects the second of the two classes, the note.
        SendMessageA(dialog.Item(1001), LB_SETCURSEL, 1, 0);
        dialog.Click(IDOK);
    });
    QXVM_OlePending* chosen = nullptr;
    DWORD isControl = 5;
    QXVM_OleInsertRequest request{parent, &isControl, &chosen, 0, nullptr};
    EXPECT_EQ(QXVM_OleInsertObjectDialog(&request), 1);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->ClassId == CLSID_QXNote);
    EXPECT_EQ(isControl, 0u);
    EXPECT_EQ(chosen->ControlFlag, 0u);
    // After OK the caller owns the record handed out and must free it.
    QXVM_OleFreeStorage(chosen);
}

// Insert over a container: | choice | result |: the note ticked as an icon goes into the object
// shown as one, and the painter hears of new contents; Cancel leaves the object as it was.
TEST_F(OleObjects, InsertPutsANewObjectOfTheChosenClassInTheContainer) {
    ASSERT_NE(QXVM_CreateControlWindow(&windowContext, &definition, parent), nullptr);
    QXVM_OleObject* object = static_cast<OleDefinitionExtension2*>(definition.Extension2)->Object;
    ASSERT_NE(object, nullptr);
    // Static because the callback is passed as a plain function pointer and so cannot capture a
    // local; it is cleared since it outlives a single run of the test.
    static std::vector<UINT> heard;
    heard.clear();
    QXVM_OleSubclassNotify(object, [](ControlDefinition*, UINT code, LPARAM) -> LRESULT { return heard.push_back(code), 0; }, &definition);
    qxtest::StrictResponder responder;
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        EXPECT_TRUE(IsWindowVisible(dialog.Item(1002)));
        dialog.Select(1001, 1);
        dialog.Check(1002, true);
        dialog.Click(IDOK);
    });
    QXVM_OleCommandRecord command{};
    command.Owner = parent;
    // Makes the dialog show the icon box that the first answer expects to be visible and then
    // ticks.
    command.ShowDisplayChoice = 1;
    command.Object = object;
    EXPECT_EQ(QXVM_OleInsert(&command), S_OK);
    EXPECT_TRUE(object->ClassId == CLSID_QXNote);
    // The tick reaches both the command record, for the caller, and the object's own display type.
    EXPECT_EQ(command.DisplayMode, 1u);
    EXPECT_EQ(object->DisplayType, 1u);
    EXPECT_EQ(heard, std::vector<UINT>{QXVM_OLE_NOTIFY_CONTENTS});
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDCANCEL); });
    // The second dialog is cancelled: the class stays the note, and the list of notices still
    // holds just the one from the first insert.
    EXPECT_EQ(HIWORD(QXVM_OleInsert(&command)), 1);
    EXPECT_TRUE(object->ClassId == CLSID_QXNote);
    EXPECT_EQ(heard.size(), 1u);
    QXVM_FreeControlWindow(&windowContext, &definition);
}

}  // namespace
