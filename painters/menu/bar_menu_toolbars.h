// CQXWS_BarMenuToolbars: the toolbars a menu will give its window at run time, shown under the
// bar view's menu bar. Every item whose ToolbarItemName (its button picture) is set gets a
// button on the toolbar of its ToolbarItemBarIndex (1 to 16; smaller values go to the first,
// larger ones to the sixteenth). This object decides which buttons exist, with which attributes,
// on which toolbar, and keeps them in step with the items; the toolbars themselves, their
// pictures, arrangement and drawing are the run-time library's toolbar facility.
//
// Ownership: the bar view owns this object; it is made when the view's window is created and
// destroyed with the view. It owns the facility's toolbar state and the picture references of
// its buttons; the items and the menu stay the painter's. Items it has given a button carry the
// button's id in BarItemId (-1 without one).
#pragma once

#include "painters/menu/menu_item.h"
#include "platform/host/host.h"
#include "platform/qxvm/menu_bar_toolbars.h"

class CQXWS_BarMenuToolbars : public CQX_VmAllocated {
public:
    static constexpr int kToolbarCount = 16;

    // The preview of the view window, loading pictures in the context's window context. Null
    // when the facility's state cannot be made.
    static CQXWS_BarMenuToolbars* Create(HWND view, ContextRecord* context);
    ~CQXWS_BarMenuToolbars();
    CQXWS_BarMenuToolbars(const CQXWS_BarMenuToolbars&) = delete;
    CQXWS_BarMenuToolbars& operator=(const CQXWS_BarMenuToolbars&) = delete;

    // A menu was attached: the counter restarts, every item of the tree (in tree order) gets its
    // button, the toolbars are arranged; current is the item to highlight (may be null).
    void Attach(CQXWS_MenuItem* root, CQXWS_MenuItem* current);
    // The menu is detached or its layout is about to change: every toolbar and button goes.
    void Clear();

    // Reactions to the items' changes (the view forwards its bus messages here; changes of
    // properties the toolbars do not show are ignored).
    void OnItemAdded(CQXWS_MenuItem* item);
    void OnItemChanged(CQXWS_MenuItem* item, IQXVM_String* propertyName);
    void OnItemDeleted(CQXWS_MenuItem* item);
    // The current item changed: its button is highlighted, the previous one no longer.
    void SetCurrentItem(CQXWS_MenuItem* item);

    // Where the toolbars start: the bar strip's bottom - 1, in content coordinates.
    void SetTop(int top) { top_ = top; }
    // Paints all toolbars from the top y (content coordinates) across clientWidth + contentWidth.
    void Paint(HDC dc, int top, int clientWidth, int contentWidth);
    // The right and bottom edges of the toolbars in content coordinates (bottom = the top when
    // there is none); the view's content grows to them.
    LONG ExtentRight() const;
    LONG ExtentBottom() const;

    // The last bar view of the process is closing: no item keeps a button id. (Destroying the
    // preview leaves the ids, which another bar view of the menu may still use.)
    static void ResetBarItemIds(CQXWS_MenuItem* root);

    QXVM_MenuBarState* State() const { return state_; }
    WORD ToolbarIdOfBar(int bar) const;  // bar 1 to 16; 0 when not made yet
    int BarOf(CQXWS_MenuItem* item) const;  // the item's ToolbarItemBarIndex limited to 1 to 16

private:
    CQXWS_BarMenuToolbars(HWND view, ContextRecord* context, QXVM_MenuBarState* state);

    void AddButton(CQXWS_MenuItem* item);
    void AddTree(CQXWS_MenuItem* item);
    void Rebuild(CQXWS_MenuItem* changed);
    void RemoveButton(CQXWS_MenuItem* item);
    void FillAttributes(CQXWS_MenuItem* item, QXVM_MenuBarButton& button);
    void Highlight(bool on);
    void ArrangeAll();
    void Invalidate();
    QXVM_MenuBarToolbar* ToolbarOfBar(int bar, bool make);
    QXVM_MenuBarToolbar* FindToolbar(WORD id) const;
    QXVM_MenuBarButton* FindButton(SHORT id, QXVM_MenuBarToolbar** toolbar) const;
    QXVM_MenuBarPicture* TakePicture(const char* name);
    void ReleasePicture(QXVM_MenuBarPicture*& picture);
    void FreeAll();
    void Reset();  // FreeAll, and the attached menu's items lose their ids

    HWND view_;
    WindowContextRecord* windowContext_;
    QXVM_MenuBarState* state_;              // the facility's, destroyed with this object
    QXVM_MenuBarState* savedSlot_;          // the window context's slot before this preview
    WORD toolbarIds_[kToolbarCount] = {};   // per bar index - 1; 0: not made yet
    WORD buttonCounter_ = 0;
    CQXWS_MenuItem* root_ = nullptr;        // the attached menu's root
    CQXWS_MenuItem* current_ = nullptr;     // whose button is highlighted
    int top_ = 0;
};
