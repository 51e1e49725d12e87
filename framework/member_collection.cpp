#include "framework/member_collection.h"

// The routine descriptors are not built yet: until the member collection is written, a class's
// routine list is filled only through IQXWS_TypeEdit::AddRoutine, and asking to build one
// answers E_NOTIMPL with nothing added.
HRESULT QXWS_BuildMemberEntries(IQXWS_ServiceContainer*, IQXWS_PropertyCollection*, ClassTableRecord*, TypeId, UINT,
                                IQXVM_Collection*, IQXVM_NameIndex*) {
    return E_NOTIMPL;
}
