/*
 * Checks how a scripted session deals with message boxes and popup menus without a user. While a
 * SessionModals object lives, a box returns at once with a queued answer or its default button.
 * Answers and expectations are queued with their script line before the modal opens; Settle then
 * reports what went wrong in the command just run, and Finish what is still waiting at the end.
 */
#include "tools/qxhost/session_modals.h"

#include <gtest/gtest.h>

#include "tests/support/window_test.h"

namespace {

class SessionModalsTest : public qxtest::WindowTest {};

TEST_F(SessionModalsTest, AnUnansweredBoxTakesItsDefaultAndAnAnsweredOneTheAnswer) {
    qxhost::SessionModals modals;
    testing::internal::CaptureStdout();
    // The second of Yes, No and Cancel is No, so MB_DEFBUTTON2 makes IDNO the default.
    EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Window", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(modals.Settle(3), std::nullopt);
    modals.AnswerMessageBox(4, IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Window", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(modals.Settle(5), std::nullopt);
    // The box that took its default is printed; the one with a queued answer appears in the log
    // alone.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "modal: \"Window\": \"Save changes?\" -> no\n");
    EXPECT_EQ(modals.Log(), (std::vector<std::string>{"message box \"Window\": \"Save changes?\" -> no (default)",
                                                      "message box \"Window\": \"Save changes?\" -> cancel"}));
    EXPECT_EQ(modals.Finish(), std::nullopt);
}

TEST_F(SessionModalsTest, AnExpectedBoxIsCheckedAndAMissingOneReportedWithItsLine) {
    qxhost::SessionModals modals;
    modals.ExpectMessageBox(3, "Library Does Not Exist");
    modals.ExpectMessageBox(7, "Saved.");
    testing::internal::CaptureStdout();
    MessageBoxA(nullptr, "The library is gone", "Error", MB_OK);
    testing::internal::GetCapturedStdout();
    std::optional<qxhost::SessionFailure> failure = modals.Settle(4);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 3);
    EXPECT_EQ(failure->message, "expect messagebox: expected \"Library Does Not Exist\", got \"The library is gone\"");
    failure = modals.Finish();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 7);
    EXPECT_EQ(failure->message, "expect messagebox: expected \"Saved.\", but no message box was shown");
}

// A popup answer waits for the command after it: until a popup menu takes it, it is told with
// its line; other answers waiting are not.
TEST_F(SessionModalsTest, APopupAnswerThatNoMenuTookIsToldUntilAMenuTakesIt) {
    qxhost::SessionModals modals;
    modals.AnswerMessageBox(2, IDOK);
    EXPECT_EQ(modals.UntakenPopup(), std::nullopt);
    modals.AnswerPopup(3, "Delete");
    std::optional<qxhost::SessionFailure> untaken = modals.UntakenPopup();
    ASSERT_TRUE(untaken);
    EXPECT_EQ(untaken->line, 3);
    EXPECT_EQ(untaken->message, "answer popup: no popup menu took this answer (pick \"Delete\"): the command after it opened none");
    MessageBoxA(nullptr, "Deleted.", "Window", MB_OK);
    EXPECT_EQ(modals.Settle(4), std::nullopt);
    ASSERT_TRUE(modals.UntakenPopup());
    HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HMENU popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 7, "&Delete");
    // "Delete" picks the item "&Delete", so the mnemonic mark does not count. Without
    // TPM_RETURNCMD the call returns TRUE and not the id 7.
    EXPECT_EQ(TrackPopupMenu(popup, TPM_RIGHTBUTTON, 10, 10, 0, owner, nullptr), TRUE);
    EXPECT_EQ(modals.Settle(5), std::nullopt);
    EXPECT_EQ(modals.UntakenPopup(), std::nullopt);
    DestroyMenu(popup);
    // Both answers have been taken by now, so nothing is left to report.
    EXPECT_EQ(modals.Finish(), std::nullopt);
}

TEST_F(SessionModalsTest, AnAnswerThatNoModalTookIsReported) {
    qxhost::SessionModals modals;
    modals.AnswerMessageBox(9, IDYES);
    std::optional<qxhost::SessionFailure> failure = modals.Finish();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 9);
    EXPECT_EQ(failure->message, "answer: no modal took this answer (yes)");
}

TEST_F(SessionModalsTest, AButtonTheBoxDoesNotHaveFailsTheCommand) {
    qxhost::SessionModals modals;
    modals.AnswerMessageBox(2, IDYES);
    testing::internal::CaptureStdout();
    EXPECT_EQ(MessageBoxA(nullptr, "Done.", "Window", MB_OK), IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::optional<qxhost::SessionFailure> failure = modals.Settle(3);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->line, 3);
    EXPECT_EQ(failure->message, "message box \"Window\": \"Done.\" has no button 6 (default answer taken)");
    EXPECT_EQ(modals.Log(), std::vector<std::string>{"message box \"Window\": \"Done.\" -> ok (default)"});
}

// A warning or error box shown from the place given on is what a save failed with; an
// information box is not, nor a box the session expects.
TEST_F(SessionModalsTest, AWarningOrErrorBoxShownSinceAPlaceIsTold) {
    qxhost::SessionModals modals;
    testing::internal::CaptureStdout();
    MessageBoxA(nullptr, "Earlier trouble.", "Window", MB_OK | MB_ICONEXCLAMATION);
    // The count of boxes shown so far serves as the mark, which keeps the earlier warning out of
    // the checks below.
    const size_t before = qxwin::ShownModals().size();
    MessageBoxA(nullptr, "Saved.", "Window", MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(modals.WarningSince(before), std::nullopt);
    for (UINT icon : {UINT(MB_ICONEXCLAMATION), UINT(MB_ICONHAND)}) {
        // A fresh mark for each icon, so that the second turn cannot pass on the first turn's box.
        const size_t from = qxwin::ShownModals().size();
        MessageBoxA(nullptr, "Save of object failed.", "Window", MB_OK | icon);
        EXPECT_EQ(modals.WarningSince(from), "Save of object failed.") << icon;
    }
    // The expectation comes after the boxes, yet it excludes them: the match is by text, and one
    // expectation covers both boxes shown with it.
    modals.ExpectMessageBox(9, "Save of object failed.");
    EXPECT_EQ(modals.WarningSince(before), std::nullopt);
    testing::internal::GetCapturedStdout();
}

}  // namespace
