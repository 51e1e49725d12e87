// The design-time objects of the picture controls: CQXWS_PictureObject, the picture link
// CQXWS_PictureHyperLinkObject built on it, and CQXWS_PictureButtonObject, a command button
// with a picture and a second one for its disabled state. The run-time loads and draws the
// picture into the live window; these objects keep the names and options in the definition's
// picture record and reload the picture when it changes. While OriginalSize is on the control
// takes the size of its picture (a picture button 6 pixels more each way) and the Width and
// Height properties follow without notifying anyone; a size given by hand that no longer
// matches turns OriginalSize off.
//
// A new picture name waits in the controls painter (PendingPictureName, PendingDisabledName)
// until the ApplyStyle that follows takes it or, when it names the current picture (letter case
// aside), drops it.
//
// Ownership: as the control object (the command button for the picture button). The record's
// texts (picture names, hint text, the link's URL) are the object's own copies on the painter
// heap, shared by copies of the definition and freed when the object ends. The picture object
// hangs on the definition's second record and is the run-time's.
#pragma once

#include "platform/qxvm/control_pictures.h"
#include "surface/objects/command_button_object.h"
#include "surface/objects/control_object.h"

class CQXWS_PictureObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_PictureObject(IQXWS_ServiceContainer* container);
    ~CQXWS_PictureObject() override;

    // Border, colours and, when the name or an option of the picture changed, a reload that
    // fits the control to the picture while OriginalSize is on.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    // While OriginalSize is on and a picture is loaded, the Width and Height properties take the
    // definition's size, no notification following.
    virtual HRESULT SyncSizeProperties();

protected:
    CQXWS_PictureObject(IQXWS_ServiceContainer* container, WORD typeCode);
    PictureDefinitionExtension* PictureRecord() const;
};

class CQXWS_PictureHyperLinkObject : public CQXWS_PictureObject {
public:
    explicit CQXWS_PictureHyperLinkObject(IQXWS_ServiceContainer* container);
    ~CQXWS_PictureHyperLinkObject() override;

    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
};

class CQXWS_PictureButtonObject : public CQXWS_CommandButtonObject {
public:
    explicit CQXWS_PictureButtonObject(IQXWS_ServiceContainer* container);
    ~CQXWS_PictureButtonObject() override;

    // Takes the pending names, mirrors Default and Cancel and the enabled state, reloads the
    // picture and fits the button to it while OriginalSize is on.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    virtual HRESULT SyncSizeProperties();

private:
    PictureButtonDefinitionExtension* ButtonRecord() const;
};
