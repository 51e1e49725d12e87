// A started host with the module attached, one library as the current library, and menu
// painters opened through the painter factory as the host opens them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/module/module_startup.h"
#include "framework/painter/painter_factory.h"
#include "framework/types/name_atoms.h"
#include "painters/menu/menu_painter.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "tests/support/host_fixture.h"
#include "tests/support/bus_listener.h"
#include "tests/support/strict_responder.h"

namespace qxtest {

class MenuPainterTest : public HostTest {
protected:
    static HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)); }

    MenuPainterTest() {
        EXPECT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr));
        QXVM_LibCreate(nullptr, Library().c_str(), 0);
        host.SetLibraries({Library(), Library(), ""});
    }
    ~MenuPainterTest() override {
        CloseAll();
        DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    }

    std::string Library() const { return (directory / "app.qxl").string(); }
    ClassTableRecord* Table() { return Context()->ClassTable; }

    // Mode 1 new, 0 open, 6 inherit; null when the painter refused to open.
    CQXWS_MenuPainter* OpenMenu(WORD mode, const char* name = "", const std::string* library = nullptr) {
        std::string path = library != nullptr ? *library : Library();
        PainterRequest* request = qxhost::NewPainterRequest(Context(), name, path.c_str(), mode, 1004);
        HWND frame = QXWS_Create(0, QXWS_KIND_MENU, 0, request, Context());
        qxwin::Pump();
        if (frame == nullptr || !IsWindow(frame)) return nullptr;
        HWND window = GetWindow(frame, GW_CHILD);
        return static_cast<CQXWS_MenuPainter*>(reinterpret_cast<CQXWS_ControlPainter*>(GetWindowLongPtrA(window, 0)));
    }
    // Closes the painter's frame as the host does once the painter agreed.
    void Close(CQXWS_MenuPainter* painter) {
        SendMessageA(painter->Frame(), WM_CLOSE, 1, 0);
        qxwin::Pump();
    }
    void CloseAll() {
        while (HWND child = GetWindow(Context()->MdiClient, GW_CHILD)) {
            SendMessageA(child, WM_CLOSE, 1, 0);
            if (IsWindow(child)) DestroyWindow(child);
        }
        qxwin::Pump();
    }

    // Adds an item with its text (and shortcut) as the views do: after the reference, or as the
    // parent's first child without one.
    CQXWS_MenuItem* Add(CQXWS_MenuPainter* painter, CQXWS_MenuItem* parent, const char* text, SHORT shortcut = 0,
                        CQXWS_MenuItem* after = nullptr, WORD type = 0) {
        CQXWS_MenuItem* item = painter->Model()->AddItem(after, parent, FALSE, type);
        EXPECT_NE(item, nullptr);
        if (item == nullptr) return nullptr;
        item->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), text);
        if (shortcut != 0) item->SetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), shortcut);
        return item;
    }
    std::string Text(CQXWS_MenuItem* item) {
        char text[256] = {};
        item->GetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), text, sizeof text);
        return text;
    }
    // The tree in pre-order: "name:text", one level of indent by ">".
    std::string Tree(CQXWS_MenuItem* item, const std::string& indent = "") {
        std::string text;
        for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling)
            text += indent + child->Name + ":" + Text(child) + "@" + std::to_string(child->Position) + " " +
                    Tree(child, indent + ">");
        return text;
    }
    // Saves under the name, answering the Save As dialog.
    void AnswerSaveAs(const char* name) {
        responder.HandleDialog([name](qxwin::DialogDriver& dialog) {
            dialog.Type(QXLIB_ITEM_NAME, name);
            dialog.Click(IDOK);
        });
    }

    StrictResponder responder;
};

}  // namespace qxtest
