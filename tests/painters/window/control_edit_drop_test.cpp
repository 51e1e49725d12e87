// Drags over a control-editing view: library entries dragged from the environment as named
// values, and ActiveX controls dragged as OLE data objects.
#include "tests/painters/window/control_edit_fixture.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/painter/command_ids.h"
#include "platform/ole/server_resources.h"
#include "platform/qxdev/drag_drop_testing.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/ole_objects.h"
#include "surface/objects/object_factory.h"
#include "surface/objects/visual_object.h"
#include "surface/surface_objects.h"

namespace {

using qxtest::ControlEditTest;

// The effects a drag allows unless a case names others. With both on offer the expected answer is
// copy; link is the answer when copy is not among them.
constexpr DWORD kCopyOrLink = QXDEV_DROPEFFECT_COPY | QXDEV_DROPEFFECT_LINK;
constexpr char kClassIdText[] = "{1234ABCD-1111-2222-3344-5566778899AA}";

// A name of the length given.
std::string NameOf(size_t length) { return std::string("d_").append(length - 2, 'x'); }

// Fixture for the drag tests. The constructor sets up the user object classes, three library paths
// and a painted window with one button, then makes the view. Tests reach the view either by
// calling its drop target methods directly, through EntryEffect and DataObjectEffect, or through
// the painter's service with DropThroughService. Which entries are taken also depends on
// finder.codes, which the base sets to "WSL".
class ControlEditDrop : public ControlEditTest {
protected:
    // Members are initialised in declaration order, so the creator for rowsheets is replaced
    // before u_box is built. With it a dropped rowsheet becomes a plain CQXWS_VisualObject.
    ControlEditDrop()
        : rowsheets_(QXVM_CLASS_ROWSHEET, &QXWS_MakeObject<CQXWS_VisualObject>),
          box_(Table(), "objects.qxl", "u_box", QXVM_CLASS_USEROBJECT) {
        // A non-visual user object is a user object entry whose class derives from the
        // non-visual object.
        WORD counter = QXVM_ClassOp2067(Table(), "objects.qxl", "n_counter", QXVM_CLASS_USEROBJECT);
        // The entry itself keeps the user object code and the class of the same name gets the
        // non-visual ancestor, so a drag naming n_counter has to be told from u_box by ancestry,
        // not by entry type.
        QXVM_ClassOp2024(Table(), counter, "n_counter", QXVM_CLASS_NONVISUALOBJECT, QXVM_CLASS_NONE);
        // The search list: a library that is not there, one without the entry, one with it.
        libraries_ = {(directory / "missing.qxl").string(), (directory / "first.qxl").string(),
                      (directory / "second.qxl").string()};
        // The first path is left without a file and this library lacks d_emp, so finding d_emp
        // means going on past both to the third path. d_other is found here, in the second.
        MakeLibrary(libraries_[1], {"d_other.srr"});
        MakeLibrary(libraries_[2], {"d_emp.srr", NameOf(40) + ".srr"});
        // These pointers borrow the text of libraries_, so that vector must not change between
        // here and the call that takes them.
        std::vector<const char*> paths;
        for (const std::string& path : libraries_) paths.push_back(path.c_str());
        QXVM_SetLibraryList(Table(), paths.data(), static_cast<DWORD>(paths.size()));
        AddButton("cb_1", {10, 10, 60, 30});
        Build();
        MakeView();
    }
    // The responder captures by reference, the point being a parameter of a call that has already
    // returned, so it must not stay installed after the test. This body runs before the base
    // destructor takes down the view.
    ~ControlEditDrop() override { qxdev::SetDragDropResponder(nullptr); }

