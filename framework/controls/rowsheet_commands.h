// The controls painter's commands on its rowsheet controls and form objects: loading the
// rowsheet object a request names again into every control that shows it (40144), and turning
// the height autosize of the selected form columns, computed fields and texts on or off (1808).
#pragma once

class CQXWS_ControlPainter;

// Every rowsheet control (and datastore) whose DataObject is the name of the context's current
// request (case ignored) makes its engine window anew on that object.
void QXWS_UtilReloadRowsheetControls(CQXWS_ControlPainter* painter);
// "yes" when the command is not checked, "no" when it is: given to the "height.autosize" of each
// selected form object of kind column, computed field or text whose value differs.
void QXWS_UtilToggleAutosizeHeight(CQXWS_ControlPainter* painter);
