/*
 * Holds two fixed tables that tie a command id to a menu text and a run-time class code, one for
 * controls and one for non-visual objects, and hands them out as spans. Row order is menu order,
 * so a caller builds a menu by walking a table and finds a class by searching it for the command.
 * A separate test tells which control tools need an answer from the user before anything can be
 * placed.
 */
#include "framework/controls/insert_commands.h"

#include "framework/painter/command_ids.h"
#include "platform/qxvm/type_codes.h"

// The span points into a static array, so it stays valid after the return; a plain local array
// would leave it dangling. The span takes its length from the array, so a new row needs no count
// changed here.
std::span<const QXWS_InsertCommand> QXWS_InsertControlTools() {
    static constexpr QXWS_InsertCommand kTools[] = {
        {QXWS_CMD_TOOL_COMMANDBUTTON, "CommandButton", QXVM_CLASS_COMMANDBUTTON},
        {QXWS_CMD_TOOL_PICTUREBUTTON, "PictureButton", QXVM_CLASS_PICTUREBUTTON},
        {QXWS_CMD_TOOL_CHECKBOX, "CheckBox", QXVM_CLASS_CHECKBOX},
        {QXWS_CMD_TOOL_RADIOBUTTON, "RadioButton", QXVM_CLASS_RADIOBUTTON},
        {QXWS_CMD_TOOL_STATICTEXT, "StaticText", QXVM_CLASS_STATICTEXT},
        {QXWS_CMD_TOOL_STATICHYPERLINK, "StaticHyperLink", QXVM_CLASS_STATICHYPERLINK},
        {QXWS_CMD_TOOL_PICTURE, "Picture", QXVM_CLASS_PICTURE},
        {QXWS_CMD_TOOL_PICTUREHYPERLINK, "PictureHyperLink", QXVM_CLASS_PICTUREHYPERLINK},
        {QXWS_CMD_TOOL_GROUPBOX, "GroupBox", QXVM_CLASS_GROUPBOX},
        {QXWS_CMD_TOOL_LINE, "Line", QXVM_CLASS_LINE},
        {QXWS_CMD_TOOL_OVAL, "Oval", QXVM_CLASS_OVAL},
        {QXWS_CMD_TOOL_RECTANGLE, "Rectangle", QXVM_CLASS_RECTANGLE},
        {QXWS_CMD_TOOL_ROUNDRECTANGLE, "RoundRectangle", QXVM_CLASS_ROUNDRECTANGLE},
        {QXWS_CMD_TOOL_SINGLELINEEDIT, "SingleLineEdit", QXVM_CLASS_SINGLELINEEDIT},
        {QXWS_CMD_TOOL_EDITMASK, "EditMask", QXVM_CLASS_EDITMASK},
        {QXWS_CMD_TOOL_MULTILINEEDIT, "MultiLineEdit", QXVM_CLASS_MULTILINEEDIT},
        {QXWS_CMD_TOOL_RICHTEXTEDIT, "RichTextEdit", QXVM_CLASS_RICHTEXTEDIT},
        {QXWS_CMD_TOOL_HSCROLLBAR, "HScrollBar", QXVM_CLASS_HSCROLLBAR},
        {QXWS_CMD_TOOL_VSCROLLBAR, "VScrollBar", QXVM_CLASS_VSCROLLBAR},
        {QXWS_CMD_TOOL_HTRACKBAR, "HTrackBar", QXVM_CLASS_HTRACKBAR},
        {QXWS_CMD_TOOL_VTRACKBAR, "VTrackBar", QXVM_CLASS_VTRACKBAR},
        {QXWS_CMD_TOOL_HPROGRESSBAR, "HProgressBar", QXVM_CLASS_HPROGRESSBAR},
        {QXWS_CMD_TOOL_VPROGRESSBAR, "VProgressBar", QXVM_CLASS_VPROGRESSBAR},
        {QXWS_CMD_TOOL_DROPDOWNLISTBOX, "DropDownListBox", QXVM_CLASS_DROPDOWNLISTBOX},
        {QXWS_CMD_TOOL_DROPDOWNPICTURELISTBOX, "DropDownPictureListBox", QXVM_CLASS_DROPDOWNPICTURELISTBOX},
        {QXWS_CMD_TOOL_LISTBOX, "ListBox", QXVM_CLASS_LISTBOX},
        {QXWS_CMD_TOOL_PICTURELISTBOX, "PictureListBox", QXVM_CLASS_PICTURELISTBOX},
        {QXWS_CMD_TOOL_LISTVIEW, "ListView", QXVM_CLASS_LISTVIEW},
        {QXWS_CMD_TOOL_TREEVIEW, "TreeView", QXVM_CLASS_TREEVIEW},
        {QXWS_CMD_TOOL_TAB, "Tab", QXVM_CLASS_TAB},
        {QXWS_CMD_TOOL_ROWSHEET, "RowSheet", QXVM_CLASS_ROWSHEET},
        {QXWS_CMD_TOOL_GRAPH, "Graph", QXVM_CLASS_GRAPH},
        {QXWS_CMD_TOOL_OLE, "OLE...", QXVM_CLASS_OLECONTROL},
        {QXWS_CMD_TOOL_USER_OBJECT, "UserObject...", QXVM_CLASS_USEROBJECT},
    };
    return kTools;
}

