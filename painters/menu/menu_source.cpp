// The menu's source text, generated from the item tree before each compile: one forward section
// for the group and, for every item (the root included), a declaration block, a create event and
// a destroy event, each handed to its run-time class. Texts grow as their content needs. When the
// "Debug" setting of the "Menu" section names a file, every part is also written there, followed
// by three empty line ends, the file being replaced on each save.
#include "painters/menu/menu_model.h"

#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"
#include "surface/source_values.h"
#include "surface/source_writer.h"

#include <string>
#include <vector>

namespace {

// Replaces each "%s" by the next insert; once the inserts are used up, further ones are copied as
// they stand. Inserted text is not scanned again, so a percent sign in it does no harm. Inserts
// must not be null.
std::string Format(const char* format, std::initializer_list<const char*> inserts) {
    std::string text;
    auto insert = inserts.begin();
    for (const char* walk = format; *walk != '\0'; ++walk) {
        if (walk[0] == '%' && walk[1] == 's' && insert != inserts.end()) {
            text += *insert++;
            ++walk;
        } else {
            text += *walk;
        }
    }
    return text;
}

// Turns a missing class name into empty text, because the callers append the result to strings.
const char* NameOf(ClassTableRecord* table, TypeId id) {
    const char* name = QXVM_GetClassName(table, id);
    return name != nullptr ? name : "";
}

// Direct children only, in sibling order. Inherited ones are left out, so the generated events
// create and destroy just the items this menu adds and leave the rest to the super calls.
std::vector<CQXWS_MenuItem*> NewChildren(const CQXWS_MenuItem* item) {
    std::vector<CQXWS_MenuItem*> children;
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling)
        if (!child->Inherited) children.push_back(child);
    return children;
}

// The ancestor text of an item's type header.
std::string AncestorText(ClassTableRecord* table, const CQXWS_MenuModel& model, const CQXWS_MenuItem* item) {
    std::string ancestor = NameOf(table, QXVM_GetAncestorClass(table, item->ClassId));
    // The root is tested first, so it gets the plain ancestor name whatever its Inherited flag
    // says.
    if (item == model.RootItem.get()) return ancestor;
    // An inherited item joins the ancestor menu and its own ancestor with a backquote, as in
    // "m_base`m_file".
    if (item->Inherited)
        return std::string(NameOf(table, QXVM_GetAncestorClass(table, model.MenuClassId))) + "`" + ancestor;
    if (lstrcmpiA(item->ObjectType, "MENUCASCADE") == 0) return "menucascade";
    return ancestor;
}

std::string TypeHeader(ClassTableRecord* table, const CQXWS_MenuModel& model, const CQXWS_MenuItem* item) {
    std::string ancestor = AncestorText(table, model, item);
    // The root is handled before Parent is read, as only the other header names a parent: "type
    // m_file from menu within m_main".
    if (item == model.RootItem.get()) return Format("global type %s from %s\r\n", {item->Name, ancestor.c_str()});
    return Format("type %s from %s within %s\r\n", {item->Name, ancestor.c_str(), item->Parent->Name});
}

}  // namespace

// Adds the item and everything below it, inherited items included, to the caller's count, which
// must start at zero for a total.
void CQXWS_MenuModel::CountItems(CQXWS_MenuItem* item, UINT& count) const {
    ++count;
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) CountItems(child, count);
}

// Does nothing when no dump file is open. The write's outcome is not looked at, so a failing dump
// does not stop the save.
void CQXWS_MenuModel::WriteDump(const std::string& text) {
    if (DumpFile == INVALID_HANDLE_VALUE) return;
    std::string part = text + "\r\n\r\n\r\n";
    DWORD written = 0;
    WriteFile(DumpFile, part.data(), DWORD(part.size()), &written, nullptr);
}

// The root and each new item first get an empty type block. The blocks with the child lists follow
// only after the children have been visited, so a child's type is declared before it is used as a
// member. An inherited item with new children gets only the second block.
void CQXWS_MenuModel::WriteForwardSection(CQXWS_MenuItem* item, std::string& text) const {
    if (item == RootItem.get() || !item->Inherited) text += TypeHeader(ClassTable, *this, item) + "end type\r\n";
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling)
        WriteForwardSection(child, text);
    std::vector<CQXWS_MenuItem*> children = NewChildren(item);
    if (children.empty()) return;
    text += TypeHeader(ClassTable, *this, item);
    for (CQXWS_MenuItem* child : children) text += Format("%s %s\r\n", {child->Name, child->Name});
    text += "end type\r\n";
}

