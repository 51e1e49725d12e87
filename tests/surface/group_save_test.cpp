#include "surface/group_save.h"

#include "framework/controls/captions_status.h"
#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/class_type_object.h"
#include "platform/qxcmp/qxcmp.h"
#include "platform/qxvm/library_file.h"
#include "resources/string_ids.h"
#include "surface/control_records.h"
#include "surface/paint_surface.h"
#include "tests/surface/painted_source_fixture.h"
#include "tests/support/library_entries.h"
#include "tests/support/strict_responder.h"
#include "tests/support/test_object.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

using namespace qxtest;

// Hears the save notices; a veto answers a failure through lParam.
class SaveListener final : public TestObject<IQXWS_NotifySink> {
public:
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == QXWSN_BEFORESAVE) {
            const auto* notice = reinterpret_cast<const SaveNotice*>(wParam);
            heard.push_back(std::string("before ") + notice->EntryName + (notice->Untitled ? " untitled" : ""));
            libraries.push_back(notice->LibraryPath);
            if (veto) *reinterpret_cast<HRESULT*>(lParam) = E_FAIL;
        }
        if (message == QXWSN_AFTERSAVE)
            heard.push_back(std::string("after ") + reinterpret_cast<const SaveNotice*>(wParam)->EntryName);
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    std::vector<std::string> heard;
    std::vector<std::string> libraries;  // of the BEFORESAVE notices
    bool veto = false;
};

// An undo unit that only has to be there.
class KeptUnit final : public TestObject<IQXWS_UndoUnit> {
public:
    HRESULT Undo() override { return S_OK; }
    HRESULT Redo() override { return S_OK; }
    HRESULT GetDescription(IQXVM_String** description) override { return QXVM_NewString("kept", description); }
};

// The stored text of a window's entry with the window's name written "W", so that windows of
// different names can be compared.
std::string StoredWithNameW(const std::string& library, const char* window) {
    const std::string text = LibraryEntryText(library, std::string(window) + ".srw");
    std::string renamed;
    size_t from = 0;
    for (size_t at; (at = text.find(window, from)) != std::string::npos; from = at + std::strlen(window))
        renamed.append(text, from, at - from).push_back('W');
    return renamed.append(text, from);
}

class GroupSave : public PaintedSourceTest {
public:  // the case tables' functions use the fixture
    GroupSave() {
        QXVM_LibCreate(nullptr, Library().c_str(), 0);
        std::string library = Library();
        const char* paths[] = {library.c_str()};
        QXVM_SetLibraryList(Table(), paths, 1);  // what the dialog offers an untitled object
    }

