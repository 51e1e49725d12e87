/*
 * Deletes a non-visual object through its undo unit, then drives Undo, Redo and the unit's release
 * while watching the container, the object's class name and the painter's bus. The fixture loads a
 * window's container, declares one mail session in it and starts listening only once that is done,
 * so the messages it records come from the test's own steps. The object's type collection stays
 * held by the fixture, which lets the name be read while the object is out of the container.
 */
#include "framework/controls/nonvisual_add_delete_undo_unit.h"
#include "tests/support/design_object_fixture.h"
#include "tests/framework/controls/surface_controls_fixture.h"
#include "tests/support/test_object.h"

#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/type_info_service.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxvm/class_builder.h"
#include "surface/objects/nonvisual_container.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;
using TypePtr = CQX_IfacePtr<IQXWS_PropertyCollection>;

// Answers the context's class table, as the host does.
class TableService final : public CQX_ComObject<IQXWS_ClassTableService> {
public:
    // Keeps a plain pointer to the table, so the table has to outlive the service.
    explicit TableService(ClassTableRecord* table) : table_(table) {}
    HRESULT GetClassTable(ClassTableRecord** table) override {
        *table = table_;
        return S_OK;
    }

private:
    ClassTableRecord* table_;
};


// A painted window w_main whose non-visual container holds mail_1, a mail session declared in it.
class NonVisualAddDelete : public ObjectTest {
protected:
    NonVisualAddDelete() : main_(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW) {
        auto service = CQX_IfacePtr<IQXWS_ClassTableService>::Adopt(new TableService(Table()));
        Container()->RegisterService(IID_IQXWS_ClassTableService, service.Get());
        container_ = CQXWS_NonVisualContainer::OfSite(Container());
        auto types = QueryServiceAs<IQXWS_TypeInfoService>(Container(), IID_IQXWS_TypeInfoService);
        IQXWS_PropertyCollection* painted = nullptr;
        types->GetClassTypeObject(main_.Main(), &painted);
        // Load needs a runtime instance of the window class; it is destroyed as soon as the load
        // and its check are over.
        RuntimeInstance* instance = QXVM_CreateInstance(Table(), main_.Main());
        EXPECT_EQ(container_->Load(main_.Main(), TypePtr::Adopt(painted).Get(), instance, nullptr), S_OK);
        QXVM_DestroyInstance(Table(), instance);
        IQXWS_PropertyCollection* member = nullptr;
        EXPECT_EQ(container_->DeclareInstance("mail_1", "mailsession", main_.Main(), &member), S_OK);
        mail_ = TypePtr::Adopt(member);
        container_->Insert(mail_.Get(), nullptr);
        Painter()->bus->Advise(&listener_);
    }
    ~NonVisualAddDelete() override {
        // The listener is a member, so it leaves the bus before it is destroyed. The object and
        // the container are let go before the class table service is revoked.
        Painter()->bus->Unadvise(&listener_);
        mail_.Reset();
        container_.Reset();
        Container()->RevokeService(IID_IQXWS_ClassTableService);
    }

    ULONG Count() {
        ULONG count = 0;
        container_->GetCount(&count);
        return count;
    }
    // A failed read gives an empty string, which then fails the comparison with the expected name.
    std::string ClassName() {
        IQXVM_String* name = nullptr;
        return SUCCEEDED(mail_->GetName(&name)) ? QX_TextOf(QX_Adopt(name).Get()) : "";
    }

    qxvm::ClassBuilder main_;
    CQX_IfacePtr<CQXWS_NonVisualContainer> container_;
    TypePtr mail_;
    BusListener listener_;
};

// Deleting takes the object out under a hidden class name; Undo and Redo put it back at the end
// under its name and take it out again, telling the bus each time; the unit's end while the
// object is out releases its class.
TEST_F(NonVisualAddDelete, TheObjectLeavesAndComesBackUnderItsName) {
    IQXWS_UndoUnit* unit = nullptr;
    // FALSE makes a delete unit: the object is already out when the call returns, without a first
    // Redo, and the description read below is that of a delete.
    ASSERT_EQ(QXWS_CreateNonVisualAddDeleteUndo(Container(), mail_.Get(), FALSE, &unit), S_OK);
    EXPECT_EQ(Count(), 0u);
    // The literal is split because a hex escape takes every hex digit after it, and the d and e of
    // "del" would otherwise become part of the character.
    EXPECT_EQ(ClassName(), "\x07" "delmail_1");
    EXPECT_EQ(unit->Undo(), S_OK);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(ClassName(), "mail_1");
    EXPECT_EQ(unit->Redo(), S_OK);
    EXPECT_EQ(Count(), 0u);
    // Three moves but two messages: Undo and Redo account for one each, and creating the unit adds
    // none.
    EXPECT_EQ(listener_.messages, (std::vector<UINT>{QXWSN_NONVISUALSCHANGED, QXWSN_NONVISUALSCHANGED}));
    IQXVM_String* description = nullptr;
    ASSERT_EQ(unit->GetDescription(&description), S_OK);
    EXPECT_EQ(QX_TextOf(QX_Adopt(description).Get()), "Control Delete");
    // The id is looked up while the hidden name still exists, and must be a real class, or the
    // check after the release would prove nothing.
    TypeId id = QXVM_FindClassInGroup(Table(), main_.Group(), "\x07" "delmail_1");
    ASSERT_FALSE(QXVM_IsNoneClass(id));
    unit->Release();
    EXPECT_FALSE(QXVM_ClassOp2674(Table(), id, id));
}

}  // namespace
