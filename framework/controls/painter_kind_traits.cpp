/*
 * Looks up the constant traits of a painter by its kind. The table holds a row for each kind that
 * departs from the defaults, and the lookup scans it for the painter's kind, falling back to an
 * all-default record. The visual class test is built on that lookup and consults the painter's own
 * user object kind only where the row asks for it.
 */
#include "framework/controls/painter_kind_traits.h"

#include "framework/controls/controls_painter.h"

namespace {

// Designated initializers must follow the order in which the struct declares its fields, so a new
// entry goes in at its declared place. A field left out takes the struct's default:
// placedUserObjectEntryType is 0x15 in the user object row and 0x16 in the others.
constexpr QXWS_PainterKindTraits kTraits[] = {
    {.kind = QXWS_PAINTER_USER_OBJECT,
     .selectsNothingOnOpen = true,
     .sharedSelectionCommands = true,
     .classKindOfObject = true,
     .newObjectClass = QXVM_CLASS_USEROBJECT,
     .temporaryNamePrefix = 'u',
     .placedUserObjectEntryType = 0x15,
     .refusesPlacingItself = true,
     .untitledByDefault = false,
     .scriptCommand = 1043},
    {.kind = QXWS_PAINTER_WINDOW,
     .savesWindowMenu = true,
     .selectsNothingOnOpen = true,
     .sharedSelectionCommands = true,
     .alwaysVisualClass = true},
    {.kind = QXWS_PAINTER_FORM,
     .windowIsSurface = true,
     .captionNamesAncestor = false,
     .resetsStyleBar = true,
     .quickfillPage = false,
     .generationPage = true,
     .autosizeHeightCommand = true,
     .surfaceMenu = false,
     .frameCommands = false,
     .mdiClientColor = false,
     .placingFollowUp = false,
     .nonVisualObjects = false,
     .savesWindowMenu = true,
     .titleFromEntryName = true,
     .selectsOnlyOpenedEntries = true,
     .inheritsAsWindow = true,
     .inheritingStatus = false,
     .sharedSelectionCommands = true},
    {.kind = QXWS_PAINTER_APPLICATION,
     .showsPropertiesOnOpen = true,
     .sharedSelectionCommands = true,
     .nonVisualSurfaceMenu = true,
     .scriptCommand = 1040,
     .savesApplicationRecord = true},
    {.kind = QXWS_PAINTER_MENU,
     .storesOwnLayout = true,
     .ownOptionsPage = true,
     .formatBitmaps = false},
};

}  // namespace

const QXWS_PainterKindTraits& QXWS_PainterKindTraitsOf(const CQXWS_ControlPainter* painter) {
    static constexpr QXWS_PainterKindTraits kDefaults{};
    // A null painter matches no row and gets the defaults. Both possible results have static
    // storage, so a caller may keep the reference.
    for (const QXWS_PainterKindTraits& row : kTraits)
        if (painter != nullptr && row.kind == painter->PainterKind) return row;
    return kDefaults;
}

bool QXWS_PaintsVisualClass(const CQXWS_ControlPainter* painter) {
    const QXWS_PainterKindTraits& traits = QXWS_PainterKindTraitsOf(painter);
    // With a null painter both flags are false, so the short circuit keeps painter from being
    // dereferenced.
    return traits.alwaysVisualClass || (traits.classKindOfObject && painter->UserObjectKind == QXWS_USER_OBJECT_VISUAL);
}