    // w_two with two buttons in the library's class table, painted in a window painter.
    WORD PaintTwo() {
        qxvm::ClassBuilder w(Table(), Library().c_str(), "w_two", QXVM_CLASS_WINDOW);
        TypeId cb1 = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        TypeId cb2 = w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
        w.Set(w.Main(), "Width", "1200").Set(cb1, "Text", "OK").Set(cb2, "Text", "Cancel");
        PaintWindow(w.Main());
        AddControl(cb1);
        AddControl(cb2);
        Listen();
        return w.Group();
    }
    // A new window of the class: untitled, as opening leaves it; the Save As dialog will be
    // answered with the name.
    void PaintUntitled(TypeId main, const char* answer) {
        PaintWindow(main);
        painted->SetName("");
        Listen();
        AnswerName(answer);
    }
    void AnswerName(const char* name) {
        responder.HandleDialog([name](qxwin::DialogDriver& dialog) {
            dialog.Type(QXLIB_ITEM_NAME, name);
            dialog.Click(IDOK);
        });
    }
    void Listen() {
        ASSERT_EQ(painter->bus->Advise(&listener), S_OK);
        listening = true;
    }
    void CloseAll() {
        if (listening) painter->bus->Unadvise(&listener);
        listening = false;
        Close();
    }

    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        QXVM_LIBRARY file = QXVM_LibOpen(nullptr, Library().c_str(), QXVM_LIB_READ, 0);
        QXVM_LibEnumEntries(file, ".*", [](const LibEntryRecord* entry, void* list) {
            static_cast<std::vector<std::string>*>(list)->push_back(entry->Name);
            return TRUE;
        }, &names);
        QXVM_LibClose(file);
        return names;
    }
    void StoreEntry(const char* name, const std::string& bytes) {
        QXVM_LIBRARY file = QXVM_LibOpen(nullptr, Library().c_str(), QXVM_LIB_WRITE, 0);
        ASSERT_EQ(QXVM_LibEntryOpen(file, name, QXVM_LIB_WRITE, 0), 0);
        QXVM_LibEntryWrite(file, bytes.data(), DWORD(bytes.size()));
        ASSERT_EQ(QXVM_LibEntryClose(file), 0);
        QXVM_LibClose(file);
    }
    // The classes of an entry read back into a class table of its own: name, ancestor, outer
    // class and property values.
    std::map<std::string, std::string> Reopened(const char* name, WORD typeCode = QXVM_CLASS_WINDOW) {
        ClassTableRecord* table = QXVM_CreateClassTable();
        CompilerRecord* compiler = QXCMP_CreateCompiler(table);
        WORD group = QXVM_NO_GROUP;
        std::map<std::string, std::string> classes;
        if (!QXVM_IsNoneClass(QXVM_ClassOp2069(table, name, Library().c_str(), &group, typeCode)))
            classes = Classes(table, group);
        QXCMP_DestroyCompiler(compiler);
        QXVM_DestroyClassTable(table);
        return classes;
    }
    static std::map<std::string, std::string> Classes(ClassTableRecord* table, WORD group) {
        std::map<std::string, std::string> classes;
        auto nameOf = [table](TypeId id) {
            const char* name = QXVM_GetClassName(table, id);
            return std::string(name != nullptr ? name : "<none>");
        };
        for (const qxvm::ClassRecord* record : qxvm::ModelOf(table).FindGroup(group)->classes) {
            std::string text = "from " + nameOf(record->ancestor) + " within " + nameOf(record->outer);
            for (const auto& [property, value] : record->overrides) text.append("; ").append(property).append("=").append(value);
            classes[record->name.str()] = text;
        }
        return classes;
    }
    std::string Caption() {
        char text[512] = {};
        GetWindowTextA(GetParent(window_), text, sizeof text);
        return text;
    }
    bool Shown(const std::string& text) {
        for (const auto& modal : qxwin::ShownModals())
            if (modal.text == text) return true;
        return false;
    }

    StrictResponder responder;
    SaveListener listener;
    bool listening = false;
};

// A named window saved: stored under its name, reopened as painted, marked unmodified, and the
// views told before and after.
TEST_F(GroupSave, SavingANamedWindowStoresItUnderItsName) {
    WORD group = PaintTwo();
    std::map<std::string, std::string> painted_classes = Classes(Table(), group);
    painter->Modified = 1;
    QXWS_UtilSetCaption(painter, painted->Name(), painted->AncestorName);
    ASSERT_NE(Caption().find("w_two *"), std::string::npos) << Caption();

    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
    EXPECT_EQ(painter->Modified, 0u);
    EXPECT_EQ(Caption().find(" *"), std::string::npos) << Caption();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"before w_two", "after w_two"}));
    EXPECT_EQ(Reopened("w_two"), painted_classes);
    EXPECT_EQ(painted->LockedGroup, painted->GroupId);
    CloseAll();
}

