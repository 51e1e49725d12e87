/*
 * Keeps a set of preview toolbars in step with a tree of menu items, using the item's BarItemId as
 * the link from an item to its button in state_. AddButton makes or refreshes one button, while
 * Rebuild drops everything and walks the tree again. Attach has to come first, since it sets the
 * root_ that Rebuild walks, and Clear forgets it. Changes only invalidate the view; the drawing is
 * done in Paint, which lends state_ to the window context for the length of the call.
 */
#include "painters/menu/bar_menu_toolbars.h"

#include "framework/types/value_conversion.h"

#include <cstring>
#include <string>

namespace {

NameAtom Atom(QXWS_PropertyAtom which) { return QXWS_Atom(which); }

// A property that cannot be read counts as empty text, which AddButton and OnItemAdded take as "no
// button".
std::string TextOf(CQXWS_MenuItem& item, QXWS_PropertyAtom which) {
    CQX_StringPtr value;
    if (FAILED(item.GetStringProperty(Atom(which), value))) return {};
    return QX_TextOf(value.Get());
}

LONG LongOf(CQXWS_MenuItem& item, QXWS_PropertyAtom which, LONG fallback) {
    LONG value = fallback;
    return SUCCEEDED(item.GetLongProperty(Atom(which), &value)) ? value : fallback;
}

bool FlagOf(CQXWS_MenuItem& item, QXWS_PropertyAtom which, bool fallback) {
    BOOL value = fallback;
    return SUCCEEDED(item.GetBoolProperty(Atom(which), &value)) ? value != FALSE : fallback;
}

// The item and every item below it, depth first, each before its children.
template <typename Visit>
void ForEachInTree(CQXWS_MenuItem* item, Visit visit) {
    if (item == nullptr) return;
    visit(item);
    // NextSibling is read only after the child's subtree was visited, so a visitor may change an
    // item's button or id but must not unlink or free the item.
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling)
        ForEachInTree(child, visit);
}

bool IsOneOf(IQXVM_String* name, std::initializer_list<QXWS_PropertyAtom> atoms) {
    for (QXWS_PropertyAtom atom : atoms)
        if (QXWS_SameText(name, Atom(atom))) return true;
    return false;
}

// The properties whose change only refreshes the item's button.
constexpr std::initializer_list<QXWS_PropertyAtom> kButtonAttributes = {
    QXWS_PropertyAtom::ToolbarItemOrder, QXWS_PropertyAtom::ToolbarItemSpace, QXWS_PropertyAtom::ToolbarItemVisible,
    QXWS_PropertyAtom::Visible,          QXWS_PropertyAtom::Enabled,          QXWS_PropertyAtom::Checked};

// The description every preview toolbar is made from; only its bar slot differs.
QXVM_MenuBarDescription DescriptionFor(int bar) {
    QXVM_MenuBarDescription description{};
    description.Kind = 1000;
    // Bars count from 1 and slots from 0: bar 1 gets slot 0, bar 16 slot 15.
    description.BarSlot = WORD(bar - 1);
    description.Visible = 1;
    description.Rows = 1;
    description.ShowPictures = 1;
    description.PictureSize = 16;
    description.Enabled = 1;
    description.Alignment = 2;
    return description;
}

// AddButton numbers its buttons from 1, so a button without a positive id stands for no item and
// does not keep its toolbar alive.
bool HasIdentifiedButton(const QXVM_MenuBarToolbar& toolbar) {
    for (const QXVM_MenuBarButton* button = toolbar.Buttons; button != nullptr; button = button->Next)
        if (button->Id > 0) return true;
    return false;
}

}  // namespace

CQXWS_BarMenuToolbars* CQXWS_BarMenuToolbars::Create(HWND view, ContextRecord* context) {
    if (context == nullptr) return nullptr;
    // The state is made before the object, so state_ is not null once an object exists and the
    // methods use it unchecked.
    QXVM_MenuBarState* state = QXVM_MenuBarCreate(view, context->Heap);
    if (state == nullptr) return nullptr;
    auto* made = new CQXWS_BarMenuToolbars(view, context, state);
    if (made == nullptr) QXVM_MenuBarDestroy(state);
    return made;
}

