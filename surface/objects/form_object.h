// CQXWS_FormObject: the base of the design-time classes of the objects inside a form's rowsheet
// (columns, computed fields, texts, pictures, shapes). Such an object has no window of its own:
// its rowsheet control holds it, and the control's design-time object is the form object's
// ParentObject, whose FormRecord is marked modified by every property change of the object.
// The object keeps its geometry (pixels) and font in the definition the form painter gives it
// and hands them to the rowsheet through the form painter; its class is one of the painted
// object's own group.
//
// Ownership: the object owns its definition (painter heap), with the definition's text and
// attribute record; the parent is borrowed.
#pragma once

#include <optional>

#include "surface/objects/object_root.h"
#include "surface/undo_group_scope.h"

// FormObjectKind values the painters read.
enum QXWS_FormObjectKind : DWORD {
    QXWS_FORM_OBJECT_PICTURE = 0,
    QXWS_FORM_OBJECT_COLUMN = 1,
    QXWS_FORM_OBJECT_COMPUTED = 2,
    QXWS_FORM_OBJECT_OVAL = 3,
    QXWS_FORM_OBJECT_LINE = 4,
    QXWS_FORM_OBJECT_RECTANGLE = 5,
    QXWS_FORM_OBJECT_ROUNDRECT = 6,
    QXWS_FORM_OBJECT_TEXT = 7,
    QXWS_FORM_OBJECT_LAST_KIND = 14,
};

class CQXWS_FormObject : public CQXWS_Object {
public:
    explicit CQXWS_FormObject(IQXWS_ServiceContainer* container);
    // Frees the definition the object was given, with its text and attribute record.
    ~CQXWS_FormObject() override;

    DWORD FormObjectKind = 0;  // 0 picture, 1 column, 2 computed field ... 7 text, 8 to 14 further kinds
    DWORD FormObjectBand = 0;  // the engine's code of the band the object stands in: 1 the header
    char Border = '0';         // the rowsheet's border code as a digit

    // Tells the holding rowsheet control to destroy the object of this name.
    HRESULT DestroyControlWindow() override;
    // The tab sequence, the font fields and the geometry; S_OK for every name.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    // Marks the holding rowsheet control's form record modified (through the form's
    // sub-object handler, whichever painter shows the object), unless notifications are
    // guarded; then the root's handling.
    HRESULT OnPropertyChanged(IQXWS_Property* property) override;
    // The changes of one move or resize undo in one step.
    HRESULT BeginMoveSize() override;
    HRESULT EndMoveSize() override;

private:
    void Invalidate() const;
    HWND Rowsheet() const;

    std::optional<CQXWS_UndoGroupScope> moveGroup_;
};