// A window opened from its library, changed and saved reopens with the change and its controls.
TEST_F(GroupSave, AnOpenedWindowChangedAndSavedReopensWithTheChange) {
    {
        qxvm::ClassBuilder w(Table(), Library().c_str(), "w_two", QXVM_CLASS_WINDOW);
        TypeId cb1 = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
        w.Set(cb1, "Text", "OK").Set(cb1, "Width", "100");  // a live button window keeps a width it has
    }
    painter = Open(QXWS_PAINTER_WINDOW);
    char library[MAX_PATH] = {};
    std::strcpy(library, Library().c_str());
    QXWS_CreatePaintSurface(painter, QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>("w_two"), library);
    painted = painter->PaintedObject;
    ASSERT_NE(painted, nullptr);
    CQXWS_Object* button = QXWS_FindControlByName(painter, "cb_1");
    ASSERT_NE(button, nullptr);
    IQXVM_String* name = nullptr;
    IQXVM_String* text = nullptr;
    QXVM_NewString("Text", &name);
    QXVM_NewString("Yes", &text);
    EXPECT_EQ(button->SetStringProperty(name, text), S_OK);
    name->Release();
    text->Release();

    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
    std::map<std::string, std::string> stored = Reopened("w_two");
    EXPECT_EQ(stored["cb_1"], "from commandbutton within w_two; Width=100; Text=Yes");
    EXPECT_EQ(stored.count("w_two"), 1u);
    Close();
}

// The source a save stores is the same whichever controls' classes were looked at (made) before
// it and which not (read from the class records and left unmade): none, every one, or one
// looked at and another changed and changed back. A second save stores it again, and a class
// made after the saves answers as one looked at before them.
TEST_F(GroupSave, TheStoredSourceIsTheSameWhicheverControlClassesWereLookedAt) {
    enum class Looked { None, Every, Some };
    struct Case {
        const char* label;
        const char* window;
        Looked looked;
    };
    const Case kCases[] = {
        {"none looked at", "w_look_a", Looked::None},
        {"every one looked at", "w_look_b", Looked::Every},
        {"one looked at, one changed and changed back", "w_look_c", Looked::Some},
    };
    const char* const kControls[] = {"cb_1", "cb_2", "sle_1"};
    struct Saved {
        std::string first, second;        // the stored source, the window's name as "W"
        std::vector<std::string> values;  // of the controls' classes after the saves
    };
    std::vector<Saved> saved;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        {
            qxvm::ClassBuilder w(Table(), Library().c_str(), c.window, QXVM_CLASS_WINDOW);
            TypeId cb1 = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
            TypeId cb2 = w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
            TypeId sle = w.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);
            w.Set(cb1, "Text", "OK").Set(cb2, "Text", "Cancel").Set(cb2, "Default", "true").Set(sle, "Text", "typed");
        }
        painter = Open(QXWS_PAINTER_WINDOW);
        char library[MAX_PATH] = {};
        std::strcpy(library, Library().c_str());
        QXWS_CreatePaintSurface(painter, QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>(c.window), library);
        painted = painter->PaintedObject;
        ASSERT_NE(painted, nullptr);
        auto control = [&](const char* name) { return QXWS_FindControlByName(painter, name); };
        auto lookAt = [](CQXWS_Object* object) {
            void* found = nullptr;
            ASSERT_EQ(object->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found), S_OK);
            static_cast<IUnknown*>(found)->Release();
        };
        auto setDefault = [](CQXWS_Object* object, BOOL value) {
            EXPECT_EQ(object->SetBooleanProperty(QX_MakeString("Default").Get(), value), S_OK);
        };
        for (const char* name : kControls) ASSERT_NE(control(name), nullptr) << name;
        if (c.looked == Looked::Every)
            for (const char* name : kControls) lookAt(control(name));
        if (c.looked == Looked::Some) {
            lookAt(control("cb_1"));
            setDefault(control("cb_2"), FALSE);
            setDefault(control("cb_2"), TRUE);
        }
        auto stored = [&] { return StoredWithNameW(Library(), c.window); };
        Saved& result = saved.emplace_back();
        ASSERT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
        result.first = stored();
        if (c.looked == Looked::None) {
            for (const char* name : kControls) EXPECT_TRUE(control(name)->ClassUnmade()) << name;
        }
        ASSERT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
        result.second = stored();
        for (const char* name : kControls)
            QXWS_ForEachMemberValue(control(name)->PropertyCollection(), [&](const char* member, const char* value, IQXWS_PropertyCollection*) {
                result.values.push_back(std::string(name) + "." + member + "=" + (value != nullptr ? value : "<none>"));
            });
        Close();
    }
    ASSERT_EQ(saved.size(), std::size(kCases));
    EXPECT_NE(saved[0].first.find("string Text = \"typed\""), std::string::npos);
    for (size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].second, saved[i].first) << kCases[i].label;
        EXPECT_EQ(saved[i].first, saved[0].first) << kCases[i].label;
        EXPECT_EQ(saved[i].values, saved[0].values) << kCases[i].label;
    }
}