// savedSlot_ reads windowContext_, which works because the class declares windowContext_ first;
// keep that order.
CQXWS_BarMenuToolbars::CQXWS_BarMenuToolbars(HWND view, ContextRecord* context, QXVM_MenuBarState* state)
    : view_(view),
      windowContext_(context->WindowContext),
      state_(state),
      savedSlot_(windowContext_ != nullptr ? windowContext_->MenuBars : nullptr) {}

CQXWS_BarMenuToolbars::~CQXWS_BarMenuToolbars() {
    // The pictures are given back while state_ still exists. The slot is restored only if it still
    // points to state_, so a state installed by someone else stays, and no pointer to the
    // destroyed one is left behind.
    FreeAll();
    if (windowContext_ != nullptr && windowContext_->MenuBars == state_) windowContext_->MenuBars = savedSlot_;
    QXVM_MenuBarDestroy(state_);
}

// ---- Bars and buttons ----

int CQXWS_BarMenuToolbars::BarOf(CQXWS_MenuItem* item) const {
    LONG bar = LongOf(*item, QXWS_PropertyAtom::ToolbarItemBarIndex, 1);
    // An index of 0 gives 1 and an index of 20 gives 16, so the result less 1 is a valid index
    // into toolbarIds_.
    return bar < 1 ? 1 : bar > kToolbarCount ? kToolbarCount : int(bar);
}

WORD CQXWS_BarMenuToolbars::ToolbarIdOfBar(int bar) const {
    return bar >= 1 && bar <= kToolbarCount ? toolbarIds_[bar - 1] : 0;
}

QXVM_MenuBarToolbar* CQXWS_BarMenuToolbars::FindToolbar(WORD id) const {
    if (id == 0) return nullptr;
    for (QXVM_MenuBarToolbar* toolbar = state_->Toolbars; toolbar != nullptr; toolbar = toolbar->Next)
        if (toolbar->Id == id) return toolbar;
    return nullptr;
}

QXVM_MenuBarToolbar* CQXWS_BarMenuToolbars::ToolbarOfBar(int bar, bool make) {
    // The bar is not checked here, so pass a result of BarOf. The id is a reference into the
    // table, which makes a new toolbar known to later calls at once.
    WORD& id = toolbarIds_[bar - 1];
    if (id == 0 && make) {
        QXVM_MenuBarDescription description = DescriptionFor(bar);
        id = QXVM_MenuBarOp170(state_, &description);
    }
    return FindToolbar(id);
}

QXVM_MenuBarButton* CQXWS_BarMenuToolbars::FindButton(SHORT id, QXVM_MenuBarToolbar** owner) const {
    // Turns away the -1 of items without a button. The owner is written only on a hit, so callers
    // set it to null beforehand.
    if (id <= 0) return nullptr;
    for (QXVM_MenuBarToolbar* toolbar = state_->Toolbars; toolbar != nullptr; toolbar = toolbar->Next) {
        for (QXVM_MenuBarButton* button = toolbar->Buttons; button != nullptr; button = button->Next) {
            if (button->Id != id) continue;
            if (owner != nullptr) *owner = toolbar;
            return button;
        }
    }
    return nullptr;
}

QXVM_MenuBarPicture* CQXWS_BarMenuToolbars::TakePicture(const char* name) {
    // A picture already loaded under this name is reused before a new one is added. Either way the
    // caller treats the result as a reference, to be released or handed to a button.
    if (QXVM_MenuBarPicture* loaded = QXVM_MenuBarFindItem(windowContext_, view_, name)) return loaded;
    return QXVM_MenuBarAddItem(windowContext_, view_, name, 1);
}

void CQXWS_BarMenuToolbars::ReleasePicture(QXVM_MenuBarPicture*& picture) {
    QXVM_MenuBarFreeItem(windowContext_, picture);
    picture = nullptr;
}

