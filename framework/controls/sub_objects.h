// CQXWS_SubObjects: what the shared layers (hit test, selection, handles, tab order, clipboard,
// control tree, undo, surface, saving) ask of a painter whose controls hold objects of their own
// (a form's rowsheet controls hold its columns, texts and shapes). A sub-object has no window:
// the control that holds it (its ParentObject, a "holder") draws it, and the painter places,
// edits and stores it. The shared layers know only that an object is a sub-object
// (QXWS_IsSubObject) or a holder (QXWS_HoldsSubObjects) and ask the rest here.
//
// Each painter kind whose controls hold sub-objects registers its handler in the table of
// sub_objects.cpp, as a painter registers its entry with the painter factory; every other kind
// answers through the defaults: nothing is held, each edit does nothing and each "handled"
// answer is false. A handler keeps no state of its own: what it needs is the painter's.
#pragma once

#include <vector>

#include "platform/qxvm/control_definition.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/list.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
struct QXVM_SharedTextData;

// How a holder lays its sub-objects out: none (no record), one free form, or a grid's bands.
enum class QXWS_SubObjectLayout { None, Free, Grid };

class CQXWS_SubObjects {
public:
    virtual ~CQXWS_SubObjects() = default;

    // Whether the painter's kind registered a handler: its controls may hold sub-objects, and
    // its Send to Back passes over the holders whose sub-objects are edited one by one.
    virtual bool Registered() const { return false; }

    // What a holder holds: whether it has the painter's record of it, its sub-objects back to
    // front (null when it keeps none), and how it lays them out.
    virtual bool HasRecord(const CQXWS_Object*) const { return false; }
    virtual QXVM_LIST ObjectsOf(const CQXWS_Object*) const { return nullptr; }
    virtual QXWS_SubObjectLayout LayoutOf(const CQXWS_Object*) const { return QXWS_SubObjectLayout::None; }
    // Marks the holder's own record changed (it is stored with the painted object).
    virtual void MarkModified(CQXWS_Object*) const {}
    // The holder that commands and pastes apply to, or null.
    virtual CQXWS_Object* CurrentHolder(CQXWS_ControlPainter*) const { return nullptr; }
    virtual void SetCurrentHolder(CQXWS_ControlPainter*, CQXWS_Object*) const {}
    // Whether one of the painter's sub-objects has the name (ignoring case).
    virtual bool NameTaken(CQXWS_ControlPainter*, const char*) const { return false; }
    // An object that goes with the entry when the entry is deleted (a grid column's header
    // text), or null.
    virtual CQXWS_Object* CompanionOf(CQXWS_Object*) const { return nullptr; }

    // Where a sub-object stands: the surface point its definition's (0, 0) stands at, its
    // rectangle on the surface and in its holder's window, and the top of its band there.
    virtual POINT Origin(CQXWS_ControlPainter*, const CQXWS_Object*) const { return {}; }
    virtual RECT SurfaceRect(CQXWS_ControlPainter*, const CQXWS_Object*) const { return {}; }
    virtual RECT WindowRect(const CQXWS_Object*) const { return {}; }
    virtual LONG BandTop(const CQXWS_Object*) const { return 0; }

    // A sub-object's edits, handed to its holder: its place and size, its text, leaving its
    // holder, going to the front or the back of it.
    virtual void Placed(CQXWS_ControlPainter*, CQXWS_Object*) const {}
    virtual void TextChanged(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) const {}
    virtual void Removed(CQXWS_ControlPainter*, CQXWS_Object*) const {}
    virtual void BroughtToFront(CQXWS_ControlPainter*, CQXWS_Object*) const {}
    virtual void SentToBack(CQXWS_ControlPainter*, CQXWS_Object*) const {}
    // Reads a sub-object of the name back from its holder after a paste made it there.
    virtual CQXWS_Object* LoadNamed(CQXWS_ControlPainter*, CQXWS_Object*, const char*) const { return nullptr; }

    // A holder's life: the syntax it kept while its window was gone (null when none), its
    // pointer shown over it, made a holder when its window is made (false when it is none), its
    // record freed, fitted to the painted window; the sample rows it shows (0: the default).
    virtual char* KeptSyntax(const CQXWS_Object*) const { return nullptr; }
    virtual void PointerChanged(CQXWS_ControlPainter*, CQXWS_Object*, ControlDefinition*) const {}
    virtual bool Load(CQXWS_ControlPainter*, CQXWS_Object*) const { return false; }
    virtual void Free(CQXWS_ControlPainter*, CQXWS_Object*) const {}
    virtual void Fit(CQXWS_ControlPainter*, CQXWS_Object*) const {}
    virtual int SampleRows() const { return 0; }

    // The tab order left: handed to each holder whose sub-objects take part in it.
    virtual void ApplyTabOrder(CQXWS_ControlPainter*) const {}

    // The painter's own commands over its holders: a new sub-object placed with one of its
    // tools (false for any other tool), the current holder's attributes popup, the action of
    // a button, a SELECT the SQL painter handed over (false when the painter does not take
    // SELECTs this way).
    virtual bool PlaceWithTool(CQXWS_ControlPainter*, UINT, UINT, LPARAM) const { return false; }
    virtual void ShowHolderAttributes(CQXWS_ControlPainter*) const {}
    virtual void SelectAction(CQXWS_ControlPainter*) const {}
    virtual bool TakeSelect(CQXWS_ControlPainter*, QXVM_SharedTextData*) const { return false; }

    // Opening and saving: the holders' property collections given once the painted object is
    // open; the library entries they are stored in beside the painted object (false when one
    // cannot be written), and their records told that the save stored them.
    virtual void Opened(CQXWS_ControlPainter*) const {}
    virtual bool StoredEntries(CQXWS_ControlPainter*, const char*, bool, std::vector<qxvm::LibraryEntry>&) const {
        return true;
    }
    virtual void Stored(CQXWS_ControlPainter*) const {}
};

// The handler of the painter's kind (the defaults for a kind that registered none).
const CQXWS_SubObjects& QXWS_SubObjectsOf(const CQXWS_ControlPainter* painter);

// The handlers painters register (each defined by its painter).
const CQXWS_SubObjects& QXWS_FormSubObjects();