// A control whose class made the member it was asked for alone (as a drag makes a control's
// place) is stored with that member's value and every other value as before, as when its
// members were all made first; an untouched control's class is left unmade.
TEST_F(GroupSave, AMemberMadeAloneIsStoredWithItsValueWhetherTheOthersWereMade) {
    const struct {
        const char* window;
        bool madeWhole;  // every member of the moved control's class made before the move
    } kCases[] = {{"w_moved_a", false}, {"w_moved_b", true}};
    std::vector<std::string> stored;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.window);
        {
            qxvm::ClassBuilder w(Table(), Library().c_str(), c.window, QXVM_CLASS_WINDOW);
            TypeId cb1 = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
            TypeId cb2 = w.AddControl("cb_2", QXVM_CLASS_COMMANDBUTTON);
            w.Set(cb1, "Text", "OK").Set(cb1, "X", "20").Set(cb1, "Width", "80").Set(cb2, "Text", "Cancel").Set(cb2, "X", "120");
        }
        painter = Open(QXWS_PAINTER_WINDOW);
        char library[MAX_PATH] = {};
        std::strcpy(library, Library().c_str());
        QXWS_CreatePaintSurface(painter, QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>(c.window), library);
        CQXWS_Object* moved = QXWS_FindControlByName(painter, "cb_1");
        ASSERT_NE(moved, nullptr);
        if (c.madeWhole) {
            void* members = nullptr;
            ASSERT_EQ(moved->PropertyCollection()->EnumMembers(IID_IQXWS_Property, &members), S_OK);
            static_cast<IUnknown*>(members)->Release();
        }
        void* found = nullptr;
        ASSERT_EQ(moved->PropertyCollection()->FindMember(QX_MakeString("X").Get(), IID_IQXWS_PropertyValue, &found), S_OK);
        auto member = CQX_IfacePtr<IQXWS_PropertyValue>::Adopt(static_cast<IQXWS_PropertyValue*>(found));
        ASSERT_EQ(member->SetValue(QX_MakeString("28").Get()), S_OK);
        ASSERT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
        EXPECT_TRUE(QXWS_FindControlByName(painter, "cb_2")->ClassUnmade());
        stored.push_back(StoredWithNameW(Library(), c.window));
        Close();
    }
    EXPECT_NE(stored[0].find("type cb_1 from commandbutton within W\r\ninteger X = 28\r\ninteger Width = 80\r\nstring Text = \"OK\"\r\n"),
              std::string::npos)
        << stored[0];
    EXPECT_NE(stored[0].find("type cb_2 from commandbutton within W\r\ninteger X = 120\r\nstring Text = \"Cancel\"\r\n"), std::string::npos);
    EXPECT_EQ(stored[1], stored[0]);
}

