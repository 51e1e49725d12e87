// The rowsheet engine's entry points as the designer module calls them: rowsheet objects and
// their syntax, Describe and Modify, stored objects, the reader, the rowsheet control window,
// graphs, and the grid windows with their items.
#pragma once

#include "platform/qxrse/grid_items.h"
#include "platform/qxrse/grid_messages.h"
#include "platform/qxrse/grid_objects.h"
#include "platform/qxrse/rowsheet_describe.h"
#include "platform/qxrse/rowsheet_modify.h"
#include "platform/qxrse/rowsheet_pointer.h"
#include "platform/qxrse/rowsheet_objects.h"
#include "platform/qxrse/rowsheet_window.h"
#include "platform/qxrse/graph_model.h"
#include "platform/qxrse/graph_data_rowsheet.h"
#include "platform/qxrse/rowsheet_store.h"
#include "platform/qxrse/graph_window.h"
#include "platform/qxrse/rowsheet_reader.h"
#include "platform/qxrse/expression_dialog.h"
#include "platform/qxrse/syntax_generation.h"
