/*
 * Exercises a script view as a whole: the settings it reads when created, the resources views
 * share, reference counting and teardown, the questions asked on closing, and the layout with its
 * splitters and pane buttons. The fixture makes the views over a real container and parent window.
 * Many tests then set the view's public fields by hand and call a single step such as Layout or
 * BeginSplitterDrag, so they rely on which fields that step reads. Message boxes are answered by a
 * responder that must be installed before the call that shows one.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/headless.h"
#include "tests/painters/script/script_view_fixture.h"
#include "resources/string_ids.h"
#include "tests/support/allocation_walk.h"

// It stands in the global namespace because that is where RECT lives: the test library finds the
// operator through its argument's namespace and would not see one in the unnamed namespace.
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

using qxtest::ScriptViewTest;

TEST_F(ScriptViewTest, SettingsGiveTheMessageOptionsAndTheCompilerBits) {
    struct Case {
        const char* name;
        const char* information;  // null: the key is not written
        const char* obsolete;
        BYTE options;
        DWORD compilerBits;
    };
    // Of the 15 for everything on, information messages are the 4 and obsolete ones the 8: both
    // off leaves 3, and obsolete alone off leaves 7. The compiler bits run the other way, as a set
    // bit turns the messages off. The last two cases write both keys, so neither depends on a
    // value left by the case before.
    const Case cases[] = {
        {"an empty settings file", nullptr, nullptr, 15, 0},
        {"information and obsolete messages off", "0", "0", 3, QXCMP_OPTION_NO_INFORMATION | QXCMP_OPTION_NO_OBSOLETE},
        {"only obsolete messages off", "1", "0", 7, QXCMP_OPTION_NO_OBSOLETE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (test.information != nullptr) WriteSetting("qx", "InformationMessages", test.information);
        if (test.obsolete != nullptr) WriteSetting("qx", "ObsoleteMessages", test.obsolete);
        // Both bits are set beforehand, so the first case proves that creating a view clears them
        // as well as sets them.
        Context()->Compiler->Options = QXCMP_OPTION_NO_INFORMATION | QXCMP_OPTION_NO_OBSOLETE;
        CQXWS_ScriptView* view = Make();
        EXPECT_EQ(view->messageOptions, test.options);
        EXPECT_EQ(Context()->Compiler->Options & (QXCMP_OPTION_NO_INFORMATION | QXCMP_OPTION_NO_OBSOLETE), test.compilerBits);
        EXPECT_EQ(view->quickfillOn, 0u);
        EXPECT_EQ(view->quickfillType, 0u);
        EXPECT_EQ(view->autoPopup, 0u);
        EXPECT_EQ(view->statementTemplatesOn, 0u);
        EXPECT_EQ(view->quickfillDelay, 1000u);
        EXPECT_EQ(pane.caption, "Script");
        EXPECT_EQ(pane.shortCaption, "Script");
        Discard(view);
    }
}

TEST_F(ScriptViewTest, TheFirstViewMakesTheSharedResourcesAndTheLastRemovesThem) {
    CQXWS_ScriptView* first = Make();
    const HIMAGELIST buttons = CQXWS_ScriptView::PaneButtonImages();
    ASSERT_NE(buttons, nullptr);
    // The six pictures match the button faces 0 to 5 checked further down.
    EXPECT_EQ(ImageList_GetImageCount(buttons), 6);
    EXPECT_EQ(ImageList_GetImageCount(CQXWS_ScriptView::LineMarkerImages()), 5);
    EXPECT_EQ(ImageList_GetImageCount(CQXWS_ScriptView::PopupItemImages()), 9);
    CQXWS_ScriptView* second = Make();
    EXPECT_EQ(CQXWS_ScriptView::PaneButtonImages(), buttons);
    EXPECT_EQ(CQXWS_ScriptView::LiveCount(), 2);
    WNDCLASSA found{};
    EXPECT_TRUE(GetClassInfoA(g_qxwsProcess.workspaceInstance, "CQXWS_ScriptView", &found));
    Discard(first);
    // One view is still alive, so the very same image list must remain; it goes, along with the
    // window class, when the second view is discarded.
    EXPECT_EQ(CQXWS_ScriptView::PaneButtonImages(), buttons);
    Discard(second);
    EXPECT_EQ(CQXWS_ScriptView::LiveCount(), 0);
    EXPECT_EQ(CQXWS_ScriptView::PaneButtonImages(), nullptr);
    EXPECT_FALSE(GetClassInfoA(g_qxwsProcess.workspaceInstance, "CQXWS_ScriptView", &found));
}

TEST_F(ScriptViewTest, TheLastReleaseThroughAnyOfItsInterfacesDeletesTheViewOnce) {
    const IID* interfaces[] = {&IID_IQXWS_View, &IID_IQXWS_NotifySink, &IID_IQXWS_SelectorSite, &IID_IQXWS_EditorSite,
                               &IID_IQXWS_BreakpointSink};
    for (const IID* iid : interfaces) {
        CQXWS_ScriptView* view = Make();
        IUnknown* other = nullptr;
        ASSERT_EQ(view->QueryInterface(*iid, reinterpret_cast<void**>(&other)), S_OK);
        // Discard gives up the fixture's reference, and the view now lives on the one
        // QueryInterface added. Releasing that through the other interface must reach the same
        // counter and return 0.
        Discard(view);
        EXPECT_EQ(CQXWS_ScriptView::LiveCount(), 1);
        EXPECT_EQ(other->Release(), 0u);
        EXPECT_EQ(CQXWS_ScriptView::LiveCount(), 0);
    }
    CQXWS_ScriptView* view = Make();
    // The pointer starts out non-null to show that a refused interface also clears the result.
    void* service = reinterpret_cast<void*>(1);
    EXPECT_EQ(view->QueryInterface(IID_IQXWS_DragDropService, &service), E_NOINTERFACE);
    EXPECT_EQ(service, nullptr);
}

TEST_F(ScriptViewTest, ACreatorThatMeetsAFailedAllocationRefusesTheViewAndLeavesNothing) {
    // A first view fills the platform's process-wide caches (its pictures among them), which
    // outlive every view and are no leak.
    Discard(Make());
    // The view is adopted into the walker's pointer and closed at once, so a successful round
    // leaves a single reference to drop. The creator's own result is returned, as the walker has
    // to tell refusal from success.
    qxtest::WalkAllocationFailures<CQX_IfacePtr<IQXWS_View>>("QXWS_CreateScriptView", [&](CQX_IfacePtr<IQXWS_View>& made) {
        IQXWS_View* view = nullptr;
        HRESULT result = QXWS_CreateScriptView(container.Get(), &pane, parent, &view);
        if (view != nullptr) {
            made = QX_Adopt(view);
            made->Close();
        }
        return result;
    });
    EXPECT_EQ(CQXWS_ScriptView::LiveCount(), 0);
}

TEST_F(ScriptViewTest, WithoutAPainterServiceTheViewHasNoClassAndADisabledEmptyEditor) {
    CQXWS_ScriptView* view = Make();
    // With no painter service registered the view still gets created; it falls back to the
    // selector name and letters a window has.
    EXPECT_EQ(view->objectKind, QXWS_SCRIPT_NO_PAINTER);
    EXPECT_TRUE(QXVM_IsNoneClass(view->currentClassId));
    EXPECT_STREQ(SelectorOf(view)->Setting().objectKindName, "Win");
    EXPECT_STREQ(SelectorOf(view)->Setting().letters, "EAOGI");
    EXPECT_FALSE(IsWindowEnabled(EditorOf(view)->Window()));
    // Starting at 1 makes sure the zero really comes from the editor.
    DWORD length = 1;
    view->editor->GetTextLength(&length);
    EXPECT_EQ(length, 0u);
    EXPECT_STREQ(view->fileFilter, "Script Files (*.scr),*.scr,All Files (*.*),*.*,");
    EXPECT_STREQ(view->defaultExtension, "scr");
    EXPECT_EQ(Code(view), "WSS");
}

TEST_F(ScriptViewTest, AFunctionPainterServiceGivesTheGlobalFunctionSetUp) {
    ServeFunctionPainter();
    CQXWS_ScriptView* view = Make();
    EXPECT_EQ(view->objectKind, QXWS_SCRIPT_GLOBAL_FUNCTION);
    EXPECT_EQ(view->scriptMode, QXWS_MODE_FUNCTION);
    EXPECT_EQ(view->sectionKind, 1u);
    EXPECT_STREQ(SelectorOf(view)->Setting().objectKindName, "GFun");
    EXPECT_STREQ(SelectorOf(view)->Setting().letters, "AG");
    EXPECT_TRUE(SelectorOf(view)->Setting().globalFunction);
    EXPECT_TRUE(EditorOf(view)->FunctionsShown());
    // Creating one view asks the painter for its set-up count exactly once.
    EXPECT_EQ(functionPainter.setUps, 1);
}

TEST_F(ScriptViewTest, TheDeclarationViewAnswersItsCodeAndGivesTheViewCommandsBack) {
    CQXWS_ScriptView* script = Make();
    // The declaration view is made second, so the last check shows that the script view made
    // before it has the view group afterwards.
    CQXWS_ScriptView* declaration = Make(true);
    EXPECT_EQ(Code(declaration), "WSV");
    EXPECT_EQ(Code(script), "WSS");
    EXPECT_TRUE(declaration->wsvFlag);
    EXPECT_TRUE(script->ownsViewGroup);
}

TEST_F(ScriptViewTest, TeardownLeavesNoChildWindowAndNoServiceObject) {
    CQXWS_ScriptView* view = Make();
    // The handles are fetched now because closing the view clears the pointers they are reached
    // through.
    HWND editor = EditorOf(view)->Window();
    HWND selector = SelectorOf(view)->Window();
    HWND tooltip = view->tooltipWindow;
    ASSERT_TRUE(IsWindow(editor) && IsWindow(selector) && IsWindow(tooltip));
    // The extra reference keeps the object alive past Discard, so its cleared fields can be read.
    // It also shows that Close does the teardown and does not leave it to the destructor.
    view->AddRef();
    Discard(view);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_FALSE(IsWindow(selector));
    EXPECT_FALSE(IsWindow(tooltip));
    EXPECT_EQ(view->editor, nullptr);
    EXPECT_EQ(view->selector, nullptr);
    EXPECT_EQ(view->messagePane, nullptr);
    EXPECT_EQ(view->breakpointService, nullptr);
    EXPECT_EQ(view->currentRoutine, QXWS_NO_ROUTINE);
    view->Release();
}

TEST_F(ScriptViewTest, ClosingAViewWithTextAndAClassButNoRoutineAsksToDiscard) {
    CQXWS_ScriptView* view = Make();
    // A class together with text but no current routine is the state in which closing has to ask;
    // the text has no routine it could be saved to.
    view->currentClassId = 0x00010001;
    view->editor->SetText("beep(1)");
    // The responder turns each problem it reports into a test failure.
    qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
    responder.AnswerMessageBox(IDNO);
    qxwin::InstallResponder(&responder);
    // Boxes recorded earlier are dropped so that the count below covers this call alone.
    qxwin::ClearShownModals();
    EXPECT_EQ(view->CanClose(), E_FAIL);
    // The responder is a local object, so it is uninstalled before the fatal check, which could
    // leave the function early.
    qxwin::InstallResponder(nullptr);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].text, "Discard changes and close?");
}

TEST_F(ScriptViewTest, TheOnlyScriptViewOfAFunctionPainterRefusesToClose) {
    ServeFunctionPainter();
    CQXWS_ScriptView* view = Make();
    // The registered function painter makes the difference: no text is set and no question is
    // expected here.
    EXPECT_EQ(view->CanClose(), E_FAIL);
}

// Layout of a 400 by 300 client.
TEST_F(ScriptViewTest, TheButtonsTakeTheTopRightAndTheEditorTheRest) {
    CQXWS_ScriptView* view = Make();
    // Two buttons 20 wide end at the right edge of 400, giving 360 to 380 and 380 to 400. The
    // extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(view->prototypeButton, (RECT{360, 0, 380, 20}));
    EXPECT_EQ(view->messageButton, (RECT{380, 0, 400, 20}));
    const RECT editor = PlaceOf(EditorOf(view)->Window(), view->window);
    EXPECT_EQ(editor.top, view->selectorHeight);
    EXPECT_EQ(editor.bottom, 300);
    EXPECT_EQ(editor.right, 400);
    EXPECT_EQ(SendMessageA(view->tooltipWindow, TTM_GETTOOLCOUNT, 0, 0), 2);
}

TEST_F(ScriptViewTest, SharesOfBothPanesOverAHundredBecomeHalves) {
    struct Case {
        const char* name;
        DWORD prototypeShown;
        LONG expectedPrototype;
        LONG expectedMessage;
    };
    // Two shares of 60 make 120, more than the whole, and both become 50. With one pane hidden
    // nothing competes, so both keep their 60, the hidden one included.
    const Case cases[] = {
        {"both panes", 1, 50, 50},
        {"only the message pane", 0, 60, 60},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CQXWS_ScriptView* view = Make();
        view->prototypeShare = view->messageShare = 60;
        view->prototypePaneShown = test.prototypeShown;
        view->messagePaneShown = 1;
        view->Layout();
        // A second layout must not change the shares again.
        view->Layout();
        EXPECT_EQ(view->prototypeShare, test.expectedPrototype);
        EXPECT_EQ(view->messageShare, test.expectedMessage);
        const RECT editor = PlaceOf(EditorOf(view)->Window(), view->window);
        // The editor ends exactly where the splitter above the message pane begins.
        EXPECT_EQ(editor.bottom, view->lowerSplitter.top);
        Discard(view);
    }
}

TEST_F(ScriptViewTest, ASmallClientGivesNoNegativeHeightAndAnEmptyOneMovesNothing) {
    // A height of 30 leaves little below the selector for an editor and two panes, so the heights
    // left over must stop at zero.
    CQXWS_ScriptView* view = Make(false, 400, 30);
    view->messagePaneShown = 1;
    view->prototypePaneShown = 1;
    view->Layout();
    const RECT editor = PlaceOf(EditorOf(view)->Window(), view->window);
    EXPECT_GE(editor.bottom - editor.top, 0);
    RECT empty{0, 0, 0, 0};
    view->SetRect(&empty);
    // An empty rectangle is ignored: the editor keeps the width from the layout before.
    EXPECT_EQ(PlaceOf(EditorOf(view)->Window(), view->window).right - PlaceOf(EditorOf(view)->Window(), view->window).left,
              editor.right - editor.left);
}

TEST_F(ScriptViewTest, EachButtonShowsTheFaceOfItsState) {
    struct Case {
        DWORD state;
        bool tracking;
        DWORD hot;
        BOOL paneVisible;
        int prototypeFace;
        int messageFace;
    };
    // Prototype faces are even and message faces odd: 0 and 1 at rest, 2 and 3 for a shown pane, 4
    // and 5 for a held button. While the mouse is tracked, state 2 shows the held face just on the
    // button named by hot, 1 for prototype and 2 for message. The other falls back to rest, or,
    // for the message button with its pane visible, to 3.
    const Case cases[] = {
        {0, false, 0, FALSE, 0, 1}, {1, false, 0, FALSE, 2, 3}, {2, false, 0, FALSE, 4, 5},
        {2, true, 0, FALSE, 0, 1},  {2, true, 0, TRUE, 0, 3},    {2, true, 1, FALSE, 4, 1}, {2, true, 2, FALSE, 0, 5},
    };
    CQXWS_ScriptView* view = Make();
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "state " << test.state << " tracking " << test.tracking << " hot " << test.hot);
        view->prototypePaneShown = view->messagePaneShown = test.state;
        view->mouseTracking = test.tracking;
        view->hotPart = test.hot;
        view->messagePaneVisible = test.paneVisible;
        EXPECT_EQ(view->PrototypeButtonFace(), test.prototypeFace);
        EXPECT_EQ(view->MessageButtonFace(), test.messageFace);
    }
    // The flag was set by hand with no real tracking behind it, so it is cleared before the view
    // is closed.
    view->mouseTracking = FALSE;
}

TEST_F(ScriptViewTest, ASplitterReleasedOutsideTheUsableHeightStopsAtItsEdgeAndCancellingKeepsTheShares) {
    struct Case {
        const char* name;
        DWORD splitter;
        int releaseY;
        LONG expectedPrototype;
        LONG expectedMessage;
    };
    CQXWS_ScriptView* view = Make();
    view->messagePaneShown = 1;
    view->prototypePaneShown = 0;
    view->Layout();
    const LONG top = view->selectorHeight;
    const LONG usable = 300 - top;
    // A share is the truncated percentage of the height below the selector. If that height were
    // 276, releasing below the bottom would leave 3 pixels, 300 / 276, so a share of 1; releasing
    // above the top gives 100. The last case releases a third of the way down: 92 of 276 is 33.
    // The lower splitter changes the message share and the upper one the prototype share.
    const Case cases[] = {
        {"the lower splitter below the bottom", QXWS_PART_LOWER_SPLITTER, 400, 33, static_cast<LONG>(100.0 * 3 / usable)},
        {"the lower splitter above the top", QXWS_PART_LOWER_SPLITTER, -50, 33, 100},
        {"the upper splitter half way", QXWS_PART_UPPER_SPLITTER, static_cast<int>(top + usable / 3), static_cast<LONG>(100.0 * (usable / 3) / usable), 33},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each drag changes a share, so both are put back before the next case.
        view->prototypeShare = view->messageShare = 33;
        // BeginSplitterDrag takes the splitter from this field, which is filled here in place of a
        // mouse press on the bar.
        view->draggedSplitter = test.splitter;
        view->BeginSplitterDrag(10, 150);
        view->OnLButtonUp(10, test.releaseY);
        EXPECT_EQ(view->prototypeShare, test.expectedPrototype);
        EXPECT_EQ(view->messageShare, test.expectedMessage);
        EXPECT_FALSE(view->splitterDragging);
    }
    for (UINT cancel : {static_cast<UINT>(WM_CANCELMODE), static_cast<UINT>(WM_RBUTTONDOWN)}) {
        view->messageShare = 33;
        view->draggedSplitter = QXWS_PART_LOWER_SPLITTER;
        view->BeginSplitterDrag(10, 150);
        // The message carries a height of 60, far from the start at 150, so a cancel handled as a
        // release would show up as a changed share.
        SendMessageA(view->window, cancel, 0, MAKELPARAM(10, 60));
        EXPECT_FALSE(view->splitterDragging);
        EXPECT_EQ(view->messageShare, 33);
    }
}

TEST_F(ScriptViewTest, ASplitterDragWithNoUsableHeightKeepsBothShares) {
    CQXWS_ScriptView* view = Make(false, 400, 10);
    // The selector is made as tall as the client, which leaves a usable height of 0; a share
    // worked out from it would divide by zero.
    view->selectorHeight = 10;
    view->prototypeShare = view->messageShare = 33;
    view->draggedSplitter = QXWS_PART_LOWER_SPLITTER;
    view->BeginSplitterDrag(10, 5);
    view->EndSplitterDrag(10, 8);
    EXPECT_EQ(view->prototypeShare, 33);
    EXPECT_EQ(view->messageShare, 33);
}

TEST_F(ScriptViewTest, AMessageLongerThanAnyFixedBlockIsShownWhole) {
    CQXWS_ScriptView* view = Make();
    // With the 22 characters of " inherited from w_base" the text comes to 722, so a cut at a
    // smaller buffer size would fail the comparison.
    const std::string name(700, 'w');
    qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
    responder.AnswerMessageBox(IDOK);
    qxwin::InstallResponder(&responder);
    qxwin::ClearShownModals();
    view->objectKind = QXWS_SCRIPT_WINDOW;
    EXPECT_EQ(view->ShowMessage(MB_OK, QXWS_IDS_CLASS_INHERITED_FROM, name.c_str(), "w_base"), IDOK);
    qxwin::InstallResponder(nullptr);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].text, name + " inherited from w_base");
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "Script");
}

TEST_F(ScriptViewTest, TheCursorOverASplitterIsTheSplitterCursor) {
    CQXWS_ScriptView* view = Make();
    view->messagePaneShown = 1;
    view->Layout();
    // One pixel below its top edge lies inside the bar. SetCursorPos takes screen coordinates,
    // hence the conversion.
    const POINT onBar = qxwin::ScreenPoint(view->window, 50, view->lowerSplitter.top + 1);
    SetCursorPos(onBar.x, onBar.y);
    // WM_SETCURSOR carries a hit code and a mouse message but no position, so the cursor has to be
    // moved first for the view to find it over the bar.
    SendMessageA(view->window, WM_SETCURSOR, reinterpret_cast<WPARAM>(view->window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), CQXWS_ScriptView::SplitterCursor());
    const POINT inEditor = qxwin::ScreenPoint(view->window, 50, 100);
    SetCursorPos(inEditor.x, inEditor.y);
    // The same message with the cursor inside the editor must not keep the splitter cursor from
    // the step before.
    SendMessageA(view->window, WM_SETCURSOR, reinterpret_cast<WPARAM>(view->window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(GetCursor(), CQXWS_ScriptView::SplitterCursor());
}

TEST_F(ScriptViewTest, ThePaneButtonsShowAndHideTheMessagePane) {
    CQXWS_ScriptView* view = Make();
    // This local name hides the fixture's caption pane for the rest of the test.
    auto* pane = static_cast<CQXSCR_MessagePane*>(view->messagePane.Get());
    EXPECT_FALSE(IsWindowVisible(pane->Window()));
    // The point lies inside the message button, 380 to 400 across and 0 to 20 down. Pressing just
    // marks it held; the pane appears on the release over the same button.
    view->OnLButtonDown(390, 10);
    EXPECT_EQ(view->messagePaneShown, QXWS_PANE_HELD);
    view->OnLButtonUp(390, 10);
    EXPECT_EQ(view->messagePaneShown, 1u);
    EXPECT_TRUE(IsWindowVisible(pane->Window()));
    view->OnLButtonDown(390, 10);
    view->OnLButtonUp(200, 200);  // released elsewhere: the pane stays
    EXPECT_EQ(view->messagePaneShown, 1u);
    // The call returns 1 and, as the pane was shown, hides it without the mouse.
    EXPECT_EQ(view->ToggleMessagePane(), 1);
    EXPECT_FALSE(IsWindowVisible(pane->Window()));
}

}  // namespace