// Lines and shapes are controls of their window as much as its buttons: opened from the
// library, saved, read back and opened again, both keep their type and their place.
TEST_F(GroupSave, AWindowsLineAndRectangleComeBackFromTheLibraryWhereTheyWere) {
    struct Place {
        DWORD type;
        RECT place;  // pixels: X, Y, Width, Height; a line's begin and end point
        bool operator==(const Place& other) const { return type == other.type && EqualRect(&place, &other.place); }
    };
    const std::map<std::string, Place> expected{
        {"ln_1", {QXVM_CLASS_LINE, {12, 40, 90, 16}}},  // from lower left to upper right
        {"r_1", {QXVM_CLASS_RECTANGLE, {30, 60, 50, 24}}},
    };
    auto units = [](LONG pixels, int axis) { return std::to_string(QXVM_PixelsToUnits(pixels, axis)); };
    WORD group = QXVM_NO_GROUP;
    {
        qxvm::ClassBuilder w(Table(), Library().c_str(), "w_shapes", QXVM_CLASS_WINDOW);
        TypeId line = w.AddControl("ln_1", QXVM_CLASS_LINE);
        TypeId box = w.AddControl("r_1", QXVM_CLASS_RECTANGLE);
        const RECT& ln = expected.at("ln_1").place;
        const RECT& r = expected.at("r_1").place;
        w.Set(line, "BeginX", units(ln.left, 1).c_str()).Set(line, "BeginY", units(ln.top, 2).c_str());
        w.Set(line, "EndX", units(ln.right, 1).c_str()).Set(line, "EndY", units(ln.bottom, 2).c_str());
        w.Set(box, "X", units(r.left, 1).c_str()).Set(box, "Y", units(r.top, 2).c_str());
        w.Set(box, "Width", units(r.right, 1).c_str()).Set(box, "Height", units(r.bottom, 2).c_str());
        group = w.Group();
    }
    // Opens the window from its library entry; the places of its lines and shapes.
    auto open = [&] {
        painter = Open(QXWS_PAINTER_WINDOW);
        char library[MAX_PATH] = {};
        std::strcpy(library, Library().c_str());
        QXWS_CreatePaintSurface(painter, QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>("w_shapes"), library);
        painted = painter->PaintedObject;
        std::map<std::string, Place> found;
        for (const auto& [name, place] : expected)
            if (CQXWS_Object* shape = QXWS_FindControlByName(painter, name.c_str()); shape != nullptr)
                if (const ControlDefinition* d = shape->Definition; d != nullptr)
                    found[name] = Place{d->TypeCode, {d->X, d->Y, d->Width, d->Height}};
        return found;
    };
    EXPECT_EQ(open(), expected);
    ASSERT_NE(painted, nullptr);
    ASSERT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
    Close();

    // Read back from the stored source, not from the classes still held.
    QXVM_GroupOp2020(Table(), group);
    ASSERT_EQ(Reopened("w_shapes").count("ln_1"), 1u);
    EXPECT_EQ(open(), expected);
    Close();
}

// Save As keeping the name and the library is a plain save: same group, same entry.
TEST_F(GroupSave, SaveAsWithTheSameNameAndLibraryActsAsSave) {
    WORD group = PaintTwo();
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(QXLIB_ITEM_NAME), "w_two");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::SaveAs), TRUE);
    EXPECT_EQ(painted->GroupId, group);
    EXPECT_EQ(std::string(painted->Name()), "w_two");
    EXPECT_FALSE(Reopened("w_two").empty());
    CloseAll();
}

// Save As under another name stores a copy under that name, binds the window to it and leaves
// the old entry as it was.
TEST_F(GroupSave, SaveAsAnotherNameMovesTheWindowToTheNewEntry) {
    WORD group = PaintTwo();
    ASSERT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
    std::map<std::string, std::string> stored = Reopened("w_two");
    AnswerName("w_copy");
    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::SaveAs), TRUE);
    EXPECT_EQ(std::string(painted->Name()), "w_copy");
    EXPECT_NE(painted->GroupId, group);
    EXPECT_EQ(painted->LockedGroup, painted->GroupId);
    EXPECT_EQ(QXVM_GetClassName(Table(), painted->ClassId), std::string("w_copy"));
    EXPECT_EQ(Reopened("w_two"), stored);
    std::map<std::string, std::string> copy = Reopened("w_copy");
    EXPECT_EQ(copy.count("cb_1"), 1u);
    EXPECT_EQ(copy["w_copy"], "from window within <none>; Width=1200");
    CloseAll();
}

