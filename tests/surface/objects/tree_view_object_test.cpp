/*
 * Checks how property changes on a live tree view reach its definition, its extension record and
 * its window. Style properties replace the window, while record properties such as the indent or
 * the picture list change only the record and leave the window in place. The tests therefore
 * compare three things after a change: the window handle, the style of the window itself and the
 * style kept in the definition. Heap block counts show whether rebuilding keeps the record's
 * memory balanced.
 */
#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxvm/heap.h"
#include "platform/qxvm/list_control_records.h"
#include "platform/win32/common_controls.h"
#include "platform/win32/headless.h"
#include "surface/objects/tree_view_object.h"

namespace {

using namespace qxtest;

class TreeViewObjectTest : public ControlClassTest {
protected:
    // The cast is unchecked, so pass only an object whose definition is a tree view's.
    static TreeViewDefinitionExtension* Record(CQXWS_Object* tree) {
        return static_cast<TreeViewDefinitionExtension*>(tree->Definition->Extension1);
    }
    // Reads the style from the window itself, to be held against Definition->Style, which is a
    // separate copy.
    static DWORD WindowStyle(CQXWS_Object* tree) { return DWORD(GetWindowLongA(tree->Definition->Window, GWL_STYLE)); }
};

// The style properties remake the window with their bit; HideSelection sets its bit when false.
TEST_F(TreeViewObjectTest, StylePropertiesRebuildTheTree) {
    struct Case {
        QXWS_PropertyAtom name;
        DWORD bit;
        bool setWhen;  // the property value that sets the bit
    };
    const Case cases[] = {
        {QXWS_PropertyAtom::HasLines, TVS_HASLINES, true},
        {QXWS_PropertyAtom::EditLabels, TVS_EDITLABELS, true},
        {QXWS_PropertyAtom::DisableDragDrop, TVS_DISABLEDRAGDROP, true},
        {QXWS_PropertyAtom::HideSelection, TVS_SHOWSELALWAYS, false},
    };
    CQXWS_Object* tree = Live(QXVM_CLASS_TREEVIEW);
    for (const Case& c : cases) {
        // Two flips bring the bit back to where it started, so one case does not alter the style
        // the next begins with.
        for (int flip = 0; flip < 2; ++flip) {
            // Each step turns the bit over, so that the style changes.
            const bool bitSet = (tree->Definition->Style & c.bit) == 0;
            // With HideSelection and its bit clear, bitSet is true and setWhen false, so the value
            // is FALSE, which sets TVS_SHOWSELALWAYS. With HasLines in the same state the value is
            // TRUE.
            const BOOL value = bitSet == c.setWhen;
            SCOPED_TRACE(testing::Message() << int(c.name) << " " << value);
            // The old handle is kept to show that the window was really replaced and destroyed,
            // not just restyled.
            HWND old = tree->Definition->Window;
            ASSERT_EQ(tree->SetBooleanProperty(QXWS_Atom(c.name), value), S_OK);
            ASSERT_NE(tree->Definition->Window, nullptr);
            EXPECT_NE(tree->Definition->Window, old);
            EXPECT_FALSE(IsWindow(old));
            EXPECT_EQ((WindowStyle(tree) & c.bit) != 0, bitSet);
            EXPECT_EQ((tree->Definition->Style & c.bit) != 0, bitSet);
        }
    }
}

// Record fields reach the run-time with the definition; the window stays.
TEST_F(TreeViewObjectTest, RecordPropertiesKeepTheWindow) {
    CQXWS_Object* tree = Live(QXVM_CLASS_TREEVIEW);
    // A first rebuild gives the definition the records it keeps from then on.
    tree->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::HasLines), (tree->Definition->Style & TVS_HASLINES) == 0);
    HWND window = tree->Definition->Window;
    const size_t blocks = qxvm::HeapBlockCount(tree->Heap());
    EXPECT_EQ(tree->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Indent), SHORT(-5)), S_OK);
    // The second item has no quotes. The call still succeeds, and the list kept is "a.bmp"
    // followed by the closing null.
    CQX_StringPtr pictures = QX_MakeString(R"({"a.bmp", x})");
    EXPECT_EQ(tree->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::PictureName), pictures.Get()), S_OK);
    EXPECT_EQ(tree->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::StatePictureMaskColor), 0x123456), S_OK);
    EXPECT_EQ(tree->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::DeleteItems), TRUE), S_OK);
    EXPECT_EQ(tree->Definition->Window, window);
    EXPECT_EQ(Record(tree)->Indent, -5);
    ASSERT_NE(Record(tree)->PictureName, nullptr);
    EXPECT_STREQ(Record(tree)->PictureName[0], "a.bmp");
    EXPECT_EQ(Record(tree)->PictureName[1], nullptr);  // the list stops at the fault
    EXPECT_EQ(Record(tree)->StatePictureMaskColor, 0x123456u);
    EXPECT_EQ(Record(tree)->DeleteItems, 1u);

    // A rebuild takes the picture list over and leaves no block behind.
    const size_t withList = qxvm::HeapBlockCount(tree->Heap());
    EXPECT_GT(withList, blocks);
    // The values alternate, so whatever the style was before, at least the last three differ from
    // the state they meet and cause a rebuild.
    for (BOOL lines : {FALSE, TRUE, FALSE, TRUE})
        tree->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::HasLines), lines);
    // An equal count means that the rebuilds freed as many blocks as they allocated; a list copied
    // without freeing the old one would raise it.
    EXPECT_EQ(qxvm::HeapBlockCount(tree->Heap()), withList);
    ASSERT_NE(Record(tree)->PictureName, nullptr);
    EXPECT_STREQ(Record(tree)->PictureName[0], "a.bmp");
}

