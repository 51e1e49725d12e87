// The development-environment services: notification bus, undo manager, layout manager with
// its panes, drag-and-drop service and property list.
#pragma once

#include "platform/qxdev/notify_bus.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxdev/drag_drop_service.h"
#include "platform/qxdev/view.h"
#include "platform/qxdev/layout_tree.h"
#include "platform/qxdev/view_pane.h"
#include "platform/qxdev/layout_manager.h"
#include "platform/qxdev/properties_view.h"
#include "platform/qxdev/property_description.h"
#include "platform/qxdev/property_entry.h"
#include "platform/qxdev/property_interfaces.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxdev/property_source.h"
#include "platform/qxdev/library_lookups.h"
#include "platform/qxdev/application_services.h"
#include "platform/qxdev/popup_host.h"