// A custom class naming a proxy asks for the proxy first: cancelled, nothing is saved; else the
// class is saved even though the proxy cannot be stored, which is said.
TEST_F(GroupSave, ACustomClassWithAProxyAsksForItAndIsSavedWhenItFails) {
    qxvm::ClassBuilder n(Table(), Library().c_str(), "n_cc", QXVM_CLASS_NONVISUALOBJECT);
    n.AddInstanceVariable(n.Main(), "ii_count", "integer", "3");
    PaintWindow(n.Main(), 0x2000, QXWS_PAINTER_USER_OBJECT);
    const char proxy[] = "px_cc";
    painted->Main().InstanceText = static_cast<char*>(QXVM_HeapAlloc(painted->Heap(), sizeof proxy, 0));
    std::memcpy(painted->Main().InstanceText, proxy, sizeof proxy);
    Listen();
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(QXLIB_ITEM_NAME), "px_cc");
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), FALSE);
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(listener.heard.empty());

    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDOK); });
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
    EXPECT_TRUE(Shown("Save of proxy object failed."));
    EXPECT_EQ(Reopened("n_cc", QXVM_CLASS_NONVISUALOBJECT).count("n_cc"), 1u);
    CloseAll();
}

// An application is saved into the library typed without its extension with ".qxl" added; its
// scripts cannot be written yet, so the save then fails as a store failure.
TEST_F(GroupSave, AnApplicationLibraryGetsItsExtension) {
    std::string bare = (directory / "apps").string();
    const char* paths[] = {bare.c_str()};
    QXVM_SetLibraryList(Table(), paths, 1);
    qxvm::ClassBuilder a(Table(), Library().c_str(), "a_temp", QXVM_CLASS_APPLICATION);
    PaintWindow(a.Main(), 0, QXWS_PAINTER_APPLICATION);
    painted->SetName("");
    Listen();
    AnswerName("a_main");
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), FALSE);
    EXPECT_EQ(listener.libraries, (std::vector<std::string>{bare + ".qxl"}));
    EXPECT_TRUE(Shown("Save of object failed."));
    EXPECT_EQ(std::string(painted->Name()), "");
    CloseAll();
}

// Regenerating without storing compiles the class and writes nothing to the library.
TEST_F(GroupSave, RegeneratingCompilesWithoutStoring) {
    PaintTwo();
    painter->Modified = 1;
    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::CompileOnly), TRUE);
    EXPECT_TRUE(Entries().empty());
    EXPECT_EQ(painter->Modified, 1u);
    CloseAll();
}

// Regenerating a new window compiles it under its class's temporary name and leaves it untitled.
TEST_F(GroupSave, RegeneratingANewWindowLeavesItUntitled) {
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_temp", QXVM_CLASS_WINDOW);
    PaintWindow(w.Main());
    painted->SetName("");
    Listen();
    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::CompileOnly), TRUE);
    EXPECT_EQ(std::string(painted->Name()), "");
    EXPECT_EQ(QXVM_GetClassName(Table(), painted->ClassId), std::string("w_temp"));
    EXPECT_TRUE(Entries().empty());
    CloseAll();
}

// A text the run-time refuses (a control whose class went away) fails the save as a store
// failure: nothing is compiled or stored.
TEST_F(GroupSave, ATextTheRunTimeRefusesFailsTheSave) {
    WORD group = PaintTwo();
    TypeId gone = QXVM_FindClassInGroup(Table(), group, "cb_2");
    QXVM_ClassOp2027(Table(), gone);
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), FALSE);
    EXPECT_TRUE(Shown("Save of object failed."));
    EXPECT_TRUE(Entries().empty());
    CloseAll();
}