// Border changes the window only through the border kind; the flag itself adds no WS_BORDER.
TEST_F(TreeViewObjectTest, BorderReachesTheWindowThroughTheBorderKind) {
    CQXWS_Object* tree = Live(QXVM_CLASS_TREEVIEW);
    ASSERT_EQ(tree->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), FALSE), S_OK);
    EXPECT_EQ(tree->Definition->BorderStyle, 0u);
    // Applying border kind 0 to the style again must change nothing, which shows the style already
    // agrees with that kind.
    EXPECT_EQ(tree->Definition->Style, QXVM_BorderStyle(tree->Definition->Style, 0));
    EXPECT_EQ(WindowStyle(tree) & WS_BORDER, 0u);
    HWND window = tree->Definition->Window;
    // The value 6 is answered with S_OK, yet the border kind stays 0 and the window is not remade.
    EXPECT_EQ(tree->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::BorderStyle), 6), S_OK);
    EXPECT_EQ(tree->Definition->BorderStyle, 0u);
    EXPECT_EQ(tree->Definition->Window, window);
}

// Enabled is set to FALSE in both rounds, but only the visible tree ends up with a disabled
// window; the hidden one keeps an enabled window even though its property says otherwise.
TEST_F(TreeViewObjectTest, ADisabledTreeIsDisabledOnlyOnceShown) {
    for (BOOL visible : {TRUE, FALSE}) {
        SCOPED_TRACE(visible);
        CQXWS_Object* tree = Live(QXVM_CLASS_TREEVIEW);
        tree->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Visible), visible);
        painter->ShowInvisibles = 0;
        ASSERT_EQ(tree->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Enabled), FALSE), S_OK);
        // A further style property is set after Enabled, so the window is examined as it stands
        // after both changes.
        ASSERT_EQ(tree->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::HasButtons), FALSE), S_OK);
        ASSERT_NE(tree->Definition->Window, nullptr);
        // For visible TRUE the window must be disabled, for FALSE it must be enabled.
        EXPECT_EQ(IsWindowEnabled(tree->Definition->Window) != FALSE, !visible);
    }
}

}  // namespace