    // Returns void because the ASSERT macros need it, which is also why this work is not written
    // out in the constructor. A failed ASSERT leaves just this method: the failure is recorded and
    // the constructor goes on.
    void MakeLibrary(const std::string& path, std::initializer_list<std::string> entries) {
        ASSERT_EQ(QXVM_LibCreate(Context()->Heap, path.c_str(), 0), 0);
        QXVM_LIBRARY library = QXVM_LibOpen(Context()->Heap, path.c_str(), QXVM_LIB_WRITE, 0);
        ASSERT_NE(library, nullptr);
        // An entry's content is a single byte, so the drags can rest on nothing but its name and
        // its presence.
        for (const std::string& entry : entries) {
            ASSERT_EQ(QXVM_LibEntryOpen(library, entry.c_str(), QXVM_LIB_WRITE, 0), 0) << entry;
            QXVM_LibEntryWrite(library, "x", 1);
            QXVM_LibEntryClose(library);
        }
        QXVM_LibClose(library);
    }

    // The effect a drag of the environment's named values gives over the view.
    DWORD EntryEffect(const std::string& values, DWORD allowed = kCopyOrLink) {
        CQX_StringPtr drag = QX_MakeString(values);
        // The preset 99 tells an effect that was not written from one that was answered, since
        // S_OK alone does not show that the view filled it in.
        DWORD effect = 99;
        EXPECT_EQ(view->DragEnter(QXWS_DRAG_ENVIRONMENT_ENTRY, drag.Get(), 0, 0, 0, allowed, &effect), S_OK);
        return effect;
    }

    // A data object offering CF_TEXT (when text is given) and, with activeX, the ActiveX format.
    static CQX_IfacePtr<IDataObject> DataObject(const char* text, bool activeX) {
        IDataObject* made = nullptr;
        EXPECT_EQ(qxole::CreateMemoryDataObject(&made), S_OK);
        // The length counts the terminating zero, so the text can be read back as a C string.
        if (text != nullptr) qxole::SetGlobalData(made, CF_TEXT, text, std::strlen(text) + 1);
        // Registering the same format name again gives the same id, so the name is all that the
        // data object and its reader must share. Registered ids fit in 16 bits, so the cast to
        // CLIPFORMAT loses nothing.
        if (activeX) qxole::SetGlobalData(made, CLIPFORMAT(RegisterClipboardFormatA(kActiveXFormatName)), "", 1);
        return CQX_IfacePtr<IDataObject>::Adopt(made);
    }
    DWORD DataObjectEffect(IDataObject* data) {
        DWORD effect = 99;
        EXPECT_EQ(view->DragEnter(QXWS_DRAG_DATA_OBJECT, data, 0, 0, 0, kCopyOrLink, &effect), S_OK);
        return effect;
    }

    // Runs a drag through the painter's drag-and-drop service, released over the view at the
    // screen point; the effect the drop gave.
    DWORD DropThroughService(DWORD kind, IUnknown* data, POINT point) {
        // The responder stands in for the user's mouse: it names the window and the screen point
        // of the release, and the service makes the target calls itself. Each call here replaces
        // the responder of the one before.
        qxdev::SetDragDropResponder([&](DWORD, LPVOID, DWORD, qxdev::DropPlan& plan) {
            plan.target = view->window;
            plan.point = point;
            return true;
        });
        DWORD effect = 0;
        EXPECT_EQ(painter->dragDropService->DoDragDrop(kind, data, 0, kCopyOrLink, &effect), S_OK);
        return effect;
    }

