/*
 * Holds the texts for generated action scripts in a constant table and hands out a view of it that
 * callers need not free.
 */
#include "resources/action_strings.h"

namespace {

// The retrieve text has two placeholders, both for the control's name, so the name is passed
// twice.
constexpr qxwin::StringResource kTexts[] = {
    {QXWS_IDS_ACTION_CLOSE, "Close"},
    {QXWS_IDS_ACTION_PRINT_SETUP, "Print_Setup"},
    {QXWS_IDS_ACTION_SCRIPT_HEAD, "on clicked;"},
    {QXWS_IDS_ACTION_SCRIPT_END, "\r\nend on"},
    {QXWS_IDS_FORM_OPEN_SCRIPT_HEAD, "on open; call super::open;\r\n"},
    {QXWS_IDS_FORM_OPEN_SCRIPT_RETRIEVE, "%s.SetTransObject( sqlca )\r\n%s.Retrieve()\r\n"},
    {QXWS_IDS_ACTION_PARAMETERS_INVALID, "Error in parameter specification. Please make sure you have entered valid values."},
};

}  // namespace

std::span<const qxwin::StringResource> QXWS_ActionStrings() { return kTexts; }
