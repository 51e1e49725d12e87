/*
 * Draws the note's text wrapped and aligned top left within the rectangle, or the class icon when
 * asked, and names the dialog that edits it.
 */
#include "platform/ole/note_object.h"

#include "platform/ole/server_resources.h"
#include "platform/win32/text_drawing.h"

namespace {
constexpr CQXOLE_PropertyObject::Property kNoteProperties[] = {{"Text", CQXOLE_PropertyObject::Kind::Text, ""}};
}  // namespace

CQXOLE_NoteObject::CQXOLE_NoteObject() : CQXOLE_PropertyObject(CLSID_QXNote, kNoteProperties) {}

void CQXOLE_NoteObject::Draw(HDC dc, const RECT& rect, bool asIcon) {
    if (asIcon) return DrawIcon(dc, rect);
    // A copy, because DrawTextA takes a rectangle it may write to.
    RECT text = rect;
    DrawTextA(dc, Value("Text").c_str(), -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK);
}

UINT CQXOLE_NoteObject::EditDialog() const { return qxole::kNoteDialog; }
