// CQXWS_DrawObject and its four classes: the design-time objects of the drawn shapes (line,
// oval, rectangle, round rectangle). They have no window: the surface paints them from the
// definition and the pen and fill record (the definition's first extension, owned by the
// run-time), and these objects keep that record in step with the properties and repaint the
// shape's area when it changes.
//
// Ownership: as the visual object; no fields of their own.
#pragma once

#include "surface/objects/visual_object.h"

// AttributeFlags every drawn shape starts from: windowless (QXWS_ATTR_EMBEDDED) and the
// drawing-object bit.
constexpr DWORD QXWS_ATTR_DRAWN_SHAPE = 0x80000000;
constexpr DWORD QXWS_DRAW_OBJECT_FLAGS = QXWS_ATTR_DRAWN_SHAPE | QXWS_ATTR_EMBEDDED;
static_assert(QXWS_DRAW_OBJECT_FLAGS == 0x88000000);

class CQXWS_DrawObject : public CQXWS_VisualObject {
public:
    // Only invalidates the shape's area with its handles: there is no window.
    HRESULT DestroyControlWindow() override;
    // Repaints when any field of the pen and fill record differs from the copy's.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    // The default size (a line: its end point), a one-pixel line and the painter's kept
    // drawing colours; a round rectangle's corners from the painter font's character size.
    HRESULT PushInitialValues() override;
    // The pen and fill properties the class's record holds; a non-zero LineStyle makes the
    // line one pixel thick; the rest goes to the visual object.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

protected:
    CQXWS_DrawObject(IQXWS_ServiceContainer* container, WORD typeCode);

private:
    // The size of the class's pen and fill record in bytes (12, 20 or 28).
    size_t RecordSize() const;
};

class CQXWS_LineObject : public CQXWS_DrawObject {
public:
    explicit CQXWS_LineObject(IQXWS_ServiceContainer* container);
};

class CQXWS_OvalObject : public CQXWS_DrawObject {
public:
    explicit CQXWS_OvalObject(IQXWS_ServiceContainer* container);
};

class CQXWS_RectangleObject : public CQXWS_DrawObject {
public:
    explicit CQXWS_RectangleObject(IQXWS_ServiceContainer* container);
};

class CQXWS_RoundRectangleObject : public CQXWS_DrawObject {
public:
    explicit CQXWS_RoundRectangleObject(IQXWS_ServiceContainer* container);
};
