/*
 * Tests the image services and the drop target registry that a host context hands out, along with
 * a drag service made separately from that context. The tests get the context's services through
 * Service, which asks its ServiceProvider. The image test ties two services together, because one
 * index has to pick a picture in both the small and the normal list. The drag test puts two
 * targets on nested windows, runs a scripted drag, then revokes and destroys to see which target
 * is found and whether its references come back.
 */
#include <gtest/gtest.h>

#include "tests/support/test_object.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/host/host.h"
#include "platform/qxdev/drag_drop_testing.h"
#include "platform/qxdev/qxdev.h"
#include "tests/support/host_fixture.h"
#include "tests/support/memory_canvas.h"

namespace {

using qxtest::HostTest;

// QueryService hands over a counted reference, so Adopt keeps it without another AddRef. A failed
// query only records a test failure and execution goes on, which is why callers assert the
// pointers before using them.
template <typename Interface>
CQX_IfacePtr<Interface> Service(ContextRecord* context) {
    void* found = nullptr;
    EXPECT_EQ(context->ServiceProvider->QueryService(*kQX_InterfaceId<Interface>, &found), S_OK);
    return CQX_IfacePtr<Interface>::Adopt(static_cast<Interface*>(found));
}

// The returned pointer owns the string. In a call such as
// GetImageIndexByName(Text("window!").Get(), ...) the temporary lives until the whole expression
// ends, so the raw pointer is good for the length of the call.
CQX_IfacePtr<IQXVM_String> Text(const char* text) {
    IQXVM_String* made = nullptr;
    QXVM_NewString(text, &made);
    return CQX_IfacePtr<IQXVM_String>::Adopt(made);
}

TEST_F(HostTest, TheImageServicesIndexTheHostsPicturesByIdAndName) {
    auto lists = Service<IQXWS_ImageListService>(Context());
    auto indexes = Service<IQXWS_ImageIndexService>(Context());
    ASSERT_TRUE(lists && indexes);
    HIMAGELIST small = nullptr, normal = nullptr;
    ASSERT_EQ(lists->GetSmallImageList(&small), S_OK);
    ASSERT_EQ(lists->GetNormalImageList(&normal), S_OK);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(small, &cx, &cy);
    EXPECT_EQ(cx, 16);
    ImageList_GetIconSize(normal, &cx, &cy);
    EXPECT_EQ(cx, 32);
    // The code assistants' glyphs: one for each image index the catalog gives.
    HIMAGELIST assistants = nullptr;
    ASSERT_EQ(lists->GetCodeAssistImageList(&assistants), S_OK);
    ImageList_GetIconSize(assistants, &cx, &cy);
    EXPECT_EQ(cx, 32);
    EXPECT_EQ(ImageList_GetImageCount(assistants), 3);

    const struct {
        UINT id;
        HRESULT result;
    } kIds[] = {{kPictureWindow, S_OK}, {kPictureMenu, S_OK}, {kPictureOtherObject, S_OK}, {1392, S_OK},
                {1742, S_OK}, {40045, S_OK}, {40349, S_OK}, {1393, E_INVALIDARG}, {0, E_INVALIDARG}};
    for (const auto& c : kIds) {
        // Starts at a value other than -1, so the failure branch shows that the call itself wrote
        // the -1.
        int index = 99;
        EXPECT_EQ(indexes->GetImageIndex(c.id, &index), c.result) << c.id;
        if (c.result == S_OK) {
            EXPECT_GE(index, 0) << c.id;
            EXPECT_LT(index, ImageList_GetImageCount(small)) << c.id;
            EXPECT_LT(index, ImageList_GetImageCount(normal)) << c.id;
        } else {
            EXPECT_EQ(index, -1) << c.id;
        }
    }

    // The pictures are drawn, transparent where they are magenta: the command button's (its face
    // between blank margins), at both sizes.
    int button = -1;
    indexes->GetImageIndex(1392, &button);
    // The scale maps a point of the 16 pixel picture to the 32 pixel one: the face is sampled at
    // (2, 8) in the small list and at (4, 16) in the normal one. The corner must keep the green
    // painted first, which shows that the margin was left undrawn.
    for (auto [list, scale] : {std::pair{small, 1}, std::pair{normal, 2}}) {
        qxtest::MemoryCanvas canvas(32, 32);
        RECT all{0, 0, 32, 32};
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(canvas.dc(), &all, green);
        DeleteObject(green);
        ASSERT_TRUE(ImageList_Draw(list, button, canvas.dc(), 0, 0, ILD_TRANSPARENT));
        qxwin::Image pixels = canvas.pixels();
        EXPECT_EQ(pixels.At(0, 0), RGB(0, 255, 0)) << scale;
        EXPECT_EQ(pixels.At(2 * scale, 8 * scale), RGB(212, 208, 200)) << scale;  // the button's face
    }

    int window = -1, byName = -1;
    indexes->GetImageIndex(kPictureWindow, &window);
    EXPECT_EQ(indexes->GetImageIndexByName(Text("window!").Get(), &byName), S_OK);
    EXPECT_EQ(byName, window);
    EXPECT_EQ(indexes->GetImageIndexByName(Text("NoSuchPicture!").Get(), &byName), E_INVALIDARG);
    // The lookup before left a valid index here, so a negative value means the failed lookup
    // overwrote it.
    EXPECT_LT(byName, 0);
    EXPECT_EQ(indexes->GetImageIndexByName(nullptr, &byName), E_INVALIDARG);
}

// Logs the drag steps in the order they arrive and accepts each as a copy. The tests keep it on
// the stack and read its reference count at the end.
class CountingTarget final : public qxtest::TestObject<IQXWS_DropTarget> {
public:
    HRESULT DragEnter(DWORD, LPVOID, DWORD, LONG, LONG, DWORD, DWORD* e) override { return Accept("enter", e); }
    HRESULT DragOver(DWORD, LPVOID, DWORD, LONG, LONG, DWORD, DWORD* e) override { return Accept("over", e); }
    HRESULT DragOverAgain(DWORD, LPVOID, DWORD, LONG, LONG, DWORD, DWORD* e) override { return Accept("again", e); }
    HRESULT Drop(DWORD, LPVOID, DWORD, LONG, LONG, DWORD, DWORD* e) override { return Accept("drop", e); }
    std::vector<std::string> log;

private:
    HRESULT Accept(const char* step, DWORD* effect) {
        log.push_back(step);
        *effect = QXDEV_DROPEFFECT_COPY;
        return S_OK;
    }
};

// A view registers with the environment as well as with its painter's service: a drag run by
// another painter's service reaches it, through its window or a child; a destroyed window's
// target leaves the registry.
TEST_F(HostTest, TheDropTargetRegistryHandsDragsToTheWindowUnderThePoint) {
    auto registry = Service<IQXWS_DropTargetRegistry>(Context());
    ASSERT_TRUE(registry);
    // The windows are nested, frame over view over child, so a search that starts at the child can
    // climb to the view's target.
    HWND view = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, Context()->FrameWindow, nullptr,
                                nullptr, nullptr);
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, view, nullptr, nullptr, nullptr);
    CountingTarget target, oleTarget;
    ASSERT_EQ(registry->RegisterDropTarget(view, &target), S_OK);
    ASSERT_EQ(registry->RegisterOleDropTarget(child, &oleTarget), S_OK);
    EXPECT_EQ(registry->RegisterDropTarget(nullptr, &target), E_INVALIDARG);

    // FindDropTarget answers with a counted reference, which the test has to release for the final
    // counts to come out at 1.
    IQXWS_DropTarget* found = nullptr;
    ASSERT_EQ(registry->FindDropTarget(child, &found), S_OK);
    EXPECT_EQ(found, &target);  // the environment's drags come first
    found->Release();

    IQXWS_DragDropService* raw = nullptr;
    ASSERT_EQ(QXDEV_CreateDragDropService(&raw), S_OK);
    auto otherPainter = CQX_IfacePtr<IQXWS_DragDropService>::Adopt(raw);
    // Takes the place of the user's mouse by naming the child as the window dropped on. The child
    // has only an OLE target, so the drag has to reach the one registered for the view.
    qxdev::SetDragDropResponder([child](DWORD, LPVOID, DWORD, qxdev::DropPlan& plan) {
        plan.target = child;
        return true;
    });
    DWORD effect = 0;
    ASSERT_EQ(otherPainter->DoDragDrop(3, nullptr, 0, QXDEV_DROPEFFECT_COPY, &effect), S_OK);
    // The responder is set through a free function, not on this service, so it is cleared once the
    // drag is done.
    qxdev::SetDragDropResponder(nullptr);
    EXPECT_EQ(effect, QXDEV_DROPEFFECT_COPY);
    EXPECT_EQ(target.log, (std::vector<std::string>{"enter", "over", "drop"}));

    // A second revoke finds nothing left and fails. With the view's target gone, the search from
    // the same child now falls back to the OLE target.
    EXPECT_EQ(registry->RevokeDropTarget(view), S_OK);
    EXPECT_EQ(registry->RevokeDropTarget(view), E_FAIL);
    ASSERT_EQ(registry->FindDropTarget(child, &found), S_OK);
    EXPECT_EQ(found, &oleTarget);
    found->Release();

    // Destroying the view destroys its child too, so both registrations end. Finding no target is
    // S_FALSE with a null pointer, and counts of 1 show that the registry gave back its
    // references.
    DestroyWindow(view);
    EXPECT_EQ(registry->FindDropTarget(child, &found), S_FALSE);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(target.references, 1u);
    EXPECT_EQ(oleTarget.references, 1u);
}

}  // namespace
