/*
 * Checks how a painter's property source connects the property list with the objects being
 * designed. A request broadcast on the bus names type collections; the source answers if they
 * match the selection, or the painted object when nothing is selected, then has those objects
 * describe themselves and keeps the list. Later calls from the list are forwarded to the same
 * objects. Logging objects record each call with its flag, so the tests compare plain strings for
 * who was reached, in which order and whether several objects were involved.
 */
#include "tests/support/design_object_fixture.h"

#include "framework/controls/property_source.h"
#include "framework/types/type_info_service.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/class_builder.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;

// A design-time object that logs the property calls it receives as "name:call:flag".
class LoggingObject final : public CQXWS_Object {
public:
    // The log belongs to the fixture and is shared by its objects, which is what makes the order
    // of calls across objects visible.
    LoggingObject(IQXWS_ServiceContainer* container, std::vector<std::string>* log)
        : CQXWS_Object(container), log_(log) {}

    HRESULT DescribeProperties(IQXWS_PropertyList*, BOOL several) override { return Log("describe", several); }
    HRESULT ApplyProperty(IQXWS_PropertyList*, IQXWS_PropertyEntry*, BOOL several) override {
        return Log("apply", several);
    }
    HRESULT EditProperty(IQXWS_PropertyList*, IQXWS_PropertyEntry*, BOOL several, LONG, PropertyEditRequest*) override {
        return Log("edit", several);
    }
    // The flag is logged like the others, though the forwarding passes 0 here even when several
    // objects are selected.
    HRESULT PropertySourceHook6(IQXWS_PropertyList*, LONG_PTR, BOOL flag) override { return Log("hook6", flag); }

private:
    HRESULT Log(const char* call, BOOL flag) {
        // The name is read at the time of the call, for example "cb_2:describe:0" for a single
        // selected button.
        log_->push_back(std::string(Name()) + ":" + call + ":" + std::to_string(flag));
        return S_OK;
    }
    std::vector<std::string>* log_;
};

// A source as the window, user object and form painters build theirs on the base.
class PainterSource final : public CQXWS_PropertySource {
public:
    // The base gets the painter's bus and undo manager; being on that bus is what brings the
    // requests to OnNotify.
    explicit PainterSource(CQXWS_ControlPainter* painter)
        : CQXWS_PropertySource(painter->bus.Get(), painter->undoManager.Get()), painter_(painter) {}

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM) override {
        // The request travels as a pointer in wParam and the answer is written into it, so the
        // sender reads the result from its own structure once the broadcast returns.
        if (message == QXWSN_PROPERTYREQUEST) AnswerRequest(painter_, reinterpret_cast<PropertyRequest*>(wParam));
        return 0;
    }
    HRESULT ApplyProperty(IQXWS_PropertyEntry* entry) override { return ForwardApply(painter_, entry); }
    HRESULT EditProperty(IQXWS_PropertyEntry* entry, LONG kind, PropertyEditRequest* request) override {
        return ForwardEdit(painter_, entry, kind, request);
    }
    HRESULT Hook6(LONG_PTR argument) override { return ForwardHook6(painter_, argument); }

private:
    CQXWS_ControlPainter* painter_;
};

class PropertySourceTest : public ObjectTest {
protected:
    void SetUp() override {
        qxvm::ClassBuilder window(Table(), "w.qxl", "w_main", QXVM_CLASS_WINDOW);
        window_ = window.Main();
        for (const char* name : {"cb_1", "cb_2", "cb_3"}) controls_.push_back(window.AddControl(name, QXVM_CLASS_COMMANDBUTTON));
        // With an empty selection this object is the one that requests and list calls fall back
        // to.
        painted_ = Object(window_);
        Painter()->PaintedObject = painted_;
        source_ = new PainterSource(Painter());
    }
    void TearDown() override {
        // The source goes first, while the painter and the objects it forwards to still exist. The
        // selection list goes before the objects it points to, and the painter's pointer is
        // cleared so that nothing follows the destroyed list.
        source_->Release();
        QXVM_ListDestroy(Painter()->SelectionList);
        Painter()->SelectionList = nullptr;
        for (CQXWS_Object* object : objects_) object->Release();
    }

