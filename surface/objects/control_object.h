// CQXWS_ControlObject: the base of every design-time object that owns a live control window on
// the layout surface (the windowed controls, the OLE containers, the window and the user
// object). It makes the window from the object's definition and takes it down again, routes the
// window's paint, cursor and mouse messages to the surface, so that a placed control is selected,
// moved and sized instead of reacting like a running one, and applies the properties every
// windowed control shares (font, colours, pointer, drag icon, DragAuto, BringToTop, tab order,
// text and border style). A class tries its own names first and falls back here for the rest.
//
// Ownership: the window is the object's from CreateControlWindow until DestroyControlWindow
// (or the object's end); what the run-time made for it hangs on the definition. Reading the
// definition and pushing the initial values are the visual object's.
#pragma once

#include "surface/objects/visual_object.h"

// The PictureMaskColor a new control's pictures start with.
constexpr DWORD QXWS_NEW_PICTURE_MASK_COLOR = 0x20000000;

class CQXWS_ControlObject : public CQXWS_VisualObject {
public:
    explicit CQXWS_ControlObject(IQXWS_ServiceContainer* container);

    // S_OK when the object is bound to a window afterwards; E_FAIL when it already was (the
    // window is left alone) or when no window could be made.
    HRESULT CreateControlWindow(HWND parent) override;
    // E_FAIL without a window; else the window is destroyed and the object and its definition
    // forget it.
    HRESULT DestroyControlWindow() override;
    // S_OK for the shared names; the visual object's answer for the others.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    // The design-time window procedure of the control's window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Takes a new Text into the definition and the live window; a control whose text no longer
    // fits grows (it never shrinks here); the style bar shows the text when it shows texts.
    HRESULT ApplyTextProperty(IQXWS_Property* property);
    // Realizes the palette of the definition's picture in the window; the count of entries
    // realized (0 without a picture).
    LRESULT RealizePicturePalette(HWND target, UINT message, WPARAM wParam, ControlDefinition* definition);

protected:
    // The definition of the window the message came to: the one found among the painter's
    // controls, or the object's own when the look-up finds none.
    ControlDefinition* DefinitionOfWindow() const;
    // Sets bits of the painter's style-bar refresh word.
    void MarkStyleBar(UINT bits) const;

private:
    // The live window takes the definition's font and colours again; then the style bar's bits.
    void RefreshColours(UINT styleBarBits);
    LRESULT OnRightButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
    // The width the text of the window needs for the type (0: the type does not grow).
    LONG NeededTextWidth(HWND target) const;
    void GrowToText();
    void TellWindowOfText();
};
