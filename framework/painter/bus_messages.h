// The numbers of the notification bus's messages, by number: each number has one name, used by
// its senders and its receivers alike; what a message carries is in bus_payloads.h. The
// property list's three messages (QXWSN_CURRENTOBJECT, QXWSN_OBJECTSELECTION,
// QXWSN_PROPERTYREQUEST) are declared with the property list, and the two that find and
// activate a view by its code (QXWSN_FINDVIEW, QXWSN_ACTIVATEVIEW) with the views; this header
// includes both.
#pragma once

#include "platform/qxdev/property_source.h"
#include "platform/qxdev/view.h"

// Opening and describing entries.
inline constexpr UINT QXWSN_OPENOBJECT = 0;
inline constexpr UINT QXWSN_NEWENTRY = 1;
inline constexpr UINT QXWSN_QUERYEDITSTATE = 2;
inline constexpr UINT QXWSN_PAINTERINFO = 3;

// Painter services.
inline constexpr UINT QXWSN_PASTESQLTEXT = 200;
inline constexpr UINT QXWSN_QUERYSQLPAINTER = 201;
inline constexpr UINT QXWSN_GOTOLINE = 202;
inline constexpr UINT QXWSN_NEWSCRIPT = 203;
inline constexpr UINT QXWSN_MENUPOPUP = 204;
inline constexpr UINT QXWSN_OPTIONPAGES = 205;
inline constexpr UINT QXWSN_BREAKPOINTCHANGED = 206;
inline constexpr UINT QXWSN_DESCRIBEPAINTER = 207;
inline constexpr UINT QXWSN_LOADFUNCTIONSCRIPT = 208;
inline constexpr UINT QXWSN_ROUTINESCHANGED = 209;
inline constexpr UINT QXWSN_STATERESTOREDONE = 210;
inline constexpr UINT QXWSN_EDITCOMMAND = 211;
inline constexpr UINT QXWSN_EDITORSETTING = 212;
inline constexpr UINT QXWSN_TAKESCRIPTFLAG = 213;
inline constexpr UINT QXWSN_BEFOREUNDO = 214;
inline constexpr UINT QXWSN_QUERYFUNCTIONSCRIPT = 215;

// Script editing.
inline constexpr UINT QXWSN_QUERYEDITORSTATE = 400;
inline constexpr UINT QXWSN_COMPILESCRIPT = 401;
inline constexpr UINT QXWSN_SETCOMPILECLASS = 402;
inline constexpr UINT QXWSN_RELAYEDITORCOMMAND = 403;
inline constexpr UINT QXWSN_FUNCTIONTEXT = 404;
inline constexpr UINT QXWSN_SETPROTOTYPETEXTS = 405;
inline constexpr UINT QXWSN_QUICKFILLOPTIONS = 406;
inline constexpr UINT QXWSN_SWITCHFUNCTIONSCRIPT = 407;
inline constexpr UINT QXWSN_FUNCTIONSCRIPTSHOWN = 408;
inline constexpr UINT QXWSN_UPDATEPROTOTYPE = 409;
inline constexpr UINT QXWSN_SAVEFINISHED = 410;
inline constexpr UINT QXWSN_SUSPENDFIELDCOMMIT = 411;

// Routine and object lists.
inline constexpr UINT QXWSN_REFRESHLIST = 500;
inline constexpr UINT QXWSN_OBJECTDELETED = 501;
inline constexpr UINT QXWSN_ISOBJECTOPEN = 502;
inline constexpr UINT QXWSN_DUPLICATEOBJECT = 503;
inline constexpr UINT QXWSN_CURRENTCLASS = 504;
inline constexpr UINT QXWSN_QUERYSCRIPTCLASS = 505;
inline constexpr UINT QXWSN_DECLARATIONAPPLIED = 506;
inline constexpr UINT QXWSN_MODIFIED = 507;
inline constexpr UINT QXWSN_QUERYMAINCLASS = 508;
inline constexpr UINT QXWSN_ROUTINELISTCHANGED = 509;

// Menu items.
inline constexpr UINT QXWSN_MENUITEMADDED = 600;
inline constexpr UINT QXWSN_MENUITEMDELETED = 601;
inline constexpr UINT QXWSN_MENUITEMCHANGED = 602;
inline constexpr UINT QXWSN_MENUITEMMOVED = 603;
inline constexpr UINT QXWSN_MENUITEMSELECTED = 604;
inline constexpr UINT QXWSN_MENUATTACH = 605;
inline constexpr UINT QXWSN_MENUDETACH = 606;
inline constexpr UINT QXWSN_MENUEDITDONE = 607;
inline constexpr UINT QXWSN_MENUCURRENTITEM = 608;
inline constexpr UINT QXWSN_MENUITEMRETYPE = 609;
inline constexpr UINT QXWSN_MENUREDRAW = 610;
inline constexpr UINT QXWSN_SETSCRIPTCLASS = 611;

// Structures and declarations.
inline constexpr UINT QXWSN_LOADSTRUCTURE = 700;
inline constexpr UINT QXWSN_DEFINEROUTINE = 701;

// Controls of the painted object. Its lParam is null, or names the one control that joined or
// left the control list (alone: a control without controls of its own), so that a view listing
// the controls can follow that change instead of reading the whole list again.
inline constexpr UINT QXWSN_CONTROLSCHANGED = 800;
class CQXWS_Object;
struct QXWS_ControlsChange {
    CQXWS_Object* control;
    bool joined;  // false: it left
};
inline constexpr UINT QXWSN_SELECTIONCHANGED = 900;
inline constexpr UINT QXWSN_NONVISUALSCHANGED = 1000;
inline constexpr UINT QXWSN_NONVISUALDROP = 1001;

// Command groups and command states.
inline constexpr UINT QXWSN_ACTIVEVIEWCLOSED = 0x70000030;
inline constexpr UINT QXWSN_VIEWACTIVATED = 0x70000031;
inline constexpr UINT QXWSN_QUERYCOMMANDSTATES = 0x70000032;
inline constexpr UINT QXWSN_EXECCOMMAND = 0x70000033;
inline constexpr UINT QXWSN_KEEPSTRING = 0x70000034;
inline constexpr UINT QXWSN_COMMANDSTATES = 0x70000035;
inline constexpr UINT QXWSN_CLAIMVIEWCOMMANDS = 0x70000037;

// Saving and closing (the layout's notices are the layout manager's, platform/qxdev/view.h).
inline constexpr UINT QXWSN_BEFORESAVE = 0x70000038;
inline constexpr UINT QXWSN_AFTERSAVE = 0x70000039;
// The views commit the edits they hold before a close or a save: the first notice of a save.
// (0x70000042, before a new layout, is the layout manager's QXWSN_BEFORELAYOUTCHANGE.)
inline constexpr UINT QXWSN_COMMITEDITS = 0x70000044;