    // An object of the class with its class's type object as its collection.
    LoggingObject* Object(TypeId id) {
        auto* object = new LoggingObject(Container(), &log_);
        EXPECT_EQ(object->BindClass(id, QXVM_NONE_ID, QXVM_NO_GROUP, QXVM_NONE_ID), S_OK);
        // The fixture keeps the creating reference and drops it in TearDown; tests must not
        // release these objects themselves.
        objects_.push_back(object);
        return object;
    }
    void Select(std::initializer_list<CQXWS_Object*> objects) {
        for (CQXWS_Object* object : objects) QXVM_ListAppend(Painter()->SelectionList, object);
    }
    IQXWS_PropertyCollection* CollectionOf(CQXWS_Object* object) { return object->PropertyCollection(); }
    // Broadcasts a request naming the objects, as the property list does.
    PropertyRequest Request(std::vector<IQXWS_PropertyCollection*> named, IQXWS_PropertyList* list) {
        // Kept in a member because the request points into this array and is returned to the
        // caller; a local vector would leave it dangling. The null entry added next ends the
        // array.
        named_ = std::move(named);
        named_.push_back(nullptr);
        PropertyRequest request{named_.data(), list, nullptr};
        Painter()->bus->Broadcast(nullptr, QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request), 0);
        return request;
    }

    TypeId window_ = 0;
    std::vector<TypeId> controls_;
    std::vector<CQXWS_Object*> objects_;
    std::vector<IQXWS_PropertyCollection*> named_;
    std::vector<std::string> log_;
    CQXWS_Object* painted_ = nullptr;
    PainterSource* source_ = nullptr;
    CQX_IfacePtr<CQXDEV_PropertyList> list_ = CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList());
};

// The flag is 1 only when more than one object is selected: both buttons log 1, the single button
// 0, and the painted window, standing in for an empty selection, 0.
TEST_F(PropertySourceTest, SelectedObjectsDescribeWithTheSeveralObjectsFlag) {
    CQXWS_Object* first = Object(controls_[0]);
    CQXWS_Object* second = Object(controls_[1]);
    struct Case {
        std::vector<CQXWS_Object*> selected;
        std::vector<std::string> described;
    };
    const Case kCases[] = {
        {{first, second}, {"cb_1:describe:1", "cb_2:describe:1"}},
        {{second}, {"cb_2:describe:0"}},
        {{}, {"w_main:describe:0"}},
    };
    for (const Case& c : kCases) {
        // Each case starts from a fresh list, otherwise the objects of the case before would still
        // be selected and the request would not match.
        QXVM_ListDestroy(Painter()->SelectionList);
        Painter()->SelectionList = QXVM_ListCreate(Painter()->Heap, 0);
        std::vector<IQXWS_PropertyCollection*> named;
        for (CQXWS_Object* object : c.selected) {
            QXVM_ListAppend(Painter()->SelectionList, object);
            named.push_back(CollectionOf(object));
        }
        // With nothing selected the property list is showing the painted object, so that is what
        // the request has to name.
        if (named.empty()) named.push_back(CollectionOf(painted_));
        log_.clear();
        PropertyRequest request = Request(named, list_.Get());
        EXPECT_EQ(request.answer, static_cast<IQXWS_PropertySource*>(source_));
        EXPECT_EQ(log_, c.described);
        EXPECT_EQ(source_->ConnectedList(), list_.Get());
    }
}

// Apply and edit go to all three objects in selection order, here cb_3, cb_1, cb_2, with flag 1.
// The last call reaches only the first selected object.
TEST_F(PropertySourceTest, ListCallsReachEachSelectedObjectInOrder) {
    CQXWS_Object* first = Object(controls_[0]);
    CQXWS_Object* second = Object(controls_[1]);
    CQXWS_Object* third = Object(controls_[2]);
    Select({third, first, second});
    // Sets the cursor to a known place, so that the comparison at the end shows whether forwarding
    // moved it. Code in the middle of its own walk over the selection would lose its place if it
    // did.
    QXVM_ListFirst(Painter()->SelectionList);  // the walk leaves the shared cursor alone
    EXPECT_EQ(source_->ApplyProperty(nullptr), S_OK);
    EXPECT_EQ(source_->EditProperty(nullptr, QXDEV_EDIT_BUTTON, nullptr), S_OK);
    EXPECT_EQ(source_->Hook6(7), S_OK);
    const std::vector<std::string> kExpected = {
        "cb_3:apply:1", "cb_1:apply:1", "cb_2:apply:1", "cb_3:edit:1", "cb_1:edit:1", "cb_2:edit:1", "cb_3:hook6:0",
    };
    EXPECT_EQ(log_, kExpected);
    EXPECT_EQ(Painter()->SelectionList->cursor, Painter()->SelectionList->first);
}

