// The design-time classes of a form's rowsheet objects, one per object kind, and the factory
// that makes the class of a kind. Each class is a CQXWS_FormObject; the text, line and shape
// classes keep the painter-side copies of their colours, alignment and text in step with the
// property changes they hear of (the rowsheet itself is written by the property collection).
// Kinds 8 to 14 stand for no object the engine builds: their classes behave as the base.
//
// Ownership: as CQXWS_FormObject.
#pragma once

#include "surface/objects/form_object.h"
#include "surface/objects/object_creators.h"

// A form object of one kind: its class's create function makes it on the painter's site.
template <DWORD Kind>
class CQXWS_FormKindObject : public CQXWS_FormObject {
public:
    explicit CQXWS_FormKindObject(IQXWS_ServiceContainer* container) : CQXWS_FormObject(container) { FormObjectKind = Kind; }
};

class CQXWS_FormPictureObject final : public CQXWS_FormKindObject<QXWS_FORM_OBJECT_PICTURE> {
public:
    using CQXWS_FormKindObject::CQXWS_FormKindObject;
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_Object** out);
};

class CQXWS_FormColumnObject final : public CQXWS_FormKindObject<QXWS_FORM_OBJECT_COLUMN> {
public:
    using CQXWS_FormKindObject::CQXWS_FormKindObject;
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_Object** out);
};

class CQXWS_FormComputeObject final : public CQXWS_FormKindObject<QXWS_FORM_OBJECT_COMPUTED> {
public:
    using CQXWS_FormKindObject::CQXWS_FormKindObject;
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_Object** out);
};

class CQXWS_FormLineObject final : public CQXWS_FormKindObject<QXWS_FORM_OBJECT_LINE> {
public:
    using CQXWS_FormKindObject::CQXWS_FormKindObject;
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_Object** out);
    // "pen.color" goes to the line record; every other name to the base.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};

// The oval, rectangle and round rectangle: "pen.color" and "background.color" go to the shape
// record (pen and fill colour).
template <DWORD Kind>
class CQXWS_FormShapeObject : public CQXWS_FormKindObject<Kind> {
public:
    using CQXWS_FormKindObject<Kind>::CQXWS_FormKindObject;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};

class CQXWS_FormOvalObject final : public CQXWS_FormShapeObject<QXWS_FORM_OBJECT_OVAL> {
public:
    using CQXWS_FormShapeObject::CQXWS_FormShapeObject;
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_Object** out);
};

class CQXWS_FormRectangleObject final : public CQXWS_FormShapeObject<QXWS_FORM_OBJECT_RECTANGLE> {
public:
    using CQXWS_FormShapeObject::CQXWS_FormShapeObject;
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_Object** out);
};

class CQXWS_FormRoundRectObject final : public CQXWS_FormShapeObject<QXWS_FORM_OBJECT_ROUNDRECT> {
public:
    using CQXWS_FormShapeObject::CQXWS_FormShapeObject;
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_Object** out);
};

// "color", "background.color", "Alignment" and "Text" go to the definition and the alignment
// flags (the style bar's text box shows a new Text).
class CQXWS_FormStaticTextObject final : public CQXWS_FormKindObject<QXWS_FORM_OBJECT_TEXT> {
public:
    using CQXWS_FormKindObject::CQXWS_FormKindObject;
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_Object** out);
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};

// Kinds 8 to 14.
template <DWORD Kind>
class CQXWS_FormOpenKindObject final : public CQXWS_FormKindObject<Kind> {
public:
    using CQXWS_FormKindObject<Kind>::CQXWS_FormKindObject;
    static HRESULT Create(IQXWS_ServiceContainer* site, CQXWS_Object** out) {
        return QXWS_MakeObject<CQXWS_FormOpenKindObject>(site, out);
    }
};
using CQXWS_FormKind8Object = CQXWS_FormOpenKindObject<8>;
using CQXWS_FormKind9Object = CQXWS_FormOpenKindObject<9>;
using CQXWS_FormKind10Object = CQXWS_FormOpenKindObject<10>;
using CQXWS_FormKind11Object = CQXWS_FormOpenKindObject<11>;
using CQXWS_FormKind12Object = CQXWS_FormOpenKindObject<12>;
using CQXWS_FormKind13Object = CQXWS_FormOpenKindObject<13>;
using CQXWS_FormKind14Object = CQXWS_FormOpenKindObject<14>;

// The object of the kind (0 to 14) with one reference; any other kind answers 0 and no object.
HRESULT PF_CreateFormObjectForKind(LONG kind, IQXWS_ServiceContainer* site, CQXWS_FormObject** out);