// A first save whose compile fails leaves the window untitled, the library and the group's
// naming as they were, and the undo history intact.
TEST_F(GroupSave, AFailedFirstSaveLeavesTheWindowUntitled) {
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_temp", QXVM_CLASS_WINDOW);
    w.SetScript(w.Main(), "open", "if a then\r\nb = 1\r\n");
    PaintUntitled(w.Main(), "w_bad");
    KeptUnit unit;
    ASSERT_EQ(painter->undoManager->Add(&unit), S_OK);
    std::vector<std::string> before = Entries();

    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::SaveAs), FALSE);
    EXPECT_EQ(std::string(painted->Name()), "");
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(std::string(QXVM_GetGroupName(Table(), w.Group())), "w_temp");
    BOOL canUndo = FALSE;
    painter->undoManager->CanUndo(&canUndo);
    EXPECT_TRUE(canUndo);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"before w_bad untitled"}));
    EXPECT_EQ(painted->LockedGroup, w.Group());
    CloseAll();
}

// A first save names the group and the class after the chosen name and stores the entry.
TEST_F(GroupSave, AFirstSaveNamesTheWindowAndStoresIt) {
    qxvm::ClassBuilder w(Table(), Library().c_str(), "w_temp", QXVM_CLASS_WINDOW);
    w.Set(w.Main(), "Title", "First");
    PaintUntitled(w.Main(), "w_first");
    EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::SaveAs), TRUE);
    EXPECT_EQ(std::string(painted->Name()), "w_first");
    EXPECT_EQ(std::string(painted->Texts().GroupName), "w_first");
    EXPECT_EQ(std::string(QXVM_GetGroupName(Table(), painted->GroupId)), "w_first");
    EXPECT_EQ(Reopened("w_first"), (std::map<std::string, std::string>{{"w_first", "from window within <none>; Title=First"}}));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"before w_first untitled", "after w_first"}));
    CloseAll();
}

// A name is refused when it is the window's menu, its ancestor or another class of its group,
// in any letter case; its own name is not. So also after a save, which leaves the window's
// values to be read again from the saved class.
TEST_F(GroupSave, TheNameCheckRefusesTheMenuTheAncestorAndTheGroupsClasses) {
    qxvm::ClassBuilder base(Table(), Library().c_str(), "w_base", QXVM_CLASS_WINDOW);
    auto d = qxvm::ClassBuilder::Inheriting(Table(), Library().c_str(), "w_sheet", base.Main());
    d.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    d.Set(d.Main(), "MenuName", "m_main");
    PaintWindow(d.Main());
    const struct {
        const char* name;
        BOOL allowed;
    } kCases[] = {{"w_sheet", TRUE}, {"W_Other", TRUE}, {"M_MAIN", FALSE}, {"w_Base", FALSE}, {"CB_OK", FALSE}};
    for (bool saved : {false, true}) {
        if (saved) {
            ASSERT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
        }
        for (const auto& c : kCases) {
            SCOPED_TRACE(saved ? "after a save" : "as painted");
            if (!c.allowed) responder.AnswerMessageBox(IDOK);
            EXPECT_EQ(QXWS_CheckSaveName(painter, c.name), c.allowed) << c.name;
            EXPECT_EQ(Shown(std::string("'").append(c.name).append("' is an invalid object name.")), !c.allowed) << c.name;
        }
    }
    CloseAll();
}

