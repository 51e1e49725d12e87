// The design-time classes of the environment's non-visual system classes (transaction, mail
// session, OLE storage, tracing ...) and of the menu. None has a window or a definition; their
// properties come from the class's type object. Most are a CQXWS_MarkedNonVisualObject: marked
// as a top-level non-visual object at construction, keeping the instance's name text. The OLE
// object classes are marked by their base and read nothing from the instance; the menu is
// neither marked nor reads anything. The runtime error class shows its six reported values
// read-only.
//
// Each class is made by the factory's QXWS_MakeObject<Class> (the menu painter makes the menu's
// the same way) and ends with its last Release.
#pragma once

#include "surface/objects/menu_object_base.h"
#include "surface/objects/nonvisual_bases.h"
#include "surface/objects/ole_object_base.h"

using CQXWS_InetObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_INET>;
using CQXWS_InternetResultObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_INTERNETRESULT>;
using CQXWS_TorvanOrbObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_TORVANORB>;
using CQXWS_MailSessionObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_MAILSESSION>;
using CQXWS_MessageObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_MESSAGE>;
using CQXWS_PipelineObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_PIPELINE>;
using CQXWS_ProfilingObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_PROFILING>;
using CQXWS_ProxyObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_PROXY>;
using CQXWS_SSLCallbackObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_SSLCALLBACK>;
using CQXWS_SSLServiceProviderObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_SSLSERVICEPROVIDER>;
using CQXWS_ServiceObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_SERVICE>;
using CQXWS_TransactionObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_TRANSACTION>;
using CQXWS_TraceFileObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_TRACEFILE>;
using CQXWS_ThrowableObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_THROWABLE>;
using CQXWS_TimingObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_TIMING>;
using CQXWS_TransactionServerObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_TRANSACTIONSERVER>;
using CQXWS_TraceTreeObject = CQXWS_MarkedNonVisualObject<QXVM_CLASS_TRACETREE>;

// The storage and the stream each sit on a base of their own that only marks them.
using CQXWS_OleStorageObjectBase = CQXWS_MarkedNonVisualObject<QXVM_CLASS_OLESTORAGE>;
using CQXWS_OleStreamObjectBase = CQXWS_MarkedNonVisualObject<QXVM_CLASS_OLESTREAM>;

class CQXWS_OleStorageObject final : public CQXWS_OleStorageObjectBase {
public:
    using CQXWS_OleStorageObjectBase::CQXWS_OleStorageObjectBase;
};

class CQXWS_OleStreamObject final : public CQXWS_OleStreamObjectBase {
public:
    using CQXWS_OleStreamObjectBase::CQXWS_OleStreamObjectBase;
};

class CQXWS_OleObjectObject : public CQXWS_OleObjectBase {
public:
    using CQXWS_OleObjectBase::CQXWS_OleObjectBase;
};

class CQXWS_OleTxnObjectObject final : public CQXWS_OleObjectObject {
public:
    using CQXWS_OleObjectObject::CQXWS_OleObjectObject;
};

class CQXWS_MenuObject final : public CQXWS_MenuObjectBase {
public:
    using CQXWS_MenuObjectBase::CQXWS_MenuObjectBase;
};

class CQXWS_RuntimeErrorObject final : public CQXWS_MarkedNonVisualObject<QXVM_CLASS_RUNTIMEERROR> {
public:
    using CQXWS_MarkedNonVisualObject::CQXWS_MarkedNonVisualObject;

    // Number, Text, RoutineName, ObjectName, Class and Line are made read-only where the list
    // has them; nothing is added.
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
};
