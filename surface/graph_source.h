// The graph control's part of the object source text: its create event makes the graph's
// sub-objects (the display attributes of the title, legend and pie labels, the three axes with
// theirs) and sets every sub-object attribute that differs from the reference control's; its
// destroy event destroys them. Both go to the control's class; the type block is left as it is.
// The line writers below write a line only when asked to (force) or when the value is not the
// kind's default.
#pragma once

#include <string>

#include "framework/controls/controls_painter.h"
#include "platform/qxrse/graph_records.h"

class CQXWS_Object;

// Writes and hands over the control's create and destroy events; TRUE (the events' fate is
// the source run's).
BOOL QXWS_WriteGraphSource(CQXWS_ControlPainter* painter, CQXWS_Object* control, ControlDefinition* definition,
                           std::string& text, BOOL flag);
void QXWS_WriteGraphAxisSource(CQXWS_ControlPainter* painter, std::string& text, const GraphAxisRecord& axis,
                               const GraphAxisRecord& reference, UINT axisPrefix, UINT textPrefix, UINT labelPrefix, BOOL force);
void QXWS_WriteGraphTextAttributes(CQXWS_ControlPainter* painter, std::string& text, const GraphTextAttributes& attributes,
                                   const GraphTextAttributes& reference, UINT prefixId, BOOL force);
void QXWS_WriteGraphDataTypeLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, LONG value, BOOL force);
void QXWS_WriteGraphScaleTypeLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, LONG value, BOOL force);
void QXWS_WriteGraphScaleValueLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, LONG value, BOOL force);
void QXWS_WriteGraphTicLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId, LONG value,
                            BOOL force);
void QXWS_WriteLineStyleLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId, LONG value,
                             LONG thickness, BOOL force);
void QXWS_WriteDoubleLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId, double value,
                          BOOL force);
void QXWS_WriteDateTimeLine(CQXWS_ControlPainter* painter, std::string& text, const char* prefix, UINT templateId,
                            const QXVM_DateTime& value, BOOL force);