    qxws::ObjectCreatorOverride rowsheets_;
    qxvm::ClassBuilder box_;
    std::vector<std::string> libraries_;
};

// Covers what the named values must say: service qxl, type rowsheet and an object found in some
// library of the search list, with keys and keywords in any case. An "object" without a value
// counts as missing.
TEST_F(ControlEditDrop, ARowsheetEntryFoundInTheSearchListGivesCopyOrLink) {
    const struct {
        std::string values;
        DWORD allowed, effect;
    } kCases[] = {
        {"service=qxl;type=rowsheet;object=d_emp", kCopyOrLink, QXDEV_DROPEFFECT_COPY},
        {"service=qxl;type=rowsheet;object=d_emp", QXDEV_DROPEFFECT_LINK, QXDEV_DROPEFFECT_LINK},
        {"service=qxl;type=rowsheet;object=d_emp", QXDEV_DROPEFFECT_MOVE, QXDEV_DROPEFFECT_NONE},
        {"Service=QXL;Type=RowSheet;Object=d_emp", kCopyOrLink, QXDEV_DROPEFFECT_COPY},
        {"service=qxl;type=rowsheet;object=d_other", kCopyOrLink, QXDEV_DROPEFFECT_COPY},
        {"service=qxl;type=rowsheet;object=d_none", kCopyOrLink, QXDEV_DROPEFFECT_NONE},
        {"service=sql;type=rowsheet;object=d_emp", kCopyOrLink, QXDEV_DROPEFFECT_NONE},
        {"service=qxl;type=query;object=d_emp", kCopyOrLink, QXDEV_DROPEFFECT_NONE},
        {"service=qxl;type=rowsheet", kCopyOrLink, QXDEV_DROPEFFECT_NONE},
        {"service=qxl;type=rowsheet;object", kCopyOrLink, QXDEV_DROPEFFECT_NONE},
        // The longest name an entry takes; a name far longer is not looked for.
        {"service=qxl;type=rowsheet;object=" + NameOf(40), kCopyOrLink, QXDEV_DROPEFFECT_COPY},
        {"service=qxl;type=rowsheet;object=" + NameOf(5000), kCopyOrLink, QXDEV_DROPEFFECT_NONE},
    };
    for (const auto& test : kCases) EXPECT_EQ(EntryEffect(test.values, test.allowed), test.effect) << test.values;
    // The last case was refused, yet the name is still the 40 character one accepted just before
    // it: a refused entry does not overwrite droppedName.
    EXPECT_EQ(QX_TextOf(view->droppedName.Get()), NameOf(40));
}

// A rowsheet or a visual user object needs a view answering to "WSL", a non-visual one needs
// "WSNC". Neither code stands in for the other.
TEST_F(ControlEditDrop, EntriesNeedAViewToTakeThem) {
    const std::string rowsheet = "service=qxl;type=rowsheet;object=d_emp";
    const std::string visual = "service=qxl;type=user object;object=u_box";
    const std::string nonVisual = "service=qxl;type=User Object;object=n_counter";
    struct Case {
        std::set<std::string> views;
        std::string values;
        DWORD effect, state;
    };
    // The sixth case gives "wsnc" in lower case and is still taken, because ViewFinder compares
    // codes ignoring case.
    const std::vector<Case> kCases{
        {{"WSL"}, rowsheet, QXDEV_DROPEFFECT_COPY, QXWS_DROP_ROWSHEET},
        {{}, rowsheet, QXDEV_DROPEFFECT_NONE, QXWS_DROP_NOTHING},
        {{"WSL"}, visual, QXDEV_DROPEFFECT_COPY, QXWS_DROP_USER_OBJECT},
        {{"WSNC"}, visual, QXDEV_DROPEFFECT_NONE, QXWS_DROP_NOTHING},
        {{"WSL"}, nonVisual, QXDEV_DROPEFFECT_NONE, QXWS_DROP_NOTHING},
        {{"WSL", "wsnc"}, nonVisual, QXDEV_DROPEFFECT_COPY, QXWS_DROP_NONVISUAL},
        {{"WSL"}, "service=qxl;type=user object;object=u_none", QXDEV_DROPEFFECT_NONE, QXWS_DROP_NOTHING},
        {{"WSL"}, std::string("service=qxl;type=user object;object=u_").append(5000, 'b'), QXDEV_DROPEFFECT_NONE,
         QXWS_DROP_NOTHING},
    };
    // The same view serves all cases without a leave in between, so a refused drag must itself set
    // dropState back to nothing. The second case checks this right after an accepted rowsheet.
    for (const auto& test : kCases) {
        finder.codes = test.views;
        EXPECT_EQ(EntryEffect(test.values), test.effect) << test.values << " " << test.views.size();
        EXPECT_EQ(view->dropState, test.state) << test.values;
    }
}

TEST_F(ControlEditDrop, AUserObjectPainterTakesControlsOnlyIntoACustomVisualObject) {
    painter->PainterKind = QXWS_PAINTER_USER_OBJECT;
    const WORD windowCode = main->Definition->TypeCode;
    EXPECT_EQ(EntryEffect("service=qxl;type=rowsheet;object=d_emp"), QXDEV_DROPEFFECT_NONE);
    EXPECT_EQ(EntryEffect("service=qxl;type=user object;object=u_box"), QXDEV_DROPEFFECT_NONE);
    // Giving the painted object the user object type code is enough to turn both refusals above
    // into copies; the painter kind stays the same.
    main->Definition->TypeCode = QXVM_CLASS_USEROBJECT;
    EXPECT_EQ(EntryEffect("service=qxl;type=rowsheet;object=d_emp"), QXDEV_DROPEFFECT_COPY);
    EXPECT_EQ(EntryEffect("service=qxl;type=user object;object=u_box"), QXDEV_DROPEFFECT_COPY);
    // The painted object's own class cannot go into itself.
    const TypeId paintedClass = main->ClassId;
    main->ClassId = box_.Main();
    EXPECT_EQ(EntryEffect("service=qxl;type=user object;object=u_box"), QXDEV_DROPEFFECT_NONE);
    // The changed values are put back by hand. Only EXPECT checks stand between the changes and
    // these lines, so a failed check does not skip them; an ASSERT here would.
    main->ClassId = paintedClass;
    main->Definition->TypeCode = windowCode;
    painter->PainterKind = QXWS_PAINTER_WINDOW;
}

// Entering and moving over the view answer an effect but leave PlacingUserObject alone. Drop is
// the step that writes it and runs the placing, so a drag that goes elsewhere does not disturb the
// user's earlier pick.
TEST_F(ControlEditDrop, ADragThatOnlyPassesLeavesThePickedUserObject) {
    std::strcpy(painter->PlacingUserObject, "u_before");
    CQX_StringPtr drag = QX_MakeString("service=qxl;type=user object;object=u_box");
    DWORD effect = 0;
    ASSERT_EQ(view->DragEnter(QXWS_DRAG_ENVIRONMENT_ENTRY, drag.Get(), 0, 0, 0, kCopyOrLink, &effect), S_OK);
    EXPECT_EQ(effect, QXDEV_DROPEFFECT_COPY);
    EXPECT_EQ(view->DragOver(QXWS_DRAG_ENVIRONMENT_ENTRY, drag.Get(), 0, 5, 5, kCopyOrLink, &effect), S_OK);
    EXPECT_EQ(view->DragOverAgain(QXWS_DRAG_ENVIRONMENT_ENTRY, drag.Get(), 0, 5, 5, kCopyOrLink, &effect), S_OK);
    EXPECT_EQ(effect, QXDEV_DROPEFFECT_COPY);
    EXPECT_STREQ(painter->PlacingUserObject, "u_before");
    // A null drag object gives nothing over, whatever the last entry was.
    EXPECT_EQ(view->DragOver(QXWS_DRAG_ENVIRONMENT_ENTRY, nullptr, 0, 5, 5, kCopyOrLink, &effect), S_OK);
    EXPECT_EQ(effect, QXDEV_DROPEFFECT_NONE);

    LONG before = painter->ControlList->count;
    EXPECT_EQ(view->Drop(QXWS_DRAG_ENVIRONMENT_ENTRY, drag.Get(), 0, 5, 5, kCopyOrLink, &effect), S_OK);
    EXPECT_STREQ(painter->PlacingUserObject, "u_box");
    EXPECT_EQ(painter->CurrentTool, UINT(QXWS_CMD_TOOL_SELECTION));  // the placing ran and ended
    EXPECT_EQ(painter->ControlList->count, before + 1);
    ASSERT_NE(painter->CurrentControl, nullptr);
    EXPECT_EQ(QXWS_TypeCodeOf(painter->CurrentControl), QXVM_CLASS_USEROBJECT);
    EXPECT_EQ(painter->CurrentControl->Definition->X, 0);  // dropped beside the surface
    // The same drop without a place for its effect is answered with E_FAIL.
    EXPECT_EQ(view->Drop(QXWS_DRAG_ENVIRONMENT_ENTRY, drag.Get(), 0, 5, 5, kCopyOrLink, nullptr), E_FAIL);
}

// A drop beside the surface loses both coordinates, not just the one out of range: for (-20, 48)
// the control lands at (0, 0), although 48 alone would fit.
TEST_F(ControlEditDrop, ARowsheetDroppedOnTheSurfaceIsPlacedWhereItFell) {
    CQX_StringPtr drag = QX_MakeString("service=qxl;type=rowsheet;object=d_emp");
    const struct {
        POINT screen;
        LONG x, y;
    } kCases[] = {
        {OnSurface(40, 48), 40, 48},
        {OnSurface(-20, 48), 0, 0},  // beside the surface: at its origin
    };
    // The controls of earlier passes stay in the list, so the count is read anew in each pass.
    for (const auto& test : kCases) {
        LONG before = painter->ControlList->count;
        EXPECT_EQ(DropThroughService(QXWS_DRAG_ENVIRONMENT_ENTRY, drag.Get(), test.screen), QXDEV_DROPEFFECT_COPY);
        ASSERT_EQ(painter->ControlList->count, before + 1);
        CQXWS_Object* placed = painter->CurrentControl;
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->Definition->TypeCode, QXVM_CLASS_ROWSHEET);
        EXPECT_EQ(placed->ParentObject, main);
        EXPECT_EQ(placed->Definition->X, test.x);
        EXPECT_EQ(placed->Definition->Y, test.y);
    }
    EXPECT_EQ(QX_TextOf(view->droppedName.Get()), "d_emp");
}

