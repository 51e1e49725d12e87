// The texts built from a declaration: the argument list, the declaration text of a function
// that the declaration compile reads, and the body cut out of a stored routine text. The text
// rules are pure functions over the rows and texts; the QXWS_ entries wrap them in texts of the
// context heap for their callers.
#pragma once

#include <string>
#include <string_view>

#include "framework/language/argument_block.h"
#include "platform/qxvm/heap.h"

class CQXWS_PrototypeView;

// The rows of the block as a declaration writes them: "ref " for pass 1, "readonly " for pass
// 2, then type, a blank and name; ", " between two rows. An empty-named last row is a row added
// and not named yet: it is left out unless the view fills itself from a descriptor.
std::string QXWS_ArgumentListText(const ArgumentBlock* block, bool filling);
// The declaration's header as it is compiled, up to and including the ";", and its end line.
struct DeclarationParts {
    std::string header;
    std::string endLine;
};
DeclarationParts QXWS_DeclarationParts(const CQXWS_PrototypeView& view);

// Heap texts of the view's context heap, owned by the caller.
char* QXWS_AppendArgumentList(CQXWS_PrototypeView* view, char* text);  // the text may move
// The body of a stored routine text "HEADER;BODY\r\nend function" by the script view's one rule
// (qxws::ExtractRoutineBody): what follows the first ";" or line feed, up to the line end
// (CR LF or LF) before the closing line. A null text gives "".
char* QXWS_ExtractRoutineBody(CQXWS_PrototypeView* view, const char* stored);
char* QXWS_HeapRoutineBody(QXVM_HEAP heap, const char* stored);
// The whole declaration text of the view's function; the body is the script view's editor
// text with fromEditor, else the routine's stored text when the class keeps one.
char* QXWS_BuildDeclarationText(CQXWS_PrototypeView* view, BOOL fromEditor);
