// The source pieces of the user object and of the tab control: the painted custom user
// object's create script and property lines, and the member lines, create and destroy scripts
// and type blocks of the two containers whose controls are written from within their own
// block: a tab page defined inside its tab, and the tab control itself.
#include "surface/container_source.h"

#include "surface/objects/nonvisual_container.h"
#include "surface/objects/object_root.h"
#include "surface/source_values.h"
#include "surface/source_writer.h"

#include <string>
#include <vector>

namespace {

// The container's own members: its children that do not come from the ancestor, in list order.
std::vector<CQXWS_Object*> OwnMembers(CQXWS_ControlPainter* painter, CQXWS_Object* container) {
    std::vector<CQXWS_Object*> members;
    for (CQXWS_Object* child : QXWS_ChildrenOf(painter, container))
        if (!QXWS_IsInheritedControl(child)) members.push_back(child);
    return members;
}

void AppendMemberLines(const std::vector<CQXWS_Object*>& members, std::string& text) {
    for (CQXWS_Object* member : members) text.append(member->Name()).append(" ").append(member->Name()).append("\r\n");
}

// What a container's scripts are built from: its members, whether it comes from the ancestor
// and the non-visual objects that count with it (none but the painted object's).
struct ContainerScripts {
    CQXWS_Object* container;
    std::vector<CQXWS_Object*> members;
    bool inherited;
    CQXWS_NonVisualContainer* nonVisuals;
};

// "on NAME.create", the members' creates, the non-visual creates, the control array ("iCurrent"
// lines for an inherited container) and "end on".
std::string CreateScript(const ContainerScripts& scripts) {
    std::string text;
    text.append("on ").append(scripts.container->Name()).append(".create\r\n");
    for (CQXWS_Object* member : scripts.members)
        text.append("this.").append(member->Name()).append("=create ").append(member->Name()).append("\r\n");
    if (scripts.nonVisuals != nullptr) scripts.nonVisuals->WriteCreateStatements(text);
    const std::vector<CQXWS_Object*>& members = scripts.members;
    if (!members.empty() && scripts.inherited) {
        text += "int iCurrent\r\ncall super::create\r\niCurrent=UpperBound(this.Control)\r\n";
        for (size_t index = 0; index < members.size(); ++index)
            text.append("this.Control[iCurrent+").append(std::to_string(index + 1)).append("]=this.")
                .append(members[index]->Name()).append("\r\n");
    } else if (!members.empty()) {
        text += "this.Control[]={";
        for (size_t index = 0; index < members.size(); ++index)
            text.append("this.").append(members[index]->Name()).append(index + 1 < members.size() ? ",&\r\n" : "}\r\n");
    }
    text += "end on\r\n";
    return text;
}

std::string DestroyScript(const ContainerScripts& scripts) {
    std::string text;
    text.append("on ").append(scripts.container->Name()).append(".destroy\r\n");
    if (scripts.inherited) text += "call super::destroy\r\n";
    for (CQXWS_Object* member : scripts.members) text.append("destroy(this.").append(member->Name()).append(")\r\n");
    if (scripts.nonVisuals != nullptr) scripts.nonVisuals->WriteDestroyStatements(text);
    text += "end on\r\n";
    return text;
}

// Hands both scripts to the container's class; a container with nothing to create gets none.
void HandOverScripts(CQXWS_ControlPainter* painter, const ContainerScripts& scripts, bool empty) {
    const TypeId id = scripts.container->ClassId;
    if (empty) {
        QXWS_HandOverSource(painter, QXWS_SourcePart::Create, id, nullptr);
        QXWS_HandOverSource(painter, QXWS_SourcePart::Destroy, id, nullptr);
        return;
    }
    const std::string create = CreateScript(scripts);
    QXWS_HandOverSource(painter, QXWS_SourcePart::Create, id, &create);
    const std::string destroy = DestroyScript(scripts);
    QXWS_HandOverSource(painter, QXWS_SourcePart::Destroy, id, &destroy);
}

// The painter's non-visual objects when the tab is the painted object and has any.
CQX_IfacePtr<CQXWS_NonVisualContainer> NonVisualsOfPaintedTab(CQXWS_ControlPainter* painter, CQXWS_Object* tab) {
    if (tab != painter->PaintedObject) return {};
    CQX_IfacePtr<CQXWS_NonVisualContainer> container = CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
    ULONG count = 0;
    if (!container || FAILED(container->GetCount(&count)) || count == 0) return {};
    return container;
}

bool IsInheritedContainer(CQXWS_ControlPainter* painter, CQXWS_Object* container) {
    if (container == painter->PaintedObject) return (container->FrameFlags & QXWS_FRAME_INHERITED) != 0;
    return QXWS_IsInheritedControl(container);
}

}  // namespace

BOOL QXWS_WriteUserObjectPropertyValues(CQXWS_ControlPainter*, CQXWS_Object* userObject, std::string& text) {
    if (userObject == nullptr) return FALSE;
    QXWS_WriteInitialValues(FALSE, QXWS_TypeObjectOf(userObject).Get(), text);
    return TRUE;
}

BOOL QXWS_WriteUserObjectCreateScript(CQXWS_ControlPainter* painter, std::string& text) {
    CQXWS_Object* painted = painter->PaintedObject;
    text.append("on ").append(painted->Name()).append(".create\r\n");
    const bool descendant = (painted->FrameFlags & QXWS_FRAME_INHERITED) != 0;
    if (descendant) {
        // Every listed control counts here, the painted object's own entry included.
        for (CQXWS_Object* control : QXWS_ListedControls(painter)) {
            if (QXWS_IsInheritedControl(control)) continue;
            text += "int iCurrent\r\n";
            break;
        }
        text += "call super::create\r\n";
    }
    QXWS_WriteControlCreates(painter, painted, text, descendant ? TRUE : FALSE);
    return TRUE;
}

BOOL QXWS_WriteUserObjectControlSource(CQXWS_ControlPainter* painter, CQXWS_Object* page, ControlDefinition*,
                                       std::string& text) {
    if (page == nullptr || (page->BindingFlags & QXWS_BIND_TAB_PAGE_NO_GROUP) == 0) return TRUE;
    const ContainerScripts scripts{page, OwnMembers(painter, page), QXWS_IsInheritedControl(page), nullptr};
    AppendMemberLines(scripts.members, text);
    HandOverScripts(painter, scripts, scripts.members.empty());
    QXWS_WriteControlTypeBlocks(painter, page);
    return TRUE;
}

BOOL QXWS_WriteTabControlSource(CQXWS_ControlPainter* painter, CQXWS_Object* tab, ControlDefinition*,
                                std::string& text, BOOL) {
    if (tab == nullptr) return FALSE;
    // A global tab class of a library group of its own: its pages are that class's.
    if ((tab->BindingFlags & QXWS_BIND_IN_GROUP) == 0) {
        CQX_IfacePtr<CQXWS_NonVisualContainer> nonVisuals = NonVisualsOfPaintedTab(painter, tab);
        const ContainerScripts scripts{tab, OwnMembers(painter, tab), IsInheritedContainer(painter, tab), nonVisuals.Get()};
        AppendMemberLines(scripts.members, text);
        HandOverScripts(painter, scripts, scripts.members.empty() && !nonVisuals);
    }
    // The painted tab's pages get their blocks with the painted object's controls.
    if (tab != painter->PaintedObject) QXWS_WriteControlTypeBlocks(painter, tab);
    return TRUE;
}