TEST_F(ControlEditDrop, AnActiveXControlNeedsItsFormatAndABracedClassText) {
    const std::string exact = kClassIdText;
    // The class text has 38 characters: two braces around 36. Cutting it to 37 drops the closing
    // brace and is refused; adding the brace back gives the exact text again. One brace more makes
    // 39 and is refused, and so are parentheses around the same 36, though the length is right.
    const struct {
        std::string text;
        bool activeX;
        DWORD effect;
    } kCases[] = {
        {exact, true, QXDEV_DROPEFFECT_COPY},
        {exact.substr(0, 37), true, QXDEV_DROPEFFECT_NONE},
        {exact.substr(0, 37) + "}", true, QXDEV_DROPEFFECT_COPY},
        {exact + "}", true, QXDEV_DROPEFFECT_NONE},
        {std::string("(").append(exact.substr(1, 36)).append(")"), true, QXDEV_DROPEFFECT_NONE},
        {exact, false, QXDEV_DROPEFFECT_NONE},
    };
    for (const auto& test : kCases) {
        CQX_IfacePtr<IDataObject> data = DataObject(test.text.c_str(), test.activeX);
        EXPECT_EQ(DataObjectEffect(data.Get()), test.effect) << test.text << test.activeX;
    }
    // The temporary data object lives until the end of the whole statement, so the raw pointer
    // stays valid throughout the call.
    EXPECT_EQ(DataObjectEffect(DataObject(nullptr, true).Get()), QXDEV_DROPEFFECT_NONE);
    // With no view code to be found, even a data object with the right format and text is refused,
    // as the library entries are.
    finder.codes.clear();
    EXPECT_EQ(DataObjectEffect(DataObject(kClassIdText, true).Get()), QXDEV_DROPEFFECT_NONE);
    // Another drag kind with a data object gives nothing.
    DWORD effect = 0;
    CQX_IfacePtr<IDataObject> data = DataObject(kClassIdText, true);
    EXPECT_EQ(view->DragEnter(7, data.Get(), 0, 0, 0, kCopyOrLink, &effect), S_OK);
    EXPECT_EQ(effect, QXDEV_DROPEFFECT_NONE);
}

