// The control clipboard: Cut, Copy and Paste of controls between the painters of one process.
//
// The system clipboard holds only a marker under "CONTROLSCLIP90": the id of the copying
// process. What was copied is one process-wide clip (g_qxwsProcess.controlClip, a ClipHeader)
// kept on the copying painter's heap: one ClipRecord per control, in copy order (a container
// before its children), each with its property value texts, its event scripts and the
// declarations of the events its own class declares. A paste rebuilds the records as new
// controls of the target painter and leaves the clip as it was, so it can be pasted again.
//
// Ownership: the clip and everything below it belong to the source painter's heap; the clip is
// released when the clipboard is emptied (the owner window gets WM_DESTROYCLIPBOARD) or when
// its source painter's window goes, whichever comes first. The clipboard block is the
// clipboard's.
#pragma once

#include "framework/controls/clip_header.h"
#include "framework/module/exports.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxrse/qxrse.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

inline constexpr size_t QXWS_CLIP_NAME_FIELD = 121;
inline constexpr size_t QXWS_CLIP_EDIT_STYLE_FIELD = 100;

// One copied event. Its texts and argument copies are on the source painter's heap.
struct ClipEventEntry {
    DWORD DeclaredElsewhere;  // 0: the control's own class declares the event; 1: an ancestor
    char* Name;
    char* Script;       // null: no script in the control's class
    char* EventIdText;
    ArgumentRecord* Arguments;  // names and type names are heap copies; no bounds texts
    DWORD ArgumentCount;
    char* ReturnType;   // a copy, so that it outlives the copied control
};

// One copied control.
struct ClipRecord {
    char Name[QXWS_CLIP_NAME_FIELD];
    char ClassName[QXWS_CLIP_NAME_FIELD];      // the class it is rebuilt from; "" without a class
    char ParentName[QXWS_CLIP_NAME_FIELD];     // "" without a parent
    char NewParentName[QXWS_CLIP_NAME_FIELD];  // set by each paste
    IQXVM_NameIndex* PropertyValues;           // property name -> value text
    char* CreateText;                          // form rowsheet sub-objects: "create " and its syntax line
    QXVM_LIST Events;                          // of ClipEventEntry; null without a class
    DWORD ParentNameChanged;                   // a paste renamed this record's parent
    DWORD FormObjectKind;
    char EditStyle[QXWS_CLIP_EDIT_STYLE_FIELD];
    DWORD FormObjectRole;
    QXRSE_GRAPH GraphData;  // graph controls: the rowsheet engine's copy of the graph data; 0 none
    WORD TypeCode;
    DWORD TabPageFlag;
    DWORD GroupClassFlag;  // the control's class belongs to a group
};

// The name-conflict dialog's parameter, owned by its caller for the dialog's run.
struct ClipNameBlock {
    CQXWS_ControlPainter* Painter;
    char Name[QXWS_CLIP_NAME_FIELD];       // in: the clashing name; out: the accepted one
    char ClassName[QXWS_CLIP_NAME_FIELD];  // the record's class
};

// What a "CONTROLSCLIP90" block on the clipboard says.
enum class QXWS_ClipMarker {
    None,           // too short to hold a process id
    ThisProcess,
    OtherProcess,
};
// Reads a block's bytes, never past size.
QXWS_ClipMarker QXWS_ClipReadMarker(const void* bytes, SIZE_T size);

// Property name -> value text of every property of the object that has a value text (properties
// of class type have none and are left out); one reference for the caller, null when no index
// could be made.
IQXVM_NameIndex* QXWS_CopyPropertyValues(CQXWS_Object* object);
// Copies the selected controls (selectedOnly nonzero) or the painter's CurrentControl and puts
// the marker on the clipboard; CloseClipboard's result.
int QXWS_ClipCopyControls(CQXWS_ControlPainter* painter, int selectedOnly);
// Appends the records of one control and its subtree to the current clip.
void QXWS_ClipCopyControl(CQXWS_ControlPainter* painter, CQXWS_Object* object);
// Rebuilds the clip's controls under the target (null: the painted object); (x, y) is the screen
// point of the first control, a negative x or y keeps the copied positions.
void QXWS_ClipPasteControls(CQXWS_ControlPainter* painter, CQXWS_Object* target, int x, int y);
// The routine number of the class's own event of that name (ignoring case); 0xFFFF none.
WORD QXWS_ClipFindEvent(CQXWS_ControlPainter* painter, const char* name, DWORD classId);
// Releases the clip; with onlyIfSource nonzero only when the painter made it.
void QXWS_ClipFree(CQXWS_ControlPainter* painter, int onlyIfSource);

// Dialog 6103 "Paste Control Name Conflict" (a ClipNameBlock as its parameter): 1 when a free
// name was accepted into the block, 2 when cancelled.
QXWS_EXPORT INT_PTR CALLBACK QXWS_ClipNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