void CQXWS_BarMenuToolbars::FillAttributes(CQXWS_MenuItem* item, QXVM_MenuBarButton& button) {
    if (std::strcmp(item->ObjectType, "MENUCASCADE") == 0) button.Kind = QXVM_MENUBAR_BUTTON_CASCADE;
    else button.Kind &= WORD(~QXVM_MENUBAR_BUTTON_CASCADE);
    // A new button gets its id here, so AddButton has to set BarItemId first; without it
    // FindButton could not find the button again.
    button.Id = item->BarItemId;
    // Only the highlight is carried over. The pushed and grayed bits start from zero, so
    // unchecking or enabling an item clears them.
    WORD flags = button.Flags & QXVM_MENUBAR_BUTTON_HIGHLIGHTED;
    if (FlagOf(*item, QXWS_PropertyAtom::Checked, false)) flags |= QXVM_MENUBAR_BUTTON_PUSHED;
    if (!FlagOf(*item, QXWS_PropertyAtom::Enabled, true)) flags |= QXVM_MENUBAR_BUTTON_GRAYED;
    button.Flags = flags;
    button.Visible = FlagOf(*item, QXWS_PropertyAtom::ToolbarItemVisible, true);
    // Stored one higher than the property: an order of 0 becomes 1.
    button.Order = WORD(LongOf(*item, QXWS_PropertyAtom::ToolbarItemOrder, 0) + 1);
    button.Space = WORD(LongOf(*item, QXWS_PropertyAtom::ToolbarItemSpace, 0));
}

// The item's button: made on its bar's toolbar when it has none, its picture replaced when the
// name now loads another one, its attributes filled in.
void CQXWS_BarMenuToolbars::AddButton(CQXWS_MenuItem* item) {
    std::string name = TextOf(*item, QXWS_PropertyAtom::ToolbarItemName);
    if (name.empty()) return;
    // This takes a reference, which each path below must either give back or leave with the
    // button.
    QXVM_MenuBarPicture* picture = TakePicture(name.c_str());
    QXVM_MenuBarButton* button = FindButton(item->BarItemId, nullptr);
    if (button == nullptr) {
        QXVM_MenuBarToolbar* toolbar = ToolbarOfBar(BarOf(item), true);
        button = toolbar != nullptr ? QXVM_MenuBarOp190(state_, toolbar->Id, 0xFFFF, 0, 0) : nullptr;
        if (button == nullptr) {
            ReleasePicture(picture);
            return;
        }
        // Counted up before use, so the first button after FreeAll gets 1, clear of the values
        // FindButton turns away.
        item->BarItemId = SHORT(++buttonCounter_);
    }
    if (button->Picture != picture) {
        ReleasePicture(button->Picture);
        button->Picture = picture;
    } else {
        ReleasePicture(picture);  // the button holds its own reference already
    }
    FillAttributes(item, *button);
    // This acts on current_, not on item: if the button just made belongs to the current item, it
    // has no highlight yet.
    Highlight(true);
    Invalidate();
}

void CQXWS_BarMenuToolbars::AddTree(CQXWS_MenuItem* item) {
    ForEachInTree(item, [this](CQXWS_MenuItem* each) { AddButton(each); });
}

// The button leaves its toolbar; a toolbar left without a button that has an id goes too.
void CQXWS_BarMenuToolbars::RemoveButton(CQXWS_MenuItem* item) {
    QXVM_MenuBarToolbar* toolbar = nullptr;
    QXVM_MenuBarButton* button = FindButton(item->BarItemId, &toolbar);
    // Cleared after the lookup, which needs the id, and also when no button was found, so that no
    // stale id remains.
    item->BarItemId = -1;
    if (button == nullptr) return;
    ReleasePicture(button->Picture);
    QXVM_MenuBarRemoveButton(state_, toolbar, button);
    if (!HasIdentifiedButton(*toolbar)) {
        // The table entry is zeroed before the toolbar goes, because its Id is read here. A
        // leftover id would make ToolbarOfBar search for a removed toolbar instead of making a new
        // one.
        for (WORD& id : toolbarIds_)
            if (id == toolbar->Id) id = 0;
        for (QXVM_MenuBarButton* rest = toolbar->Buttons; rest != nullptr; rest = rest->Next)
            ReleasePicture(rest->Picture);
        QXVM_MenuBarRemoveToolbar(state_, toolbar);
    }
    if (current_ == item) current_ = nullptr;
    Invalidate();
}

