// A window painter test whose session database holds the tables of Schema(), with a work
// library, and that opens a new free form over every column of the first table.
#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsql/qxsql.h"
#include "painters/form/form_object_classes.h"
#include "tests/painters/window/window_painter_fixture.h"
#include "tests/support/strict_responder.h"

namespace qxtest {

class FreeFormTest : public WindowPainterTest {
protected:
    virtual const char* Schema() const = 0;
    // The table the form shows.
    virtual const char* Table() const { return "customers"; }
    // The New Form style button the form takes (the first: Free Form).
    virtual UINT StyleButton() const { return QXWS_FORM_FIRST_STYLE; }

    void SetUp() override {
        WindowPainterTest::SetUp();
        const std::string path = (directory / "shop.db").string();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        ASSERT_EQ(sqlite3_exec(db, Schema(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        host.SetDatabasePath(path);
        qxhost::LibrarySettings libraries = host.Libraries();
        libraries.workLibrary = library_;
        host.SetLibraries(libraries);
    }
    // A new free form over every column of the table.
    HWND NewFreeForm(StrictResponder& responder) {
        AnswerNewForm(responder);
        AnswerTable(responder, Table());
        return CreateForm();
    }
    // New Form answered with Quick Select and the style.
    void AnswerNewForm(StrictResponder& responder) const {
        responder.HandleDialog([style = StyleButton()](qxwin::DialogDriver& dialog) {
            for (UINT id : {QXWS_FORM_QUICK_SELECT, style}) SendMessageA(dialog.Item(int(id)), WM_LBUTTONDOWN, MK_LBUTTON, 0);
            dialog.Pump();
            dialog.Click(IDOK);
        });
    }
    // Quick Select answered with every column of the table.
    static void AnswerTable(StrictResponder& responder, const std::string& table) {
        responder.HandleDialog([table](qxwin::DialogDriver& dialog) {
            HWND tables = dialog.Item(QXSQL_ITEM_TABLES);
            dialog.Select(QXSQL_ITEM_TABLES, int(SendMessageA(tables, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(table.c_str()))));
            HWND columns = dialog.Item(QXSQL_ITEM_COLUMNS);
            const int count = int(SendMessageA(columns, LB_GETCOUNT, 0, 0));
            for (int column = 0; column < count; ++column) SendMessageA(columns, LB_SETSEL, TRUE, column);
            dialog.Click(IDOK);
        });
    }
    // The form painter's frame after New Form and its data source, answered as queued.
    HWND CreateForm() {
        PainterRequest* request = qxhost::NewPainterRequest(Context(), "", library_.c_str(), 1, 1030, nullptr);
        HWND frame = QXWS_Create(0, 1027, 0, request, Context());
        qxwin::Pump();
        return frame;
    }
    static CQXWS_FormPainter* FormOf(HWND frame) {
        return reinterpret_cast<CQXWS_FormPainter*>(GetWindowLongPtrA(PainterWindow(frame), 0));
    }
    static CQXWS_Object* RowsheetOf(HWND frame) { return PF_FormRowsheetControls(FormOf(frame)).front(); }
    static std::vector<CQXWS_FormObject*> ObjectsOf(HWND frame) {
        std::vector<CQXWS_FormObject*> objects;
        QXVM_LIST list = RowsheetOf(frame)->FormRecord()->objects;
        for (void* item = QXVM_ListFirst(list); item != nullptr; item = QXVM_ListNext(list))
            objects.push_back(static_cast<CQXWS_FormObject*>(item));
        return objects;
    }
    static CQXWS_FormObject* Named(HWND frame, const std::string& name) {
        for (CQXWS_FormObject* object : ObjectsOf(frame))
            if (name == object->Name()) return object;
        return nullptr;
    }
    // The rowsheet's answer for the key, empty for none.
    static std::string Described(HWND rowsheet, const std::string& key) {
        char* answer = QXRSE_Describe(rowsheet, key.c_str());
        std::string text = answer != nullptr ? answer : "";
        QXRSE_FreeText(rowsheet, answer);
        return text;
    }
    static void Close(HWND frame) {
        SendMessageA(frame, WM_CLOSE, 0, 0);
        qxwin::Pump();
    }
};

}  // namespace qxtest
