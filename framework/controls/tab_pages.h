// The operations that keep a tab control's pages in step with the tab: laying the pages out in
// the tab's display area, moving a page to another index and refreshing the pages' layout.
#pragma once

#include "platform/qxvm/user_object_records.h"

// The second extension record of a tab page (a user object): its PageIndex is the page's item
// in its tab.
using TabPageExtension = UserObjectDefinitionExtension2;

class CQXWS_ControlPainter;
class CQXWS_Object;
struct ControlDefinition;

// The tab's display area (its client area adjusted by TCM_ADJUSTRECT) for every page: with the
// tab object, the pages' X, Y, Width and Height properties (unrecorded); without one, the page
// definitions chained from the tab's definition and their windows. Modified stays as it was.
void QXWS_UtilLayoutTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab, ControlDefinition* definition);
// Moves the tab's item from one index to another; a selected item stays selected.
void QXWS_UtilMoveTabPage(CQXWS_ControlPainter* painter, CQXWS_Object* tab, int from, int to);
// Lays every page of the tab out again with the tab's redraw off, then repaints the tab.
void QXWS_UtilUpdateTabPages(CQXWS_ControlPainter* painter, CQXWS_Object* tab);
// The index of the page's item in its tab (kept in the page's second extension record); -1
// for an object that keeps none.
int QXWS_TabPageIndex(const CQXWS_Object* page);