// Every toolbar and button goes, their pictures given back; the items keep their ids.
void CQXWS_BarMenuToolbars::FreeAll() {
    while (state_->Toolbars != nullptr) {
        // Takes the head of the list each time, since removing a toolbar changes the list; its
        // pictures are released first, while its buttons can still be walked.
        QXVM_MenuBarToolbar* toolbar = state_->Toolbars;
        for (QXVM_MenuBarButton* button = toolbar->Buttons; button != nullptr; button = button->Next)
            ReleasePicture(button->Picture);
        QXVM_MenuBarRemoveToolbar(state_, toolbar);
    }
    for (WORD& id : toolbarIds_) id = 0;
    buttonCounter_ = 0;
}

void CQXWS_BarMenuToolbars::Reset() {
    // The ids must go with the buttons: FreeAll restarts the counter, so an item still carrying 2
    // would be matched with whichever button is numbered 2 next.
    FreeAll();
    ResetBarItemIds(root_);
}

void CQXWS_BarMenuToolbars::Rebuild(CQXWS_MenuItem* changed) {
    Reset();
    AddTree(root_);
    // If the changed item is in the tree, it has its button by now and this call merely refreshes
    // it; an item not yet linked into the tree gets its button here.
    if (changed != nullptr) AddButton(changed);
    ArrangeAll();
    Invalidate();
}

void CQXWS_BarMenuToolbars::ArrangeAll() {
    for (QXVM_MenuBarToolbar* toolbar = state_->Toolbars; toolbar != nullptr; toolbar = toolbar->Next)
        QXVM_MenuBarOp461(state_, toolbar, 0);
}

// ---- Following the menu ----

void CQXWS_BarMenuToolbars::Attach(CQXWS_MenuItem* root, CQXWS_MenuItem* current) {
    // FreeAll and not Reset, so the items of a previously attached menu keep their ids; only the
    // new root's tree is cleared, before AddTree hands out new ones.
    FreeAll();
    root_ = root;
    ResetBarItemIds(root_);  // ids another preview gave are not this one's
    current_ = current;
    AddTree(root_);
    ArrangeAll();
    Invalidate();
}

void CQXWS_BarMenuToolbars::Clear() {
    // Reset walks root_, so it has to run before root_ is cleared.
    Reset();
    root_ = nullptr;
    current_ = nullptr;
    if (windowContext_ != nullptr && windowContext_->MenuBars == state_) windowContext_->MenuBars = savedSlot_;
    Invalidate();
}

void CQXWS_BarMenuToolbars::OnItemAdded(CQXWS_MenuItem* item) {
    if (item != nullptr && !TextOf(*item, QXWS_PropertyAtom::ToolbarItemName).empty()) Rebuild(item);
}

void CQXWS_BarMenuToolbars::OnItemDeleted(CQXWS_MenuItem* item) {
    // The items below a deleted one leave the menu with it, and so do their buttons.
    ForEachInTree(item, [this](CQXWS_MenuItem* each) { RemoveButton(each); });
}

// A new bar index or a non-empty picture name rebuilds all toolbars, as buttons may appear or move
// to another bar. The plain attributes are refreshed in place, and other properties are ignored.
void CQXWS_BarMenuToolbars::OnItemChanged(CQXWS_MenuItem* item, IQXVM_String* propertyName) {
    if (item == nullptr) return;
    if (IsOneOf(propertyName, {QXWS_PropertyAtom::ToolbarItemBarIndex})) {
        QXVM_MenuBarToolbar* toolbar = nullptr;
        if (FindButton(item->BarItemId, &toolbar) != nullptr && toolbar != ToolbarOfBar(BarOf(item), false)) {
            RemoveButton(item);
            AddButton(item);
        }
        Rebuild(item);
    } else if (IsOneOf(propertyName, {QXWS_PropertyAtom::ToolbarItemName})) {
        if (TextOf(*item, QXWS_PropertyAtom::ToolbarItemName).empty()) Invalidate();
        else Rebuild(item);
    } else if (IsOneOf(propertyName, kButtonAttributes)) {
        QXVM_MenuBarToolbar* toolbar = nullptr;
        QXVM_MenuBarButton* button = FindButton(item->BarItemId, &toolbar);
        if (button == nullptr) return;
        FillAttributes(item, *button);
        // The same call ArrangeAll makes, but just for the toolbar holding this button, since
        // order, space or visibility may have changed.
        QXVM_MenuBarOp461(state_, toolbar, 0);
        Invalidate();
    }
}

