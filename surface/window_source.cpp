/*
 * Builds the source text that the painted window itself contributes: its create script, its
 * property lines and the type block of its MDI client. The text grows in one string, piece by
 * piece, mostly from templates in the string table. The create script is returned to the caller,
 * while the MDI client's text is handed over under the client's class. An ancestor changes only
 * the create script, which then calls the ancestor's script first and compares the two menus.
 */
#include "surface/window_source.h"

#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"
#include "framework/types/class_type_object.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/source_lines.h"
#include "surface/source_values.h"
#include "surface/source_writer.h"

namespace {

// The "MenuName" value of a window type object ("" when it has none).
std::string MenuNameOf(IQXWS_PropertyCollection* type) {
    // The text is copied into the returned string before value lets go of its reference.
    const char* text = nullptr;
    CQX_StringPtr value = QXWS_MemberValue(type, "MenuName");
    return value && SUCCEEDED(value->GetText(&text)) && text != nullptr ? text : "";
}

// A window without a type object or without an ancestor gives "", which the create script takes as
// no inherited menu to destroy.
std::string AncestorMenuName(CQXWS_Object* window) {
    CQX_IfacePtr<IQXWS_PropertyCollection> type = QXWS_TypeObjectOf(window);
    void* found = nullptr;
    if (!type || FAILED(type->GetAncestor(IID_IQXWS_PropertyCollection, &found))) return "";
    auto ancestor = CQX_IfacePtr<IQXWS_PropertyCollection>::Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    return MenuNameOf(ancestor.Get());
}

// True at the first listed control that is neither inherited nor the window itself; the window has
// to be left out because it can stand in its own list.
bool AddsOwnControls(CQXWS_ControlPainter* painter) {
    for (CQXWS_Object* control : QXWS_ListedControls(painter))
        if (control != painter->PaintedObject && !QXWS_IsInheritedControl(control)) return true;
    return false;
}

void AppendMenuCreate(std::string& text, const std::string& menu) {
    QXWS_AppendResource(text, QXWS_IDS_SOURCE_MENU_CREATE, {menu, menu});
}

}  // namespace

std::string QXWS_WindowMenuName(CQXWS_Object* window) { return MenuNameOf(QXWS_TypeObjectOf(window).Get()); }

std::string QXWS_WriteWindowCreateScript(CQXWS_ControlPainter* painter) {
    CQXWS_Object* window = painter->PaintedObject;
    std::string text;
    QXWS_AppendResource(text, QXWS_IDS_SOURCE_ON_CREATE, {window->Name()});
    std::string menu = QXWS_PaintedMenuName(painter);
    bool descendant = (window->FrameFlags & QXWS_FRAME_INHERITED) != 0;
    if (descendant) {
        if (AddsOwnControls(painter) || QXWS_HasOwnMdiClient(painter))
            QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_INT_CURRENT);
        QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_CALL_SUPER_CREATE);
        std::string inherited = AncestorMenuName(window);
        // The comparison ignores case, so "M_MAIN" over an inherited "m_main" writes nothing.
        // "m_new" over "m_base" writes the destroy and then the create; "m_new" over "" writes the
        // create alone.
        if (!menu.empty() && QX_StrICmp(menu.c_str(), inherited.c_str()) != 0) {
            if (!inherited.empty()) {
                std::string menuId = QXWS_LoadTemplate(QXWS_IDS_SOURCE_THIS_MENU_ID);
                QXWS_AppendResource(text, QXWS_IDS_SOURCE_DESTROY_IF_VALID, {menuId, menuId});
            }
            AppendMenuCreate(text, menu);
        }
    } else if (!menu.empty()) {
        AppendMenuCreate(text, menu);
    }
    QXWS_WriteControlCreates(painter, window, text, descendant);
    return text;
}

void QXWS_WriteWindowPropertyValues(CQXWS_ControlPainter*, CQXWS_Object* window, std::string& text) {
    QXWS_WriteInitialValues(FALSE, QXWS_TypeObjectOf(window).Get(), text);
}

void QXWS_WriteMdiClientSource(CQXWS_ControlPainter* painter) {
    CQXWS_Object* window = painter->PaintedObject;
    ClassTableRecord* table = painter->Context->ClassTable;
    std::string name = QXWS_LoadTemplate(QXWS_IDS_MDI_CLIENT_NAME);
    const char* clientClass = QXVM_GetClassName(table, QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_MDICLIENT));
    std::string clientClassName = clientClass != nullptr ? clientClass : "";
    std::string text;
    QXWS_AppendResource(text, QXWS_IDS_SOURCE_TYPE_WITHIN, {name, clientClassName, window->Name()});
    TypeId client = QXVM_NONE_ID;
    DWORD count = 0;
    GroupClassEntry* nested =
        QXVM_GetGroupClassesOfType(table, window->GroupId, QXVM_ClassWord(window->ClassId), &count);
    // The match ignores case and ends the loop, as client is then no longer the none class. The
    // class id is copied out here because the array is freed next.
    for (DWORD index = 0; index < count && QXVM_IsNoneClass(client); ++index)
        if (QX_StrICmp(nested[index].Name, name.c_str()) == 0) client = nested[index].ClassId;
    if (nested != nullptr) QXVM_ContextFree(table, nested);
    // The class is made only when the search found none, so writing the source again uses the same
    // class.
    if (QXVM_IsNoneClass(client))
        client = QXVM_ClassOp2024(table, window->GroupId, name.c_str(), QXVM_CLASS_MDICLIENT,
                                  QXVM_ClassWord(window->ClassId));
    QXWS_WriteLongLine(painter, text, nullptr, QXWS_IDS_SOURCE_LONG_BACKCOLOR, window->Main().MdiClientColor, FALSE);
    QXWS_AppendLoaded(text, QXWS_IDS_SOURCE_END_TYPE);
    QXWS_HandOverSource(painter, QXWS_SourcePart::Declaration, client, &text);
    QXWS_HandOverSource(painter, QXWS_SourcePart::Create, client, nullptr);
}
