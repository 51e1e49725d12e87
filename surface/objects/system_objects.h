// The design-time classes of the system objects without a window that the factory makes
// directly: the application, the non-visual system classes that add only the top-level mark,
// the classes of type QXVM_CLASS_SYSCLASS16570 (which keeps the instance's text attribute 2), the data store
// (whose DataObject property has no design-time effect), the connection and type 16521.
// None adds a field or a window; each lives as the root says.
#pragma once

#include "surface/objects/nonvisual_bases.h"

class CQXWS_ApplicationObject final : public CQXWS_Object {
public:
    explicit CQXWS_ApplicationObject(IQXWS_ServiceContainer* container) : CQXWS_Object(container) {}
};

using CQXWS_DynamicDescriptionAreaObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_DYNAMICDESCRIPTIONAREA>;
using CQXWS_DynamicStagingAreaObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_DYNAMICSTAGINGAREA>;
using CQXWS_ErrorObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_ERROR>;
using CQXWS_ContextKeywordObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_CONTEXTKEYWORD>;
using CQXWS_ContextInformationObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_CONTEXTINFORMATION>;
using CQXWS_ErrorLoggingObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_ERRORLOGGING>;
using CQXWS_CorbaUnionObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_CORBAUNION>;
using CQXWS_AdoResultSetObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_ADORESULTSET>;
using CQXWS_ExceptionObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_EXCEPTION>;

class CQXWS_Type16570Object final : public CQXWS_NonVisualObject {
public:
    explicit CQXWS_Type16570Object(IQXWS_ServiceContainer* container) : CQXWS_NonVisualObject(container) {
        FrameFlags |= QXWS_FRAME_NON_VISUAL;
    }

    // The non-visual reading, then the instance's text attribute 2 as InstanceText.
    HRESULT ReadInstance(RuntimeInstance* instance) override;
};

class CQXWS_DataStoreObject final : public CQXWS_NonVisualObject {
public:
    explicit CQXWS_DataStoreObject(IQXWS_ServiceContainer* container);

    // DataObject is accepted without effect; every other name goes to the root.
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};

class CQXWS_ConnectionObject final : public CQXWS_ConnectionObjectBase {
public:
    explicit CQXWS_ConnectionObject(IQXWS_ServiceContainer* container) : CQXWS_ConnectionObjectBase(container) {}
};

class CQXWS_Type16521Object final : public CQXWS_SimpleNonVisualObject {
public:
    explicit CQXWS_Type16521Object(IQXWS_ServiceContainer* container) : CQXWS_SimpleNonVisualObject(container) {}
};
