// Specify Action Parameters: the values of a function action's arguments, one labelled edit per
// argument, made into the call text the button's clicked script holds. A call read back from a
// script fills the edits again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

class CQXWS_FormPainter;

// The label of an argument: its first character and each one after a "_" upper-cased, every "_"
// a blank, ":" appended (as_table_name gives "As Table Name:").
std::string PF_ParmLabel(const char* argumentName);
// The arguments of a call text, from the text after its first "(" outside comments and string
// literals: each starts at its first non-blank character and ends at a blank, ",", ")" or the
// start of a comment outside quotes, the quotes kept (a "~" inside quotes keeps the character
// after it); comments between arguments are passed over; the scan stops at the end (a null
// character ends the text) or at a ")" where an argument would start.
std::vector<std::string> PF_ParmScanCall(std::string_view call);
// A string argument's value as a quoted string: the quote it begins with (a double quote when it
// begins with none), trailing blanks dropped, closed by that quote; a quote of that kind inside
// is written "~" and the quote, so that an empty value gives "" and a closing quote is never
// doubled.
std::string PF_ParmQuoteString(std::string_view typed);

// Narrows the control by d pixels (narrow nonzero) or moves it d pixels to the left, keeping its
// other coordinates, without redrawing, activating or changing the z-order.
void PF_DlgParmMoveControl(HWND dialog, int id, int d, BOOL narrow);
// Builds the call from the edits; kept in the current action when it compiles (and the dialog
// ends with 1), refused with a message otherwise.
void PF_DlgParmOK(HWND dialog, CQXWS_FormPainter* painter);
QXWS_EXPORT INT_PTR CALLBACK PF_DlgParmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
