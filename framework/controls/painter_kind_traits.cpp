#include "framework/controls/painter_kind_traits.h"

#include "framework/controls/controls_painter.h"

namespace {

constexpr QXWS_PainterKindTraits kTraits[] = {
    {.kind = QXWS_PAINTER_USER_OBJECT},
    {.kind = QXWS_PAINTER_WINDOW, .savesWindowMenu = true},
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
     .inheritingStatus = false},
    {.kind = QXWS_PAINTER_APPLICATION},
    {.kind = QXWS_PAINTER_MENU},
};

}  // namespace

const QXWS_PainterKindTraits& QXWS_PainterKindTraitsOf(const CQXWS_ControlPainter* painter) {
    static constexpr QXWS_PainterKindTraits kDefaults{};
    for (const QXWS_PainterKindTraits& row : kTraits)
        if (painter != nullptr && row.kind == painter->PainterKind) return row;
    return kDefaults;
}

bool QXWS_PaintsVisualClass(const CQXWS_ControlPainter* painter) {
    return painter->PainterKind == QXWS_PAINTER_WINDOW ||
           (painter->PainterKind == QXWS_PAINTER_USER_OBJECT && painter->UserObjectKind == QXWS_USER_OBJECT_VISUAL);
}