HRESULT CQXWS_MenuModel::WriteTypeBlocks(CQXWS_MenuItem* item) {
    std::string values;
    if (item->TypeObject) QXWS_WriteInitialValues(TRUE, item->TypeObject.Get(), values);
    std::vector<CQXWS_MenuItem*> children = NewChildren(item);
    const bool root = item == RootItem.get();

    std::string declaration = TypeHeader(ClassTable, *this, item);
    for (CQXWS_MenuItem* child : children) declaration += Format("%s %s\r\n", {child->Name, child->Name});
    // The item's own events belong inside the type block, so they go in before its "end type".
    if (QXVM_ClassOp2315(ClassTable, item->ClassId)) QXWS_WriteOwnEvents(ClassTable, item->ClassId, declaration);
    declaration += "end type\r\n";
    if (root) declaration += Format("global %s %s\r\n", {item->Name, item->Name});

    std::string create = Format("on %s.create\r\n", {item->Name});
    if (root) create += Format("%s=this\r\n", {item->Name});
    // The initial values follow the super call, so that they are set after whatever the ancestor's
    // create event does.
    create += "call super::create\r\n" + values;
    for (CQXWS_MenuItem* child : children) create += Format("this.%s=create %s\r\n", {child->Name, child->Name});
    // Each child is appended behind the entries present: with an upper bound of 2 it takes index
    // 3. All children have been created by then.
    for (CQXWS_MenuItem* child : children) create += Format("this.Item[UpperBound(this.Item)+1]=this.%s\r\n", {child->Name});
    create += "end on\r\n";

    std::string destroy = Format("on %s.destroy\r\ncall super::destroy\r\n", {item->Name});
    for (CQXWS_MenuItem* child : children) destroy += Format("destroy(this.%s)\r\n", {child->Name});
    destroy += "end on\r\n";

    using HandOver = BOOL (*)(ClassTableRecord*, TypeId, const char*, DWORD);
    const std::pair<const std::string*, HandOver> parts[] = {
        {&declaration, QXVM_AddClassDeclSource},
        {&create, QXVM_SetCreateEventSource},
        {&destroy, QXVM_SetDestroyEventSource},
    };
    for (const auto& [text, handOver] : parts) {
        // Dumped before it is handed over, so that a refused text can be read in the file too.
        WriteDump(*text);
        // The length includes the terminating zero. The first refusal ends the whole walk; parts
        // handed over earlier are not taken back.
        if (!handOver(ClassTable, item->ClassId, text->c_str(), DWORD(text->size() + 1))) return E_FAIL;
    }
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) {
        HRESULT result = WriteTypeBlocks(child);
        if (FAILED(result)) return result;
    }
    return S_OK;
}

HRESULT CQXWS_MenuModel::GenerateSource() {
    if (RootItem == nullptr) return E_FAIL;
    char dump[MAX_PATH + 1] = {};
    if (Context != nullptr) QXSYS_GetProfileString(Context, "Menu", "Debug", "", dump, sizeof dump);
    // If the file cannot be created, the handle is INVALID_HANDLE_VALUE, which WriteDump takes as
    // no dump, and generation goes on.
    if (dump[0] != '\0')
        DumpFile = CreateFileA(dump, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::string forward;
    WriteForwardSection(RootItem.get(), forward);
    QXWS_WriteStructureForwardTypes(ClassTable, Group, RootItem->Name, forward);
    WriteDump(forward);
    HRESULT result = QXVM_SetClassForwardSource(ClassTable, Group, forward.c_str(), DWORD(forward.size() + 1)) ? S_OK : E_FAIL;
    // The type blocks are written only once the forward section has been accepted.
    if (SUCCEEDED(result)) result = WriteTypeBlocks(RootItem.get());
    // Reached after failures as well, so the file is closed either way; resetting the handle keeps
    // later dumps from using a closed one.
    if (DumpFile != INVALID_HANDLE_VALUE) {
        CloseHandle(DumpFile);
        DumpFile = INVALID_HANDLE_VALUE;
    }
    // The one place that tells the user, whichever step or item failed; the recursive walk only
    // passes its result up.
    if (FAILED(result) && Context != nullptr)
        ShowMessage(QXWS_IDS_MENU_SAVE_FAILED, EntryName, Context->FrameWindow, MB_ICONEXCLAMATION);
    return result;
}
