/*
 * Renames controls and types into edit fields, checking which names are accepted and how letters
 * are changed. The name check walks the list offered by FakeControls, compares without regard to
 * case and reports a refusal in a message box that the responder answers. The fixture fills the
 * class table and the control list, and Rename then sets the current object before running the
 * callback. The last tests cover the edit procedure that lowers letters but must leave double-byte
 * characters whole.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "framework/language/object_name_check.h"
#include "platform/host/context_record.h"
#include "resources/module_resources.h"
#include "resources/string_ids.h"
#include "tests/support/code_page_scope.h"
#include "tests/support/strict_responder.h"

namespace {

// A made-up handle that serves as the key under which the resources are registered and found.
HINSTANCE Module() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x5100)); }

// Works as a marker as long as neither of the two message ids is 0.
constexpr UINT kNoMessage = 0;

// The controls of a painted object as a controls painter would hold them: design-time objects
// in a run-time list with one cursor.
class FakeControls : public QXWS_NameCheckControls {
public:
    explicit FakeControls(QXVM_HEAP heap) : list_(QXVM_ListCreate(heap, 0)) {}
    ~FakeControls() { QXVM_ListDestroy(list_); }

    void* Add(const char* name, DWORD bindingFlags, TypeId classId, WORD typeCode) {
        // The list keeps the address of this element. Appending to a deque leaves references to
        // its elements valid, whereas a growing vector would move them.
        Control& control = controls_.emplace_back(Control{name, {nullptr, bindingFlags, classId, typeCode}});
        // Set once the string is in its final place, since moving a short string can change the
        // address of its characters.
        control.fields.Name = control.name.c_str();
        QXVM_ListAppend(list_, &control);
        return &control;
    }
    void SetCurrent(void* control) { current_ = control; }

    QXVM_LIST ControlList() override { return list_; }
    void* CurrentObject() override { return current_; }
    // The cast holds for pointers returned by Add, which are the same ones the list hands out.
    QXWS_NamedControl Describe(void* control) override { return static_cast<Control*>(control)->fields; }

private:
    struct Control {
        std::string name;
        QXWS_NamedControl fields;
    };
    QXVM_LIST list_;
    std::deque<Control> controls_;
    void* current_ = nullptr;
};

// A window w_main with a command button, a control made from the user object u_panel and a
// control inherited from an ancestor window (not of w_main's own group).
class ObjectNameCheckTest : public ::testing::Test {
protected:
    ObjectNameCheckTest() {
        QXWS_RegisterModuleResources(Module());
        context_.Heap = heap_;
        context_.ClassTable = table_;
        qxvm::ClassBuilder panel(table_, "app.qxl", "u_panel", QXVM_CLASS_USEROBJECT);
        qxvm::ClassBuilder window(table_, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
        TypeId button = window.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
        // Built on u_panel's class, which is why the panel is declared before the window.
        TypeId panelControl = window.AddInheritedControl("uo_panel", panel.Main(), window.Main());
        // The painted window is in the list along with its controls, so a control cannot take its
        // name either.
        controls_.Add("w_main", kBindingOwnGroupClass, window.Main(), QXVM_CLASS_WINDOW);
        cbOk_ = controls_.Add("cb_ok", kBindingOwnGroupClass, button, QXVM_CLASS_COMMANDBUTTON);
        uoPanel_ = controls_.Add("uo_panel", kBindingOwnGroupClass, panelControl, QXVM_CLASS_USEROBJECT);
        // Without the own-group flag this control is passed over, and its name stays free for
        // others.
        controls_.Add("cb_base", 0, QXVM_NONE_ID, QXVM_CLASS_COMMANDBUTTON);
        std::strcpy(check_.Title, "Name");
        check_.Instance = Module();
        check_.Context = &context_;
        check_.ControlPainter = &controls_;
    }
    ~ObjectNameCheckTest() override {
        QXVM_DestroyClassTable(table_);
        QXWS_UnregisterModuleResources(Module());
    }

    // Renames the control; the message shown, if any, is answered and checked.
    BOOL Rename(void* control, const char* name, UINT expectedMessage) {
        // The check must know which object is being renamed, or a control's own unchanged name
        // would count as a duplicate.
        controls_.SetCurrent(control);
        if (expectedMessage != kNoMessage) responder_.AnswerMessageBox(IDOK);
        // The record of shown boxes grows over a test, so a new one is recognised by comparing
        // counts.
        size_t shownBefore = qxwin::ShownModals().size();
        BOOL accepted = QXWS_DlgVerObjectNameCallBack(name, &check_);
        const auto& shown = qxwin::ShownModals();
        if (expectedMessage == kNoMessage) {
            EXPECT_EQ(shown.size(), shownBefore) << name;
            return accepted;
        }
        EXPECT_EQ(shown.size(), shownBefore + 1) << name;
        // With a wrong count, back() could be an older box or not exist, so the text is not
        // compared.
        if (shown.size() != shownBefore + 1) return accepted;
        const char* format = expectedMessage == QXWS_IDS_DUPLICATE_OBJECT_NAME ? "'%s' is a duplicate object name."
                                                           : "'%s' is an invalid object name.";
        char text[200];
        wsprintfA(text, format, name);
        EXPECT_EQ(shown.back().text, text);
        EXPECT_EQ(shown.back().caption, "Name");
        EXPECT_EQ(shown.back().style, static_cast<UINT>(MB_ICONEXCLAMATION));
        return accepted;
    }

    qxtest::StrictResponder responder_;
    // Declared ahead of the members that use the heap: members are destroyed in reverse order, so
    // the list inside controls_ goes before the heap it was created on.
    struct OwnedHeap {
        QXVM_HEAP heap = QXVM_HeapCreate();
        ~OwnedHeap() { QXVM_HeapDestroy(heap); }
    } ownedHeap_;
    QXVM_HEAP heap_ = ownedHeap_.heap;
    ClassTableRecord* table_ = QXVM_CreateClassTable();
    ContextRecord context_{};
    FakeControls controls_{heap_};
    ObjectNameCheck check_{};
    void* cbOk_ = nullptr;
    void* uoPanel_ = nullptr;
};

TEST_F(ObjectNameCheckTest, RenamesAreAcceptedOrRefusedWithTheirMessage) {
    struct Case {
        const char* name;
        bool renameThePanel;
        UINT message;
    } cases[] = {
        {"cb_ok", false, kNoMessage},       // its own name
        {"CB_OK", false, kNoMessage},       // its own name in other letters
        {"cb_cancel", false, kNoMessage},
        {"cb_base", false, kNoMessage},     // a control of the ancestor's group does not clash
        {"UO_Panel", false, QXWS_IDS_DUPLICATE_OBJECT_NAME},    // another control's name, ignoring case
        {"W_MAIN", false, QXWS_IDS_DUPLICATE_OBJECT_NAME},      // the painted object's name
        {"u_panel", false, QXWS_IDS_INVALID_OBJECT_NAME},       // the class a control is built on
        {"U_PANEL", true, QXWS_IDS_INVALID_OBJECT_NAME},        // ... also for that control itself
        {"9lives", false, QXWS_IDS_INVALID_OBJECT_NAME},        // refused by the library manager
        {"if", false, QXWS_IDS_INVALID_OBJECT_NAME},
        {"", false, QXWS_IDS_INVALID_OBJECT_NAME},
    };
    // The control stays in the list under its first name throughout; the callback judges a
    // proposed name and the cases do not build on one another.
    for (const Case& c : cases) {
        BOOL accepted = Rename(c.renameThePanel ? uoPanel_ : cbOk_, c.name, c.message);
        EXPECT_EQ(accepted != FALSE, c.message == kNoMessage) << c.name;
    }
}

TEST_F(ObjectNameCheckTest, ALaterDuplicateReplacesAClassNameClash) {
    // Added last, so the walk meets it after uo_panel. The class name clash there must not end the
    // walk, because the exact duplicate further on decides which message is shown.
    controls_.Add("U_Panel", kBindingOwnGroupClass, QXVM_NONE_ID, QXVM_CLASS_COMMANDBUTTON);
    EXPECT_FALSE(Rename(cbOk_, "u_panel", QXWS_IDS_DUPLICATE_OBJECT_NAME));
}

TEST_F(ObjectNameCheckTest, TheWalkUsesTheListsCursorAndLeavesItAtTheEnd) {
    QXVM_ListFirst(controls_.ControlList());
    EXPECT_TRUE(Rename(cbOk_, "cb_cancel", kNoMessage));
    // The check moves the list's single cursor, so calling it in the middle of another walk over
    // the same list loses that walk's place.
    EXPECT_EQ(controls_.ControlList()->cursor, nullptr);
}

TEST_F(ObjectNameCheckTest, TheDialogFieldIsCheckedWithTheDialogsCaptionAndSelectedWhenRefused) {
    HWND dialog = CreateWindowExA(0, "#32770", "Rename Control", WS_POPUP | WS_VISIBLE, 0, 0, 200, 80, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND field = CreateWindowExA(0, "Edit", "uo_panel", WS_CHILD | WS_VISIBLE, 5, 5, 100, 12, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kNameFieldId)), nullptr, nullptr);
    // The field holds "uo_panel" while cb_ok is being renamed, which makes it a duplicate.
    controls_.SetCurrent(cbOk_);
    responder_.AnswerMessageBox(IDOK);
    EXPECT_FALSE(QXWS_VerifyDialogNameField(dialog, &check_));
    // The caption comes from the dialog's window text, not from the "Name" in check_.Title.
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Rename Control");
    EXPECT_EQ(GetFocus(), field);
    DWORD start = 0, end = 0;
    SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // The eight characters of "uo_panel" are selected from start to end, so typing replaces the
    // refused name.
    EXPECT_EQ(end, 8u);

    SetWindowTextA(field, "cb_cancel");
    EXPECT_TRUE(QXWS_VerifyDialogNameField(dialog, &check_));
}

class LowerCaseEditTest : public ::testing::Test {
protected:
    // Types the text into a field that carries the lower-casing procedure; answers its text.
    std::string TypeIntoField(const std::string& typed) {
        HWND field = CreateWindowExA(0, "Edit", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 12, nullptr, nullptr,
                                     nullptr, nullptr);
        // The previous procedure is not saved here, so the lower-casing one has to reach the edit
        // control's normal handling by itself.
        SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QXWS_LowerCaseEditProc));
        // Typed text goes to the window with the focus.
        SetFocus(field);
        qxwin::TypeText(typed);
        char text[100] = "";
        GetWindowTextA(field, text, sizeof text);
        DestroyWindow(field);
        return text;
    }

    qxtest::StrictResponder responder_;
};

TEST_F(LowerCaseEditTest, TypedCharactersArriveInLowerCase) {
    // Digits, spaces, the underscore and '#' pass unchanged.
    EXPECT_EQ(TypeIntoField("CB_Ok 1#"), "cb_ok 1#");
    EXPECT_EQ(TypeIntoField("\x83" "A"), "\x83" "a");  // no lead bytes on a single-byte page
}

// Traced through the input: W becomes w, the pair 0x83 0x41 stays, X becomes x and the pair 0x83
// 0x42 stays. Lowering a trail byte would turn the character into another one.
TEST_F(LowerCaseEditTest, TheTrailByteOfADoubleByteCharacterStaysAsTyped) {
    qxtest::CodePageScope page(932);
    // 0x83 0x41 is one character whose trail byte is the code of 'A'.
    EXPECT_EQ(TypeIntoField("W_\x83" "AX\x83" "B"), "w_\x83" "Ax\x83" "B");
}

}  // namespace
