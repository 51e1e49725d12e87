// The object source writer: builds the object source text of the painted object from its
// design-time objects and hands each text to the run-time class it belongs to (the forward
// section to the object's group; each class its type block and its create and destroy scripts),
// for the compile that follows. Saving runs it once per save (QXWS_WriteObjectSource); the
// per-type writers (window, user object, tab, graph) call its shared routines and hand their
// own texts through QXWS_HandOverSource.
//
// A run writes only the controls whose classes lie in the painted object's own class group;
// controls inherited from the ancestor keep a type block but get no forward declaration, no
// member line and no statement in the object's scripts. Texts grow as their content needs.
//
// When the "debug" setting of the "Window" section names a file, every text handed over in a
// run is also appended to that file (truncated at the start of the run), in hand-over order,
// without terminators or separators.
//
// Ownership: the controls the list helpers answer are borrowed from the painter's control list;
// the texts are the writer's own: the run-time copies what is handed to it.
#pragma once

#include "framework/controls/controls_painter.h"
#include "platform/qxvm/qxvm.h"

#include <string>
#include <string_view>
#include <vector>

class CQXWS_Object;

// Which run-time source a text is handed to.
enum class QXWS_SourcePart { Forward, Declaration, Create, Destroy };

// One full run. TRUE when every text was written and the run-time took each one; FALSE when a
// piece of the object cannot be written yet or the run-time refused a text (the caller must not
// compile what was handed).
BOOL QXWS_WriteObjectSource(CQXWS_ControlPainter* painter);

// The forward section, the main type block and the main create and destroy scripts, each
// handed over.
void QXWS_WriteMainSections(CQXWS_ControlPainter* painter);
std::string QXWS_WriteForwardSection(CQXWS_ControlPainter* painter);
// The forward declarations of the controls below the control, depth first.
void QXWS_WriteControlForwardTypes(CQXWS_ControlPainter* painter, CQXWS_Object* control, std::string& text);
// The forward lines of the group's nested structures, "type NAME from structure within PARENT".
void QXWS_WriteStructureForwardTypes(ClassTableRecord* table, WORD group, std::string_view parent, std::string& text);
std::string QXWS_WriteMainTypeBlock(CQXWS_ControlPainter* painter);
// The destroy script of a window, form or custom visual user object.
std::string QXWS_WriteDestroyScript(CQXWS_ControlPainter* painter);
// The control part of a create script: the creates of the parent's own controls, the control
// array and "end on".
void QXWS_WriteControlCreates(CQXWS_ControlPainter* painter, CQXWS_Object* parent, std::string& text,
                              BOOL descendant);
// The type blocks of the parent's children (the MDI client's first for the painted object), each
// handed to the child's class.
void QXWS_WriteControlTypeBlocks(CQXWS_ControlPainter* painter, CQXWS_Object* parent);
// The property lines and the per-type part of one control; FALSE when the control has no block
// (its class is then handed an empty declaration).
BOOL QXWS_WriteControlProperties(CQXWS_ControlPainter* painter, CQXWS_Object* control,
                                 ControlDefinition* definition, std::string& text, BOOL flag);

// Hands a text to the run-time (a null text clears what was handed) and, unless told not to,
// appends it to the debug copy when one is open. The forward section goes to the group of the id.
enum class QXWS_DebugCopy { Append, Skip };
void QXWS_HandOverSource(CQXWS_ControlPainter* painter, QXWS_SourcePart part, TypeId id, const std::string* text,
                         QXWS_DebugCopy copy = QXWS_DebugCopy::Append);
// Appends the declarations of the class's own events (those it declares besides create and
// destroy).
void QXWS_WriteOwnEvents(ClassTableRecord* table, TypeId classId, std::string& text);
// Tells the running source run that a piece of the object could not be written; the run then
// answers FALSE.
void QXWS_SourceRunFailed();

// The design-time objects of the painter's control list, in list order (the painted object last).
std::vector<CQXWS_Object*> QXWS_ListedControls(CQXWS_ControlPainter* painter);
// The listed objects whose parent is the object, in list order; the painted object's children
// include listed objects without a parent.
std::vector<CQXWS_Object*> QXWS_ChildrenOf(CQXWS_ControlPainter* painter, CQXWS_Object* parent);
// Whether the control was inherited from the ancestor class.
bool QXWS_IsInheritedControl(const CQXWS_Object* control);
// The painted window's menu name (QXWS_WindowMenuName), read once in a run: the run changes no
// value.
std::string QXWS_PaintedMenuName(CQXWS_ControlPainter* painter);
// Whether the painted object is an MDI frame window whose MDI client class is its own.
bool QXWS_HasOwnMdiClient(CQXWS_ControlPainter* painter);
