#include "framework/controls/control_add_delete_undo_unit.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/control_tree.h"
#include "framework/controls/form_object_texts.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/control_traits.h"
#include "framework/controls/selection.h"
#include "framework/controls/selection_snapshot.h"
#include "framework/controls/sub_objects.h"
#include "framework/controls/undo_unit.h"
#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxrse/qxrse.h"
#include "resources/string_ids.h"
#include "surface/objects/form_object.h"
#include "surface/objects/object_root.h"
#include "surface/surface_objects.h"

using qxws_controls::InList;
using qxws_controls::SeekTo;

namespace {

// The process-wide counter of hidden names: raised before each use, never reset, so no two
// deleted controls of a process share a name.
UINT g_hiddenNameCounter = 0;

// The item after the object in the list (0 when it is last or absent).
CQXWS_Object* ItemAfter(QXVM_LIST list, const void* item) {
    for (QXVM_ListNode* node = list != nullptr ? list->first : nullptr; node != nullptr; node = node->next)
        if (node->item == item) return node->next != nullptr ? static_cast<CQXWS_Object*>(node->next->item) : nullptr;
    return nullptr;
}

}  // namespace

// CQXWS_ControlAddDeleteUndoUnit: a control taken out of the painted object or put into it,
// toggled by Undo and Redo any number of times. A control that is out is unlinked from the
// control list, has no window and, when its class is of the painted object's group, carries a
// hidden name (7 "deleted" and eight digits) so that a new control may take its name; it is
// destroyed for good only when the unit goes while the control is out.
//
// Ownership: one reference on the control, on the control that followed it in the list (so
// the unit can put it back there while that one is still in the list) and the snapshot's (the
// controls painter and the selection). While the control is out, the control list's reference
// on it is the unit's too, and the unit's end drops it (after releasing its class).
class CQXWS_ControlAddDeleteUndoUnit final : public CQXWS_UndoUnit {
public:
    CQXWS_ControlAddDeleteUndoUnit(IQXWS_ServiceContainer* container, CQXWS_Object* control, BOOL present)
        : control_(control), present_(present), selection_(container),
          descriptionId_(present ? QXWS_IDS_CONTROL_ADD : QXWS_IDS_CONTROL_DELETE) {}

    // Everything is allocated before the delete, so a refused unit has deleted nothing.
    HRESULT Init() {
        painter_ = selection_.Painter();
        if (painter_ == nullptr) return E_FAIL;
        if (!selection_.Capture()) return E_OUTOFMEMORY;
        if (IsFormObject()) CaptureFormTexts();
        if (present_) {
            follower_ = CQX_IfacePtr<CQXWS_Object>(ItemAfter(HomeList(), control_.Get()));
            return S_OK;
        }
        selection_.Forget(control_.Get());
        TakeOut();
        return S_OK;
    }

    HRESULT Undo() override {
        selection_.RestoreForUndo();
        if (present_) {
            TakeOut();
            Broadcast(false);
        } else {
            PutBack();
        }
        present_ = !present_;
        selection_.Capture();
        return S_OK;
    }
    HRESULT Redo() override { return Undo(); }
    HRESULT GetDescription(IQXVM_String** description) override {
        return LoadDescription(descriptionId_, description);
    }

private:
    ~CQXWS_ControlAddDeleteUndoUnit() override {
        if (!unlinked_) return;
        if (!IsFormObject() && Edit()) {
            auto types = QueryServiceAs<IQXWS_TypeInfoService>(painter_->serviceContainer.Get(),
                                                               IID_IQXWS_TypeInfoService);
            if (types) types->DiscardClass(control_->ClassId);
        }
        QXWS_ObjectControlDelete(painter_, control_.Get(), TRUE);
    }

    // The control's class as a type to rename, when it is an ordinary control.
    CQX_IfacePtr<IQXWS_TypeEdit> Edit() const {
        void* found = nullptr;
        if (FAILED(control_->QueryCollectionInterface(IID_IQXWS_TypeEdit, &found))) found = nullptr;
        return CQX_IfacePtr<IQXWS_TypeEdit>::Adopt(static_cast<IQXWS_TypeEdit*>(found));
    }
    bool OwnClass() const { return (control_->BindingFlags & QXWS_BIND_OWN_GROUP) != 0; }

