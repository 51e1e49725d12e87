// CQXWS_MenuPropertySource: the menu painter's property source. It shows the few properties the
// painter manages itself for the current menu item (its name and name lock, its label without
// the shortcut, the shortcut as key and three modifier flags, its object type), writes the
// edited values back into the item's Text and Shortcut properties and fields, keeps the entries
// in step when the item changes, and lets a new name reach the item only through the name
// checks (menu_name_check.cpp), which may ask the user.
//
// Ownership: the painter makes the source and holds its construction reference; the source
// holds one reference on each of its eight entries (replaced at every DescribeItem) and, through
// the base, on the bus, the undo manager and the connected property list. The current item is
// borrowed: the property list view may hold the source past the painter, which therefore
// makes the source forget the item when it goes, as a deleted item is forgotten.
#pragma once

#include "framework/controls/property_source.h"
#include "painters/menu/menu_item.h"

// The Shortcut property: the key in the low byte (a virtual-key code), the modifiers above it.
inline constexpr USHORT QXWS_SHORTCUT_KEY_MASK = 0x00FF;
inline constexpr USHORT QXWS_SHORTCUT_CTRL = 0x0100;
inline constexpr USHORT QXWS_SHORTCUT_ALT = 0x0200;
inline constexpr USHORT QXWS_SHORTCUT_SHIFT = 0x0400;

// The most characters an item name takes (the item's Name field without its terminator).
inline constexpr size_t QXWS_MENU_NAME_MAX = QXWS_MENU_NAME_SIZE - 1;

class CQXWS_MenuPropertySource final : public CQXWS_PropertySource {
public:
    CQXWS_MenuPropertySource(IQXWS_NotifyBus* bus, IQXWS_UndoManager* undoManager);
    ~CQXWS_MenuPropertySource() override;

    // Answers the property list's request for the item: connects and adds the entries.
    void DescribeItem(CQXWS_MenuItem* item, PropertyRequest* request);
    // The painter is going with its items: the entries apply to nothing from now on.
    void ForgetItem() { item_ = nullptr; }

    HRESULT ApplyProperty(IQXWS_PropertyEntry* entry) override;  // S_OK
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Adds one entry to the connected list into the holder (a previous entry released first);
    // the list's answer.
    HRESULT AddProperty(const char* name, UINT descriptionId, CQX_IfacePtr<IQXWS_PropertyEntry>& holder);
    // The Text and Shortcut of the current item for a new shortcut value, as one undo step.
    HRESULT ApplyShortcut(USHORT value);
    void ShowNameEntries(BOOL inherited);
    void HideRootProperties();

    // Name checks (menu_name_check.cpp). Checks the name, asks the user when it does not pass,
    // and gives the current item and its class the accepted name: 1 when the item got it, 0
    // for an empty name or when the class refused the new name (the item keeps its old one).
    BOOL QXWS_MakeMenuItemName(const char* name);
    // Removes in place what may not stand in an item name (only the first 79 bytes are looked
    // at): 1 when something was removed.
    static BOOL RemoveInvalidChars(char* name);
    // A character (a double-byte one as lead * 256 + trail) that may stand in an item name.
    static BOOL IsNameChar(UINT character);

    CQXWS_MenuItem* CurrentItem() const { return item_; }

private:
    void OnItemChanged(const QXWS_MenuItemChange& change);
    void ApplyLockName(IQXWS_PropertyEntry* entry);
    void ApplyTextLabel(IQXWS_PropertyEntry* entry);
    void ApplyObjectType(IQXWS_PropertyEntry* entry);
    void ShowShortcut(SHORT value, BOOL withValue);
    // The unlocked name the item's label gives: the prefix, then the label's name characters.
    std::string DerivedName(const std::string& label) const;
    LRESULT Broadcast(IQXWS_NotifySink* sender, UINT message, WPARAM wParam);

    CQXWS_MenuItem* item_ = nullptr;
    CQX_IfacePtr<IQXWS_PropertyEntry> name_;
    CQX_IfacePtr<IQXWS_PropertyEntry> lockName_;
    CQX_IfacePtr<IQXWS_PropertyEntry> textLabel_;
    CQX_IfacePtr<IQXWS_PropertyEntry> shortcutKey_;
    CQX_IfacePtr<IQXWS_PropertyEntry> shortcutAlt_;
    CQX_IfacePtr<IQXWS_PropertyEntry> shortcutCtrl_;
    CQX_IfacePtr<IQXWS_PropertyEntry> shortcutShift_;
    CQX_IfacePtr<IQXWS_PropertyEntry> objectType_;
};