// Rows are not sorted by id: 40045 stands third, and 40347 comes between 40341 and 40342. Look a
// command up by a linear search, and don't sort the rows, since that would reorder the menu.
std::span<const QXWS_InsertCommand> QXWS_InsertObjectCommands() {
    // The last row shares its text, "UserObject...", with the last control tool but has its own
    // command constant and base class, so identify a row by its command and not by its text.
    static constexpr QXWS_InsertCommand kObjects[] = {
        {40327, "AdoResultSet", QXVM_CLASS_ADORESULTSET},
        {40328, "Connection", QXVM_CLASS_CONNECTION},
        {40045, "DataStore", QXVM_CLASS_DATASTORE},
        {40329, "DynamicDescriptionArea", QXVM_CLASS_DYNAMICDESCRIPTIONAREA},
        {40330, "DynamicStagingArea", QXVM_CLASS_DYNAMICSTAGINGAREA},
        {40331, "Error", QXVM_CLASS_ERROR},
        {40332, "InternetResult", QXVM_CLASS_INTERNETRESULT},
        {40333, "TorvanORB", QXVM_CLASS_TORVANORB},
        {40334, "MailSession", QXVM_CLASS_MAILSESSION},
        {40335, "Message", QXVM_CLASS_MESSAGE},
        {40336, "OleObject", QXVM_CLASS_OLEOBJECT},
        {40337, "OleStorage", QXVM_CLASS_OLESTORAGE},
        {40338, "OleStream", QXVM_CLASS_OLESTREAM},
        {40339, "OleTxnObject", QXVM_CLASS_OLETXNOBJECT},
        {40340, "Pipeline", QXVM_CLASS_PIPELINE},
        {40341, "Profiling", QXVM_CLASS_PROFILING},
        {40347, "SslCallback", QXVM_CLASS_SSLCALLBACK},
        {40342, "Timing", QXVM_CLASS_TIMING},
        {40343, "TraceFile", QXVM_CLASS_TRACEFILE},
        {40344, "TraceTree", QXVM_CLASS_TRACETREE},
        {40345, "Transaction", QXVM_CLASS_TRANSACTION},
        {QXWS_CMD_INSERT_USER_OBJECT, "UserObject...", QXVM_CLASS_NONVISUALOBJECT},
    };
    return kObjects;
}

// A further tool that asks first must be added here as well as to the control table.
// QXWS_CMD_INSERT_USER_OBJECT is not compared, although its class is chosen by name too, because
// it belongs to the non-visual table.
bool QXWS_ToolAsksFirst(UINT command) { return command == QXWS_CMD_TOOL_USER_OBJECT || command == QXWS_CMD_TOOL_OLE; }