    void Rename(const char* name) {
        CQX_IfacePtr<IQXWS_TypeEdit> edit = Edit();
        control_->SetName(name);
        if (edit) edit->Rename(QX_MakeString(name).Get());
    }

    void HideName() {
        lstrcpynA(savedName_, control_->Name(), sizeof savedName_);
        char hidden[QXWS_NAME_FIELD] = {};
        std::snprintf(hidden, sizeof hidden, "\x07" "deleted%08u", ++g_hiddenNameCounter);
        Rename(hidden);
    }

    void TakeOut() {
        CQXWS_Object* control = control_.Get();
        QXWS_SelectObject(painter_, control, FALSE);
        control->DestroyControlWindow();
        if (!Unlinks()) return;
        bool ordinary = !IsFormObject();
        if (ordinary && OwnClass()) HideName();
        if (!present_) follower_ = CQX_IfacePtr<CQXWS_Object>(ItemAfter(HomeList(), control));
        CQXWS_Object* owner = ordinary ? QXWS_UtilFindOwnerControl(painter_, control) : nullptr;
        if (owner != nullptr && control->Definition != nullptr &&
            (owner->TypeCode == QXVM_CLASS_TAB || owner->TypeCode == QXVM_CLASS_USEROBJECT)) {
            linker_ = CQX_IfacePtr<CQXWS_Object>(QXWS_FindChildLinker(painter_, control->Definition, &asFirstChild_));
            QXWS_ReplaceChildLink(painter_, control->Definition, control->Definition->NextSibling);
        }
        if (SeekTo(HomeList(), control)) {
            QXVM_ListRemove(HomeList());
            unlinked_ = true;
        }
    }

    // The control goes back before the control that followed it while that one is still in the
    // list, else (an ordinary control) just before its owner, so it stays before its container,
    // else at the end. A form object is first made again in its rowsheet.
    void PutBack() {
        CQXWS_Object* control = control_.Get();
        bool ordinary = !IsFormObject();
        if (Unlinks()) {
            if (!ordinary) ReplayFormTexts();
            else if (OwnClass()) Rename(savedName_);
            QXVM_LIST home = HomeList();
            CQXWS_Object* before = follower_.Get();
            if (before == nullptr || !InList(home, before))
                before = ordinary ? QXWS_UtilFindOwnerControl(painter_, control) : nullptr;
            if (before != nullptr && SeekTo(home, before))
                QXVM_ListInsert(home, control);
            else
                QXVM_ListAppend(home, control);
            unlinked_ = false;
            if (ordinary) Relink();
        }
        control->CreateControlWindow(HolderWindow());
        if (ordinary) QXWS_UtilRestackWindow(painter_, control);
        QXWS_UtilSelectObject(painter_, control, {.select = true, .updateStatus = true});
        if (ordinary) Broadcast(true);
    }

    bool IsFormObject() const { return QXWS_IsSubObject(control_.Get()); }
    // The list the control lives in: its form's object list for a form object, else the
    // painter's control list.
    QXVM_LIST HomeList() const {
        if (!IsFormObject()) return painter_->ControlList;
        return QXWS_SubObjectsOf(painter_).ObjectsOf(control_->ParentObject);
    }
    // Whether the control leaves its list when it is taken out: a form object of a form, or an
    // ordinary control (one whose class can be renamed).
    bool Unlinks() const { return IsFormObject() ? HomeList() != nullptr : static_cast<bool>(Edit()); }

