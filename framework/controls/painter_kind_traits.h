// QXWS_PainterKindTraits: what sets one kind of controls painter (QXWS_ControlPainterKind) apart
// where the shared layers meet it, one row per kind, so that the shared code reads a trait by
// its name instead of testing the painter's kind. A field's default is what most kinds do; a
// kind's row names only where it differs. A kind without a row (a painter whose kind is not
// set yet) has the defaults.
#pragma once

#include "platform/qxvm/type_codes.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;

struct QXWS_PainterKindTraits {
    UINT kind = 0;
    // The painted window is the whole surface: it has no frame parts, and the view scrolls to
    // its far edge rather than past it.
    bool windowIsSurface = false;
    // The caption says "inherited from" the ancestor.
    bool captionNamesAncestor = true;
    // The style bar goes back to the application's font, colours and borders (as it does in the
    // painters of a visual class, QXWS_PaintsVisualClass).
    bool resetsStyleBar = false;
    // The Options sheet's Quickfill and Generation pages.
    bool quickfillPage = true;
    bool generationPage = false;
    // Autosize Height stays disabled while no selected object can take it.
    bool autosizeHeightCommand = false;
    // A right click on the empty surface shows the surface's menu.
    bool surfaceMenu = true;
    // The frame commands (their states set at opening).
    bool frameCommands = true;
    // The painted window describes its MDI client's colour.
    bool mdiClientColor = true;
    // A new control's follow-up (an OLE control's insert, a tab's first page).
    bool placingFollowUp = true;
    // The painted object holds non-visual objects.
    bool nonVisualObjects = true;
    // Saving: an MDI window without a menu asks for one; an untitled object takes the entry's
    // name as its title.
    bool savesWindowMenu = false;
    bool titleFromEntryName = false;
    // Opening: the selection is shown only for an entry opened (not for a new object); an
    // inherited object is opened as a window, without the opening status.
    bool selectsOnlyOpenedEntries = false;
    bool inheritsAsWindow = false;
    bool inheritingStatus = true;
    // Opening refreshes the selection state by selecting nothing, for a new object too; or it
    // shows the painted object in the properties view.
    bool selectsNothingOnOpen = false;
    bool showsPropertiesOnOpen = false;
    // The shared layers set the painter's menu states and show its selection in the properties
    // view (View Properties).
    bool sharedSelectionCommands = false;
    // The painter stores its own layout and has its own first Options page; the style bar's
    // format bitmaps are loaded.
    bool storesOwnLayout = false;
    bool ownOptionsPage = false;
    bool formatBitmaps = true;
    // The painted object's class kind is its own (visual, non-visual, standard, external or
    // custom visual, from its frame flags or the painter's user object kind): it picks the
    // default layout, the toolbar set, the surface menu and whether a new control is selected.
    bool classKindOfObject = false;
    // The painter paints a visual class whatever its object (QXWS_PaintsVisualClass).
    bool alwaysVisualClass = false;
    // The surface menu is the non-visual object's.
    bool nonVisualSurfaceMenu = false;
    // A New without a type code makes an object of this class; a temporary name starts with this
    // letter.
    WORD newObjectClass = QXVM_CLASS_WINDOW;
    char temporaryNamePrefix = 'w';
    // Placing a user object: the library entry type offered, and whether the class being painted
    // is refused (it would hold itself).
    UINT placedUserObjectEntryType = 0x16;
    bool refusesPlacingItself = false;
    // A new painted object is untitled until it is saved.
    bool untitledByDefault = true;
    // The script request's command id.
    DWORD scriptCommand = 1041;
    // Saving keeps the application's record: the library takes the application extension and
    // is created when missing, Save As updates the library list, and the record follows the save
    // (or is put back when it fails).
    bool savesApplicationRecord = false;
};

const QXWS_PainterKindTraits& QXWS_PainterKindTraitsOf(const CQXWS_ControlPainter* painter);
// The window painter, and the user object painter on a visual user object: the painters of a
// visual class of their own (prefix pages, Show Invisibles kept, graph controls, the painted
// object's part of the style bar).
bool QXWS_PaintsVisualClass(const CQXWS_ControlPainter* painter);