// The dropped control's class becomes the painter's pending object, which the OLE custom
// control placed at the drop point takes into its OLE object: the painter no longer holds it.
TEST_F(ControlEditDrop, ADroppedActiveXControlPlacesACustomControlOfItsClass) {
    // StringFromGUID2 writes 38 characters and a terminating zero, 39 in all, so 40 is room
    // enough. The text is plain ASCII, so narrowing it character by character below keeps it
    // intact.
    OLECHAR gauge[40] = {};
    StringFromGUID2(CLSID_QXGaugeControl, gauge, 40);
    std::string gaugeText;
    for (const OLECHAR* c = gauge; *c != 0; ++c) gaugeText.push_back(char(*c));
    CQX_IfacePtr<IDataObject> data = DataObject(gaugeText.c_str(), true);
    const LONG before = painter->ControlList->count;
    EXPECT_EQ(DropThroughService(QXWS_DRAG_DATA_OBJECT, data.Get(), OnSurface(16, 16)), QXDEV_DROPEFFECT_COPY);
    ASSERT_EQ(painter->ControlList->count, before + 1);
    EXPECT_EQ(painter->PendingOleStorage, nullptr);
    CQXWS_Object* placed = nullptr;
    // The control is looked up by its type code, not taken from CurrentControl. The fixture's own
    // control is a button, so the custom control found is the dropped one.
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
        if (static_cast<CQXWS_Object*>(node->item)->TypeCode == QXVM_CLASS_OLECUSTOMCONTROL) placed = static_cast<CQXWS_Object*>(node->item);
    ASSERT_NE(placed, nullptr);
    const QXVM_OleObject* object = QXVM_OleObjectOf(placed->Definition);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->ClassId == CLSID_QXGaugeControl);
    // For an ActiveX drag droppedName holds the braced class text, where for a library entry it
    // holds the object's name.
    EXPECT_EQ(QX_TextOf(view->droppedName.Get()), gaugeText);
}

