// Not built yet: the upkeep of the painted class's list of code assistants. Nothing offers a
// catalog of assistants yet, so no assistant starts or stops and these are never reached.
#include "framework/controls/code_assist_host.h"

HRESULT CQXWS_CodeAssistHost::AddToAssistantList(const CLSID&, IQXWS_PropertyCollection*) { return E_NOTIMPL; }

HRESULT CQXWS_CodeAssistHost::RemoveFromAssistantList(const CLSID&, IQXWS_PropertyCollection*) { return E_NOTIMPL; }
