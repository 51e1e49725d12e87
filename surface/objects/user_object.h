// CQXWS_UserObjectObject: the design-time object of a visual user object in its three roles:
// the painted user object of a user object painter, a user object placed as a control, and a
// page of a tab control (a page defined inside its tab, whose controls are edited on the
// surface, or an instance of a custom visual user object). A user object is either custom
// visual (its window of the run-time class "fnudo390" shows the controls of its class) or
// external visual (a window of a class some library registers, named by ClassName).
//
// It describes the properties that fit its role, applies them to its definition and window,
// rebuilds the window of an external user object when its class, library, style or text
// change, keeps a page's tab item in its place, and paints a custom user object's windowless
// controls on the surface.
//
// Ownership: as the control object; besides, once ReadDefinition ran, the four texts of the
// definition's first extension record (ClassName, LibraryName, PictureName, HintletText) are
// the object's heap copies, freed with the object; a copy made by DuplicateDefinition has its
// own copies, freed by FreeDefinition. The TabText entry of the last description is held with
// one reference until the next description or the end.
//
// Field names: the object's kind bits are FrameFlags, its binding bits BindingFlags and its
// attribute bits AttributeFlags (named KindFlags, StateFlags and AttrFlags elsewhere).
#pragma once

#include "framework/controls/control_traits.h"
#include "platform/qxvm/user_object_records.h"
#include "surface/objects/control_object.h"

#include <array>
#include <string>

// BindingFlags: the object is an external visual user object (the style bar offers its Text).
constexpr DWORD QXWS_BIND_EXTERNAL_USER_OBJECT = 0x100;

class CQXWS_UserObjectObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_UserObjectObject(IQXWS_ServiceContainer* container);
    ~CQXWS_UserObjectObject() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The painted custom user object is bound to the surface window it is given; every other
    // user object gets its window, and a new page's tab item moves to the page's place.
    HRESULT CreateControlWindow(HWND parent) override;
    // A page's window takes its tab item with it; the tab then shows its first page.
    HRESULT DestroyControlWindow() override;
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    // A new TabText becomes the Text.
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    // External: a new window when the class, library, style or text changed. Custom: the window
    // takes the style and border again. A page then has its tab refreshed.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    HRESULT DuplicateDefinition(ControlDefinition** copy) override;
    HRESULT FreeDefinition(ControlDefinition* copy) override;

    // The style dialog's settings of an external user object. Its instance takes them without
    // a notice, and the window is made anew once when any of them differs (letter case aside):
    // S_FALSE when none does.
    struct ExternalSettings {
        std::string libraryName;
        std::string className;
        std::string text;
        DWORD style = 0;
    };
    HRESULT ApplyExternalSettings(const ExternalSettings& wanted);

    UserObjectDefinitionExtension* UserRecord() const { return RecordOf(Definition); }
    bool IsExternal() const;
    bool IsTabPage() const { return (BindingFlags & QXWS_BIND_TAB_PAGE) != 0; }
    // The painted custom visual user object, which owns no window of its own.
    bool IsPaintedCustom() const;

    // Copies of the record's values, set by ReadDefinition and by PushInitialValues.
    DWORD TabTextColorCopy = 0;
    DWORD TabBackColorCopy = 0;
    DWORD PictureMaskColorCopy = 0;
    LONG UnitsPerLineCopy = 0;
    LONG LinesPerPageCopy = 0;
    LONG UnitsPerColumnCopy = 0;
    LONG ColumnsPerPageCopy = 0;
    CQX_IfacePtr<IQXWS_PropertyEntry> TabTextEntry;

    static UserObjectDefinitionExtension* RecordOf(const ControlDefinition* definition);

private:
    // The addresses of the record's four texts.
    static std::array<char**, 4> OwnedTexts(UserObjectDefinitionExtension* record);
    void FreeTexts(UserObjectDefinitionExtension* record);
    HRESULT RebuildExternal(ControlDefinition* before);
    void RestyleCustom(ControlDefinition* before);
    void RefreshPageTab();
    // A new text for one of the record's four texts, by the style protocol.
    HRESULT SetRecordText(IQXWS_Property* property, char* UserObjectDefinitionExtension::*field);
    // ClassName or LibraryName: the new text reaches the copy only, and the rebuild.
    HRESULT SetRecordTextOfCopy(IQXWS_Property* property, char* UserObjectDefinitionExtension::*field);
    HRESULT SetObjectType(LONG type);
    HRESULT SetBackColor(IQXWS_Property* property);
    void HideProperties(IQXWS_PropertyList* list, std::initializer_list<const char*> names);
    void HideGroup(IQXWS_PropertyList* list, UINT groupStringId);
    void DescribeTabText(IQXWS_PropertyList* list, BOOL severalSelected);
    LRESULT PaintOwnContent();
    LRESULT LendColours(UINT message, WPARAM wParam, LPARAM lParam);
    bool ownsTexts_ = false;  // the record's texts are this object's copies
};
