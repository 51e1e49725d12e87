#include "framework/controls/controls_painter.h"

CQXWS_ControlPainter::CQXWS_ControlPainter(ContextRecord* painterContext)
    : CQXWS_Painter(painterContext), Context(painterContext), Heap(painterContext->Heap) {
    SelectionList = QXVM_ListCreate(Heap, 0);
    if (serviceContainer != nullptr)
        serviceContainer->RegisterService(IID_IQXWS_ControlPainter, static_cast<IQXWS_NotifySink*>(this));
}

CQXWS_ControlPainter::~CQXWS_ControlPainter() {
    if (serviceContainer != nullptr) serviceContainer->RevokeService(IID_IQXWS_ControlPainter);
    if (SelectionList != nullptr) QXVM_ListDestroy(SelectionList);
}