// Saves refused before anything is stored: an MDI frame without a menu, a name equal to the
// ancestor's, a view's veto.
TEST_F(GroupSave, RefusedSavesStoreNothing) {
    const struct {
        const char* label;
        std::function<void(GroupSave&)> prepare;
        BOOL saveAs;
        const char* message;  // "" none
        std::vector<std::string> heard;
    } kCases[] = {
        {"MDI frame without a menu",
         [](GroupSave& t) {
             qxvm::ClassBuilder w(t.Table(), t.Library().c_str(), "w_frame", QXVM_CLASS_WINDOW);
             w.Set(w.Main(), "WindowType", "mdi!");
             t.PaintWindow(w.Main(), kMainWindow | kMdiFrame);
             t.Listen();
             t.responder.AnswerMessageBox(IDOK);
         },
         TRUE,
         "A menu is required for all MDI frame windows.",
         {}},
        {"the ancestor's name",
         [](GroupSave& t) {
             qxvm::ClassBuilder base(t.Table(), t.Library().c_str(), "w_base", QXVM_CLASS_WINDOW);
             auto d = qxvm::ClassBuilder::Inheriting(t.Table(), t.Library().c_str(), "w_desc", base.Main());
             t.PaintWindow(d.Main());
             t.Listen();
             t.AnswerName("W_BASE");
             t.responder.AnswerMessageBox(IDOK);
         },
         TRUE,
         "'W_BASE' is an invalid object name.",
         {}},
        {"a view's veto",
         [](GroupSave& t) {
             t.PaintTwo();
             t.listener.veto = true;
         },
         FALSE,
         "",
         {"before w_two"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> before = Entries();
        c.prepare(*this);
        EXPECT_EQ(QXWS_GroupSave(painter, c.saveAs, TRUE), FALSE);
        EXPECT_EQ(Entries(), before);
        if (c.message[0] != '\0') {
            EXPECT_TRUE(Shown(c.message));
        }
        EXPECT_EQ(listener.heard, c.heard);
        CloseAll();
        painted = nullptr;
        listener.veto = false;
        listener.heard.clear();
        for (qxvm::Group* made : qxvm::ModelOf(Table()).Groups()) QXVM_GroupOp2020(Table(), made->word);
    }
}

// A save into a file that is not a library, or whose pages are damaged, fails with the message
// that names the file and the cause after "Save of object failed.", and leaves the file alone.
TEST_F(GroupSave, ASaveIntoAFileThatIsNoLibraryNamesTheFileAndTheCause) {
    std::string damaged = qxtest::ReadFile(Library());
    for (size_t i = 100; i < damaged.size(); i += 7) damaged[i] = char(0xA5);
    const struct {
        const char* label;
        std::string bytes;
        const char* cause;
    } kCases[] = {
        {"a text file", "This is a text file.\r\n", " is not a library file (file is not a database)."},
        {"damaged pages", damaged, " is not a library file ("},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        PaintTwo();
        qxtest::WriteFile(Library(), c.bytes);
        qxwin::ClearShownModals();
        responder.AnswerMessageBox(IDOK);
        EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), FALSE);
        ASSERT_EQ(qxwin::ShownModals().size(), 1u);
        const std::string shown = qxwin::ShownModals()[0].text;
        const std::string named = "Save of object failed.\n" + Library() + c.cause;
        EXPECT_EQ(shown.substr(0, named.size()), named);
        EXPECT_EQ(qxtest::ReadFile(Library()), c.bytes);
        CloseAll();
        painted = nullptr;
        for (qxvm::Group* made : qxvm::ModelOf(Table()).Groups()) QXVM_GroupOp2020(Table(), made->word);
    }
}

// A window without OLE controls leaves no OLE data entry: a stale one is deleted, and without
// one the save writes the library once (its source and compiled entries together).
TEST_F(GroupSave, SavingWithoutOleControlsDeletesAStaleDataEntry) {
    struct CountedCommits {
        int count = 0;
        CountedCommits() { qxvm::LibraryFile::SetCommitHook([this] { ++count; }); }
        ~CountedCommits() { qxvm::LibraryFile::SetCommitHook(nullptr); }
    };
    for (bool stale : {true, false}) {
        if (stale) StoreEntry("w_two.bin", std::string("\x04\x00\x00\x00" "data", 8));
        PaintTwo();
        CountedCommits commits;
        EXPECT_EQ(QXWS_GroupSave(painter, QXWS_GroupSaveMode::Save), TRUE);
        EXPECT_EQ(commits.count, stale ? 2 : 1) << stale;
        std::vector<std::string> entries = Entries();
        EXPECT_EQ(std::count(entries.begin(), entries.end(), "w_two.bin"), 0) << stale;
        CloseAll();
        painted = nullptr;
        for (qxvm::Group* made : qxvm::ModelOf(Table()).Groups()) QXVM_GroupOp2020(Table(), made->word);
    }
}

}  // namespace
