// How the surface repaints an object with its selection handles, by name: erasing the
// background, only the selection handles' strips, with the selection's handles hidden meanwhile,
// and at once (QXWS_InvalidateObject(painter, object, {.erase = true})).
#pragma once

struct QXWS_Repaint {
    bool erase = false;
    bool handlesOnly = false;
    bool hideSelection = false;
    bool updateNow = false;
};
