// CQXWS_FormPainter: the painter of forms (painter kind 1027), windows whose main controls are
// rowsheet controls named after a form style, each carrying a FormRecord. On the controls
// painter it adds the database connection a form needs, New Form (a style window, then a data
// source, then the form build), the File commands that store the form's rowsheets with the
// window, and the save prompt under the "Form" caption.
//
// Ownership: the painter owns its style list, its icons (destroyed with its window) and its
// allocation group on the painter heap (freed by the destructor with every block in it); it
// holds the construction reference of its property source. It registers itself in its service
// container under IID_IQXWS_FormPainter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/commands/form_commands.h"
#include "framework/controls/controls_painter.h"
#include "painters/form/form_property_collection.h"
#include "painters/form/master_detail.h"
#include "painters/window/window_property_source.h"
#include "surface/group_save.h"

struct SqlQuery;
struct FormUpdateSettings;
struct FormAction;

// {00E541A6-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(IID_IQXWS_FormPainter, 0x00E541A6, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

// The data-source buttons of New Form, and the first style button.
inline constexpr UINT QXWS_FORM_QUICK_SELECT = 4140;
inline constexpr UINT QXWS_FORM_SQL_SELECT = 4141;
inline constexpr UINT QXWS_FORM_QUERY = 4142;
inline constexpr UINT QXWS_FORM_FIRST_STYLE = 4151;
inline constexpr UINT QXWS_FORM_MAX_STYLES = 25;

// A style of New Form: the style window, its library and the label of its button.
struct FormStyleEntry {
    std::string windowName;
    std::string library;
    std::string label;
};

// The New Form button grid: columns, buttons per column, styles.
struct FormStyleGrid {
    int columns = 0;
    int perColumn = 0;
    int count = 0;
};

// The window painter's source that switches off, in the list it answers, what a form does not
// let the user set: the window's names, drag, icon and frame properties and its toolbar.
class CQXWS_FormPropertySource final : public CQXWS_WindowPropertySource {
public:
    using CQXWS_WindowPropertySource::CQXWS_WindowPropertySource;

    bool Describe(CQXWS_ControlPainter* painter, PropertyRequest* request);
};

struct FormColumnRecord;

class CQXWS_FormPainter : public CQXWS_ControlPainter {
public:
    explicit CQXWS_FormPainter(ContextRecord* context);
    ~CQXWS_FormPainter() override;

    // Connects to the database when the context has none, then carries the request out; the
    // frame window (told to close on every path that abandons the painter), or 0.
    HWND Open(PainterRequest* request);

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreateWindow(CREATESTRUCTA* create) override;
    void OnDestroyWindow() override;
    LRESULT OnCommand(UINT commandId, HWND control, UINT notifyCode) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Posts WM_CLOSE to the painter's frame.
    void CloseFrame() const;

    UINT DefaultDataSource = QXWS_FORM_QUICK_SELECT;
    UINT ChosenDataSource = 0;
    UINT ChosenStyle = 0;
    FormStyleGrid StyleGrid;
    std::vector<FormStyleEntry> StyleList;
    bool StyleListMade = false;
    HICON StylePictures[5] = {};
    HICON DataSourcePictures[3] = {};
    CQXWS_Object* CurrentRowsheet = nullptr;  // borrowed: the form rowsheet control commands apply to
    // The form property collection given to a free form's and to a grid's rowsheet control (the
    // free form's to the window too), with the control (borrowed); taken back for a save.
    struct FormCollectionAttachment {
        CQXWS_Object* control = nullptr;
        CQX_IfacePtr<CQXWS_FormPropertyCollection> collection;
    };
    FormCollectionAttachment FreeFormAttachment, GridAttachment;
    // What Select Column chose: a table column of the current rowsheet control (borrowed) and
    // its 1-based place among them.
    const FormColumnRecord* ChosenColumn = nullptr;
    LONG ChosenColumnPosition = 0;
    int GridHeightState = 0;                // the measurement the row height dialog shows
    SqlQuery* UpdateTableState = nullptr;   // Select Update Table's tables while it is open
    bool SqlPainterStarted = false;
    // The update set-ups posted after a rebuild, waiting for their last phase (owned).
    std::vector<FormUpdateSettings*> PendingUpdateSettings;
    // Select Action's lists of FormAction (action_scripts.h), made at its first opening.
    QXVM_LIST BuiltinActions = nullptr;
    QXVM_LIST FunctionActions = nullptr;
    FormAction* CurrentAction = nullptr;  // the action Specify Action Parameters edits
    // The master/detail dialog's state while it is open (master_detail.h): the two controls
    // (borrowed), the detail's columns and the table catalog (owned).
    CQXWS_Object* MasterControl = nullptr;
    CQXWS_Object* DetailControl = nullptr;
    std::vector<DetailColumnEntry> DetailColumns;
    TableCatalog* Catalog = nullptr;
    QXVM_GROUP AllocationGroup = 0;
    CQX_IfacePtr<CQXWS_FormPropertySource> PropertySource;

private:
    void UpdateFormMenu();

