/*
 * Describes the edit dialogs of the server's classes in constant tables and registers them under a
 * handle of its own. The item arrays feed the dialog list, which feeds the resource table that
 * registration passes on by address.
 */
#include "platform/ole/server_resources.h"

#include "platform/win32/resource_registry.h"

namespace {

// Only its address is used, as the server's module handle; the value is never read.
const char kServerTag = 0;

// Each property's item is the one after its label, with the id of its place in the class's
// property table from 100 (the table's order: Caption, Value, BarColor, AutoSize; Text).
constexpr qxwin::DialogItemTemplate kGaugeItems[] = {
    {"Static", "&Caption:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 9, 44, 8},
    {"Edit", "", 100, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 55, 7, 120, 12},
    {"Static", "&Value:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 25, 44, 8},
    {"Edit", "", 101, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 0, 55, 23, 40, 12},
    {"Static", "&Bar Color:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 41, 44, 8},
    {"Edit", "", 102, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 0, 55, 39, 60, 12},
    {"Button", "&AutoSize", 103, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 55, 55, 60, 10},
    {"Button", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 182, 7, 50, 14},
    {"Button", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 182, 24, 50, 14},
};
// ES_WANTRETURN lets Enter start a new line in the text instead of pressing the default OK button.
constexpr qxwin::DialogItemTemplate kNoteItems[] = {
    {"Static", "&Text:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 7, 44, 8},
    {"Edit", "", 100, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 0, 7, 18, 168, 70},
    {"Button", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 182, 7, 50, 14},
    {"Button", "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 182, 24, 50, 14},
};
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// The sizes follow the items: the buttons end at 182 + 50 = 232, which leaves 7 of the width of
// 239, and the gauge's last item ends at 55 + 10 = 65, which leaves 7 of 72.
constexpr qxwin::DialogResource kDialogs[] = {
    {qxole::kGaugeDialog, kDialogStyle, 0, 0, 0, 239, 72, "Gauge Properties", 8, "MS Sans Serif", kGaugeItems},
    {qxole::kNoteDialog, kDialogStyle, 0, 0, 0, 239, 96, "Note", 8, "MS Sans Serif", kNoteItems},
};
// Registered by pointer, so it must stay at namespace scope, where it lasts as long as the
// program.
constexpr qxwin::ResourceTables kResources{.dialogs = kDialogs};

}  // namespace

namespace qxole {
// A static object's address is non-null and unique in the process. The cast only fits the handle's
// type: nothing may be written through it.
HINSTANCE ServerInstance() { return reinterpret_cast<HINSTANCE>(const_cast<char*>(&kServerTag)); }
void RegisterServerResources() { qxwin::RegisterResources(ServerInstance(), &kResources); }
}  // namespace qxole