void CQXWS_BarMenuToolbars::Highlight(bool on) {
    if (current_ == nullptr) return;
    QXVM_MenuBarButton* button = FindButton(current_->BarItemId, nullptr);
    if (button == nullptr) return;
    if (on) button->Flags |= QXVM_MENUBAR_BUTTON_HIGHLIGHTED;
    else button->Flags &= WORD(~QXVM_MENUBAR_BUTTON_HIGHLIGHTED);
}

void CQXWS_BarMenuToolbars::SetCurrentItem(CQXWS_MenuItem* item) {
    if (item == current_) return;
    // Must run while current_ is still the old item, because Highlight finds the button through
    // it.
    Highlight(false);
    current_ = item;
    Highlight(true);
    Invalidate();
}

void CQXWS_BarMenuToolbars::ResetBarItemIds(CQXWS_MenuItem* root) {
    ForEachInTree(root, [](CQXWS_MenuItem* each) { each->BarItemId = -1; });
}

// ---- Placement and painting ----

LONG CQXWS_BarMenuToolbars::ExtentRight() const {
    LONG right = 0;
    for (const QXVM_MenuBarToolbar* toolbar = state_->Toolbars; toolbar != nullptr; toolbar = toolbar->Next)
        right = toolbar->Extent.right > right ? toolbar->Extent.right : right;
    return right;
}

LONG CQXWS_BarMenuToolbars::ExtentBottom() const {
    LONG count = 0;
    for (const QXVM_MenuBarToolbar* toolbar = state_->Toolbars; toolbar != nullptr; toolbar = toolbar->Next) ++count;
    // Counts one row per toolbar: with top_ 20, two toolbars and a height of 30, the bottom is 80.
    return top_ + count * state_->ToolbarHeight;
}

// Everything from the toolbars' top down: a change of one toolbar can add or drop a row, which
// moves what lies below.
void CQXWS_BarMenuToolbars::Invalidate() {
    if (view_ == nullptr || !IsWindow(view_)) return;
    // top_ is in content coordinates, so the scroll position is taken off: a top of 20 scrolled by
    // 50 starts at -30 in the client area.
    RECT area{0, top_ - GetScrollPos(view_, SB_VERT), 0x7FFF, 0x7FFF};
    InvalidateRect(view_, &area, TRUE);
}

void CQXWS_BarMenuToolbars::Paint(HDC dc, int top, int clientWidth, int contentWidth) {
    top_ = top;
    if (state_->Toolbars == nullptr) return;
    QXVM_MenuBarState* previous = nullptr;
    if (windowContext_ != nullptr) {
        // QXVM_MenuBarPaint is given the window context and not state_, so the slot must point to
        // this preview while it runs; the previous value is put back at the end.
        previous = windowContext_->MenuBars;
        windowContext_->MenuBars = state_;
    }
    WORD ordinal = 0;
    for (int bar = 1; bar <= kToolbarCount; ++bar) {
        if (QXVM_MenuBarToolbar* toolbar = FindToolbar(toolbarIds_[bar - 1])) {
            toolbar->Window = view_;
            // Ordinals run without gaps over the toolbars that exist: if only bars 2 and 5 have
            // one, they get 1 and 2.
            toolbar->Ordinal = ++ordinal;
        }
    }
    // ExtentBottom works from top_, which is why top_ is set at the start of this method.
    RECT area{0, top, clientWidth + contentWidth, LONG(ExtentBottom())};
    FillRect(dc, &area, GetSysColorBrush(COLOR_MENU));
    QXVM_MenuBarPaint(windowContext_, view_, dc, top);
    DrawEdge(dc, &area, EDGE_ETCHED, BF_BOTTOM);
    if (windowContext_ != nullptr) windowContext_->MenuBars = previous;
}