    bool registered_ = false;
};

// The painter a control object's painter is, when it is a form painter.
CQXWS_FormPainter* QXWS_AsFormPainter(CQXWS_ControlPainter* painter);

// The save prompt: with MB_YESNOCANCEL, IDNO when the form may go (not modified, No, or a
// successful save), IDCANCEL on Cancel, IDYES when the save failed; with MB_YESNO, IDYES when
// the form may go on, IDNO otherwise.
int PF_FormSaveChangesPrompt(CQXWS_FormPainter* painter, UINT style);
// Rowsheets changed inside the engine count as changes of the form.
void PF_FormScanSyntaxModified(CQXWS_FormPainter* painter);
// The form's save (Save 0/1, Save As 1/1): nonzero on success. Without noTemporary the
// changed rowsheets go to temporary entries and the form is compiled, not stored.
BOOL PF_FormOpenScript(CQXWS_FormPainter* painter, BOOL saveAs, BOOL noTemporary);
inline BOOL PF_FormOpenScript(CQXWS_FormPainter* painter, QXWS_GroupSaveMode mode) {
    return PF_FormOpenScript(painter, mode == QXWS_GroupSaveMode::SaveAs, mode != QXWS_GroupSaveMode::CompileOnly);
}
// Run this Form: a changed form is compiled first (its rowsheets as temporary entries), then
// run; a form that does not compile is not run.
void PF_FormRun(CQXWS_FormPainter* painter);
// The form and every rowsheet of it count as changed (after Delete Form: a save stores it anew).
void PF_FormMarkAllModified(CQXWS_FormPainter* painter);

// New Form and its data source.
void PF_FormNewForm(CQXWS_FormPainter* painter);
void PF_FormChooseDataSource(CQXWS_FormPainter* painter);
// Opens the SQL painter over the SELECT (none: an empty one), reporting to the painter's frame;
// its SELECT comes back later (PF_FormDDEPoke).
void PF_FormDataSource(CQXWS_FormPainter* painter, const char* select);
QXWS_EXPORT INT_PTR CALLBACK PF_MainNewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The New Form grid shape of a number of styles.
FormStyleGrid PF_MainNewGridShape(int count);
FormStyleEntry* PF_UtilAddStyleEntry(CQXWS_FormPainter* painter, const char* windowName, const char* library, const char* label);

// Builds the control's rowsheet from the SELECT (secondary: a grid beside the main one, which
// gets no texts).
void PF_FormBuild(CQXWS_FormPainter* painter, const char* select, CQXWS_Object* control, BOOL secondary);
// The table part ("table(" up to the first "header(") generated from the SELECT in the grid
// presentation with qualified names; none when the engine generates no such part (with the
// engine's reason when it generated nothing and one is asked for).
std::optional<std::string> PF_FormTableDefinition(CQXWS_FormPainter* painter, const char* select, const SqlQuery* query,
                                                  std::string* reason = nullptr);
// Cuts the text at the first place the marker matches (its first byte exactly, the rest
// without regard to case) and appends the replacement; unchanged without a match.
void PF_UtilReplaceTail(std::string& text, const char* marker, const char* replacement);

// Each form rowsheet control of the control list, in list order.
std::vector<CQXWS_Object*> PF_FormRowsheetControls(CQXWS_ControlPainter* painter);
