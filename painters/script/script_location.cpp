// Where the caret is, written into a painter request's location text so that the painter can
// be reopened there: "line" always; "event" (and "control" for a control's event) or
// "function" by the script shown. A declare section, or no routine shown, writes nothing.
#include <string>

#include "framework/controls/controls_painter.h"
#include "framework/module/com_helpers.h"
#include "painters/script/script_view.h"
#include "platform/qxsys/painter_services.h"
#include "platform/qxvm/key_value_set.h"
#include "surface/objects/object_root.h"

namespace {

// The painted object's class; the view's main class without a controls painter.
TypeId PaintedClass(IQXWS_ServiceContainer* container, TypeId mainClass) {
    auto service = QueryServiceAs<IUnknown>(container, IID_IQXWS_ControlPainter);
    if (!service) return mainClass;
    CQXWS_ControlPainter* painter = CQXWS_ControlPainter::FromService(service.Get());
    return painter->PaintedObject != nullptr ? painter->PaintedObject->ClassId : mainClass;
}

}  // namespace

void CQXWS_ScriptView::WriteScriptLocation(PainterRequest* request) {
    if (scriptMode != QXWS_MODE_EVENT && scriptMode != QXWS_MODE_FUNCTION) return;
    if (QXVM_IsNoneClass(currentClassId) || currentRoutine == QXWS_NO_ROUTINE || editor == nullptr) return;
    CQX_IfacePtr<IQXVM_String> text;
    if (FAILED(QXSYS_GetPainterLocation(context, request, text.Receive())) || !text) return;
    CQX_IfacePtr<IQXVM_KeyValueSet> location;
    if (FAILED(QXVM_SvcOp9125(text.Get(), location.Receive())) || !location) return;
    ClassTableRecord* table = context->ClassTable;
    const CaretLine caret = ReadCaretLine();
    location->Set("line", std::to_string(caret.line + 1).c_str());
    if (scriptMode == QXWS_MODE_EVENT) {
        const char* event = QXVM_FindEvent(table, currentClassId, currentRoutine);
        location->Set("event", event != nullptr ? event : "");
        if (!QXVM_SameTypeId(currentClassId, PaintedClass(serviceContainer.Get(), mainClassId))) {
            const char* name = QXVM_GetClassName(table, currentClassId);
            location->Set("control", name != nullptr ? name : "");
        }
    } else {
        DWORD count = 0;
        const char* name = nullptr;
        const char* returnType = nullptr;
        DWORD access = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
        WORD eventCode = 0;
        ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, currentClassId, currentRoutine, &count, &name, &returnType,
                                                        &access, &hidden, &excluded, &eventCode, &inherited, &external);
        if (name != nullptr) location->Set("function", FormatRoutinePrototype(context, name, count, arguments, returnType).c_str());
        QXVM_ContextFree(table, arguments);
    }
    CQX_IfacePtr<IQXVM_String> written;
    if (FAILED(QXVM_SvcOp9126(location.Get(), written.Receive())) || !written) return;
    const char* chars = nullptr;
    written->GetText(&chars);
    QXSYS_SetPainterLocation(context, chars != nullptr ? chars : "", request);
}