    // The texts that make the form object again: its line of the rowsheet syntax with every
    // attribute it has, else (a rowsheet without it) its kind's create statement with the
    // attributes a create takes and the assignments of the others, from its properties.
    void CaptureFormTexts() {
        auto* formObject = dynamic_cast<CQXWS_FormObject*>(control_.Get());
        const CQXWS_Object* holder = control_->ParentObject;
        if (formObject == nullptr) return;
        HWND rowsheet = HolderWindow();
        char* syntax = QXRSE_Describe(rowsheet, "rowsheet.syntax");
        const std::string line = syntax != nullptr ? QXWS_FormObjectSyntaxLine(syntax, control_->Name()) : "";
        QXRSE_FreeText(rowsheet, syntax);
        if (!line.empty()) {
            formTexts_ = {"create " + line, ""};
            return;
        }
        bool grid = QXWS_SubObjectsOf(painter_).LayoutOf(holder) == QXWS_SubObjectLayout::Grid;
        bool headerBand = grid && formObject->FormObjectKind == QXWS_FORM_OBJECT_TEXT && formObject->FormObjectBand == 1;
        formTexts_ = QXWS_BuildFormObjectTexts(LONG(formObject->FormObjectKind), headerBand, control_->Name(),
                                               FormAttributes());
    }
    std::vector<QXWS_FormAttribute> FormAttributes() const {
        std::vector<QXWS_FormAttribute> attributes;
        void* found = nullptr;
        if (!control_->PropertyCollection() ||
            FAILED(control_->PropertyCollection()->EnumMembers(IID_IQXWS_Property, &found)) || found == nullptr)
            return attributes;
        auto walk = QX_Adopt(static_cast<IEnumUnknown*>(found));
        IUnknown* item = nullptr;
        while (walk->Next(1, &item, nullptr) == S_OK) {
            auto property = QX_Adopt(static_cast<IQXWS_Property*>(item));
            IQXVM_String* name = nullptr;
            IQXVM_String* value = nullptr;
            if (FAILED(property->GetName(&name))) continue;
            if (FAILED(property->GetValue(&value))) value = nullptr;
            attributes.push_back({QX_TextOf(QX_Adopt(name).Get()), QX_TextOf(QX_Adopt(value).Get()), "", false});
        }
        return attributes;
    }
    // The rowsheet's answer is not looked at: an object it cannot make is still listed.
    void ReplayFormTexts() {
        HWND rowsheet = HolderWindow();
        for (const std::string* text : {&formTexts_.create, &formTexts_.assignments})
            if (!text->empty()) QXRSE_FreeText(rowsheet, QXRSE_Modify(rowsheet, text->c_str()));
    }

    // The definition that linked to the control's when it was taken out links to it again, while
    // it still links past it.
    void Relink() {
        CQX_IfacePtr<CQXWS_Object> linker = std::exchange(linker_, CQX_IfacePtr<CQXWS_Object>());
        ControlDefinition* definition = control_->Definition;
        if (!linker || linker->Definition == nullptr || definition == nullptr ||
            !InList(painter_->ControlList, linker.Get()))
            return;
        ControlDefinition*& link = asFirstChild_ ? linker->Definition->FirstChild : linker->Definition->NextSibling;
        if (link == definition->NextSibling) link = definition;
    }

    // The window the control's window is made in: the window of the object that holds it, or
    // the surface for a control of the painted object.
    HWND HolderWindow() const {
        CQXWS_Object* holder = control_->ParentObject;
        if (holder != nullptr && holder != painter_->PaintedObject && holder->Definition != nullptr &&
            holder->Definition->Window != nullptr)
            return holder->Definition->Window;
        return painter_->SurfaceWindow;
    }

    // Names the control when it (an ordinary control) joined or left the control list.
    void Broadcast(bool joined) {
        const QXWS_ControlsChange change{control_.Get(), joined};
        const bool named = !IsFormObject() && unlinked_ != joined;
        if (painter_->bus) painter_->bus->Broadcast(painter_, QXWSN_CONTROLSCHANGED, 0, named ? reinterpret_cast<LPARAM>(&change) : 0);
    }

    CQX_IfacePtr<CQXWS_Object> control_;
    CQX_IfacePtr<CQXWS_Object> follower_;
    CQX_IfacePtr<CQXWS_Object> linker_;  // the control whose definition linked to the control's
    BOOL asFirstChild_ = FALSE;
    BOOL present_;
    CQXWS_SelectionSnapshot selection_;
    UINT descriptionId_;
    CQXWS_ControlPainter* painter_ = nullptr;  // the snapshot's
    char savedName_[QXWS_NAME_FIELD] = {};
    QXWS_FormObjectTexts formTexts_;
    bool unlinked_ = false;  // the control is out of the control list (the unit holds the list's reference)
};

HRESULT QXWS_CreateControlAddDeleteUndo(IQXWS_ServiceContainer* container, CQXWS_Object* control, BOOL present,
                                        IQXWS_UndoUnit** out) {
    return QXWS_MakeUndoUnitFor<CQXWS_ControlAddDeleteUndoUnit>(control, out, container, control, present);
}
