// What `dump` prints of the host and the painters: the window tree, the views of the active
// painter, the log of modals, the stored source of a library entry and the property list.
// Every line is deterministic: window handles and times never appear.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qxdev/layout_manager.h"
#include "platform/qxdev/properties_view.h"
#include "platform/host/output_pane.h"
#include "platform/qxsys/object_run.h"
#include "platform/qxvm/ole_objects.h"

namespace qxhost {

// "run CAPTION", then per rowsheet "  CONTROL DATAOBJECT N rows", its column names and one line
// a row, values between " | " in their columns' display formats (a check box's value as it is).
std::string DescribeRun(const std::string& caption, std::vector<QXSYS_RunRowsheet>& rowsheets);
// "CODE active|- visible|hidden (left,top)-(right,bottom)" for each view, in layout order.
std::string DescribeViews(const std::vector<QXDEV_ShownView>& views);
// The source text of the entry NAME (or NAME.EXT) of the library, with its line ends as newlines;
// the reason when there is none.
bool ReadEntrySource(const std::string& library, const std::string& name, std::string* text, std::string* error);
// "Label (name) = value" for each entry the list shows, as its rows show it: under "[Group]"
// headers, a choice by its text, grayed entries marked "(read-only)".
std::string DescribeProperties(const CQXDEV_PropertyList& list);
// "Label = value" for each entry row in view, as the list's window last drew it: the last text
// drawn in each of the row's two cells (what a later painting covered is gone from its drawing).
std::string DescribeDrawnProperties(const CQXDEV_PropertiesView& view);
// "NAME: CLASS contents=yes|no display=content|icon" and a line per property: `  NAME="VALUE"`.
std::string DescribeOleObject(const std::string& name, QXVM_OleObject& object);
// Without a tab: "output: visible|hidden, front TAB" and a line per tab, `  NAME "TITLE" (N lines)`;
// with one: its lines. False (with the reason) for a tab the pane lacks.
bool DescribeOutputPane(const OutputPaneState& pane, const std::string& tab, std::string* text);

}  // namespace qxhost