TEST_F(ControlEditDrop, TheViewIsADropTargetOnlyWhileItsWindowLives) {
    IQXWS_DropTarget* found = nullptr;
    ASSERT_EQ(qxhost::DropTargetRegistry()->FindDropTarget(view->window, &found), S_OK);
    // The cast picks the view's drop target base, whose address may differ from that of the view
    // itself. The registry and QueryInterface must both give this same pointer.
    EXPECT_EQ(found, static_cast<IQXWS_DropTarget*>(view));
    found->Release();
    void* asked = nullptr;
    ASSERT_EQ(view->QueryInterface(IID_IQXWS_DropTarget, &asked), S_OK);
    EXPECT_EQ(asked, static_cast<IQXWS_DropTarget*>(view));
    static_cast<IQXWS_DropTarget*>(asked)->Release();

    // The handle is kept apart because the view may be gone after its Release, while the registry
    // is still asked about the window.
    HWND window = view->window;
    DestroyWindow(window);
    view->Release();
    // The base destructor destroys the window and releases the view unless this is null, so
    // leaving it set would release the view twice.
    view = nullptr;
    // E_FAIL from both calls means there was nothing left to revoke: the registration for the
    // painters' drags and the one for OLE drags had both ended already.
    EXPECT_EQ(qxhost::DropTargetRegistry()->RevokeDropTarget(window), E_FAIL);
    EXPECT_EQ(qxhost::DropTargetRegistry()->RevokeOleDropTarget(window), E_FAIL);
}

}  // namespace
