/*
 * Ties a strict responder to a test's lifetime, turning each problem it reports into a test
 * failure.
 */
#include "tests/support/strict_responder.h"

#include <gtest/gtest.h>

namespace qxtest {

StrictResponder::StrictResponder()
    : qxwin::Responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; }) {
    qxwin::ClearShownModals();
    qxwin::InstallResponder(this);
}

StrictResponder::~StrictResponder() {
    // Checked before the resets below, while the untaken answers can still be counted.
    if (Pending() != 0) ADD_FAILURE() << Pending() << " answer(s) of the responder were never taken";
    qxwin::InstallResponder(nullptr);
    qxwin::ResetWindowManager();
    qxwin::ResetClipboard();
}

}  // namespace qxtest