TEST_F(PropertySourceTest, WithNothingSelectedThePaintedObjectTakesTheCallsWithFlagZero) {
    EXPECT_EQ(source_->ApplyProperty(nullptr), S_OK);
    EXPECT_EQ(source_->EditProperty(nullptr, QXDEV_EDIT_BUTTON, nullptr), S_OK);
    EXPECT_EQ(log_, (std::vector<std::string>{"w_main:apply:0", "w_main:edit:0"}));
}

// The source holds one reference to the list it is connected to and must drop it when another list
// asks.
TEST_F(PropertySourceTest, ASecondRequestReleasesTheFirstList) {
    auto second = CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList());
    Request({CollectionOf(painted_)}, list_.Get());
    // Adding a reference and releasing it again is how the count is read: two holders become
    // three, and Release returns 2. After the second request the same pair returns 1, the test's
    // own reference.
    list_->AddRef();
    EXPECT_EQ(list_->Release(), 2u);  // the test's and the source's
    Request({CollectionOf(painted_)}, second.Get());
    EXPECT_EQ(source_->ConnectedList(), second.Get());
    list_->AddRef();
    EXPECT_EQ(list_->Release(), 1u);
}

TEST_F(PropertySourceTest, ARequestForAnotherPaintersObjectGetsNoAnswer) {
    qxvm::ClassBuilder elsewhere(Table(), "o.qxl", "w_other", QXVM_CLASS_WINDOW);
    CQXWS_Object* foreign = Object(elsewhere.Main());
    CQXWS_Object* selected = Object(controls_[0]);
    struct Case {
        bool selectFirst;
        IQXWS_PropertyCollection* named;
    };
    // The first case needs the empty selection and so comes first: the foreign window is not the
    // painted one. In the second a button is selected, so naming the painted window no longer
    // matches.
    for (const Case& c : {Case{false, CollectionOf(foreign)}, Case{true, CollectionOf(painted_)}}) {
        if (c.selectFirst) Select({selected});
        log_.clear();
        PropertyRequest request = Request({c.named}, list_.Get());
        EXPECT_EQ(request.answer, nullptr);
        EXPECT_TRUE(log_.empty());
        // A refused request must not connect its list either, or later calls would come from a
        // list showing other objects.
        EXPECT_EQ(source_->ConnectedList(), nullptr);
    }
}

// The base alone knows no painter, so the list's calls return E_NOTIMPL and a request is left
// unanswered; forwarding exists only in derived sources such as the one above.
TEST_F(PropertySourceTest, TheBaseAnswersNothingItselfAndLeavesTheBusWhenDestroyed) {
    auto* base = new CQXWS_PropertySource(Painter()->bus.Get(), Painter()->undoManager.Get());
    EXPECT_EQ(base->ApplyProperty(nullptr), E_NOTIMPL);
    EXPECT_EQ(base->EditProperty(nullptr, QXDEV_EDIT_BUTTON, nullptr), E_NOTIMPL);
    EXPECT_EQ(base->Hook5(0), E_NOTIMPL);
    EXPECT_EQ(base->Hook6(0), E_NOTIMPL);
    EXPECT_EQ(base->Hook7(0, 0), E_NOTIMPL);
    // The null request is harmless here because the base does not look into it.
    EXPECT_EQ(base->OnNotify(QXWSN_PROPERTYREQUEST, 0, 0), 0);
    EXPECT_EQ(base->NotifyAux(0), E_NOTIMPL);
    struct Case {
        const IID* iid;
        void* expected;
    };
    for (const Case& c : {Case{&IID_IUnknown, static_cast<IQXWS_PropertySource*>(base)},
                          Case{&IID_IQXWS_PropertySource, static_cast<IQXWS_PropertySource*>(base)},
                          Case{&IID_IQXWS_NotifySink, static_cast<IQXWS_NotifySink*>(base)}}) {
        void* found = nullptr;
        ASSERT_EQ(base->QueryInterface(*c.iid, &found), S_OK);
        // The object has two interface bases at different addresses, so each id must give the
        // pointer of its own base, and IUnknown that of the property source. The expected values
        // are cast to the base before they become void pointers, which keeps that difference.
        EXPECT_EQ(found, c.expected);
        // Gives back the reference QueryInterface added; without it the final Release would not
        // reach 0 and the destructor would not run.
        static_cast<IUnknown*>(found)->Release();
    }
    void* none = nullptr;
    EXPECT_EQ(base->QueryInterface(IID_IQXWS_PropertyList, &none), E_NOINTERFACE);
    EXPECT_EQ(base->Release(), 0u);
    // Unadvising again fails: the destructor already took the sink off the bus.
    EXPECT_EQ(Painter()->bus->Unadvise(static_cast<IQXWS_NotifySink*>(base)), E_FAIL);
}

}  // namespace
