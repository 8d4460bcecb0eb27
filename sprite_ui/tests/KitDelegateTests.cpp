/*
 * Checks that the kit's delegates hand their arguments to bound script methods in the right order,
 * and that the kit's interfaces list their methods in fixed slots. HandlerOf binds a delegate to a
 * method of a new Handler, and the handler writes its id and what it received to g_Calls. The
 * tests combine, remove and invoke such delegates and then compare the log. The interface test
 * needs no calls; it reads the registered class data.
 */
#include "sprite_ui/input/KitDelegates.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "support/KitScriptFixture.h"

#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;
using OxlenEngine::Delegate;

// Shared by all handlers and alive between tests, so SetUp has to empty it.
std::vector<std::string> g_Calls;

// A control of the test image, passed to the handlers that take one.
struct DelegateTestControl : ScriptingObject
{
};

struct Handler : ScriptingObject
{
    // Tells several handlers of the same class apart in the log.
    int32_t id;

    // Records the call and leaves its mark in the record: actionId gains this handler's id as a digit.
    void OnPointer(POINTER_INFO& ptr)
    {
        g_Calls.push_back(std::to_string(id));
        // Makes the order readable from the number: starting at 0, handler 1 gives 1 and handler 2
        // then gives 1 * 10 + 2 = 12. The record comes by reference, so each handler sees what the
        // one before it left.
        ptr.actionId = ptr.actionId * 10 + id;
    }
    void OnControl(IUIObject* control)
    {
        // A lost argument would be logged as " null" and so fail the comparison instead of passing
        // unnoticed.
        g_Calls.push_back(std::to_string(id) + (control ? " control" : " null"));
    }
    void OnDragDrop(KitDragDropParams params)
    {
        g_Calls.push_back(std::to_string(id) + " evt " + std::to_string(static_cast<int32_t>(params.evt)) +
                          " action " + std::to_string(params.ptr.actionId));
    }
    void OnCommit(IKeyFocusable* control)
    {
        g_Calls.push_back(std::to_string(id) + (control ? " commit" : " null"));
    }
};

void RegisterDelegateTestImage(script_runtime::ImageBuilder& image)
{
    // Both interfaces are declared on the control, so one object can be passed to the control
    // delegate and to the commit delegate. Handler implements neither and serves as the
    // counterexample in the interface test.
    image.Class<DelegateTestControl, ScriptingObject>("Tests", "DelegateTestControl")
        .Implements(script_runtime::ClassOf<IUIObject>())
        .Implements(script_runtime::ClassOf<IKeyFocusable>());
    // The method names given here are the ones HandlerOf searches for; a method that is not
    // registered cannot be bound.
    image.Class<Handler, ScriptingObject>("Tests", "Handler")
        .Field<&Handler::id>("id")
        .Method<&Handler::OnPointer>("OnPointer")
        .Method<&Handler::OnControl>("OnControl")
        .Method<&Handler::OnDragDrop>("OnDragDrop")
        .Method<&Handler::OnCommit>("OnCommit");
}

class KitDelegateTest : public KitScriptTest
{
protected:
    KitDelegateTest() : KitScriptTest(&RegisterDelegateTestImage) {}

    void SetUp() override
    {
        KitScriptTest::SetUp();
        g_Calls.clear();
    }

    // A delegate of the kit's type T bound to the named method of a new handler with the id.
    template <typename T> static T* HandlerOf(int32_t id, const char* method)
    {
        ScriptingClass* handlerClass = script_runtime::ClassOf<Handler>();
        auto* handler = script_runtime::New<Handler>();
        handler->id = id;
        // Takes the first method with the name and returns null if there is none. The cast to T
        // holds because the delegate is created with T's own class.
        for (const ScriptingMethodInfo* candidate : handlerClass->methods)
            if (candidate->name == method)
                return static_cast<T*>(Delegate::Create(script_runtime::ClassOf<T>(), handler, candidate));
        return nullptr;
    }
};

TEST_F(KitDelegateTest, RemovingTakesOutTheLastMatchingEntryAndTheRestRunInOrder)
{
    auto* h1 = HandlerOf<PointerInputDelegate>(1, "OnPointer");
    auto* h2 = HandlerOf<PointerInputDelegate>(2, "OnPointer");
    // The list is 1, 2, 1. Removing h1 must take the last entry and leave 1, 2; taking the first
    // would leave 2, 1 and a mark of 21.
    auto* combined = static_cast<PointerInputDelegate*>(Delegate::Combine(Delegate::Combine(h1, h2), h1));
    auto* handlers = static_cast<PointerInputDelegate*>(Delegate::Remove(combined, h1));

    POINTER_INFO record{};
    handlers->Invoke(record);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"1", "2"}));
    // Both handlers changed the caller's record, in the order they ran.
    EXPECT_EQ(record.actionId, 12);

    g_Calls.clear();
    POINTER_INFO again{};
    // Remove returned a new list and left the combined one as it was, so all three handlers still
    // run and leave 121.
    combined->Invoke(again);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"1", "2", "1"}));
    EXPECT_EQ(again.actionId, 121);
}

TEST_F(KitDelegateTest, EachKitDelegateHandsItsArgumentToItsHandlers)
{
    auto* control = script_runtime::New<DelegateTestControl>();
    auto* controlHandlers = static_cast<ControlDelegate*>(Delegate::Combine(
        HandlerOf<ControlDelegate>(1, "OnControl"), HandlerOf<ControlDelegate>(2, "OnControl")));
    // The interface is attached only in the image registration, not by C++ inheritance, so no
    // static_cast between the two types exists.
    controlHandlers->Invoke(reinterpret_cast<IUIObject*>(control));

    KitDragDropParams params{};
    // The handler logs the event as its number, so Dropped appears as 6 in the expected text.
    params.evt = DragDropEvent::Dropped;
    params.ptr.actionId = 9;
    HandlerOf<DragDropDelegate>(3, "OnDragDrop")->Invoke(params);

    HandlerOf<KeyboardCommitDelegate>(4, "OnCommit")->Invoke(reinterpret_cast<IKeyFocusable*>(control));

    EXPECT_EQ(g_Calls, (std::vector<std::string>{"1 control", "2 control", "3 evt 6 action 9", "4 commit"}));
}

TEST_F(KitDelegateTest, InterfacesKeepTheirSlotOrderAndIUIObjectExtendsIDragDropObject)
{
    // Lists the names in the order the class holds them; an index into the result is the method's
    // slot.
    auto names = [](const char* interfaceName)
    {
        std::vector<std::string> methods;
        for (const ScriptingMethodInfo* method : KitClass(interfaceName)->methods)
            methods.push_back(method->name);
        return methods;
    };
    std::vector<std::string> uiObject = names("IUIObject");
    // The list holds IUIObject's own methods only: it has 20 entries, while the interface it
    // extends has at least 21, as slot 20 is read below. The count is asserted first because fixed
    // indices are read from the list next.
    ASSERT_EQ(uiObject.size(), 20u);
    EXPECT_EQ(uiObject[4], "GetControl");
    EXPECT_EQ(uiObject[7], "get_gameObject");
    EXPECT_EQ(uiObject[12], "WantsFocus");
    EXPECT_EQ(uiObject[13], "OnInput");
    std::vector<std::string> dragDrop = names("IDragDropObject");
    EXPECT_EQ(dragDrop[2], "get_IsDraggable");
    EXPECT_EQ(dragDrop[9], "set_DropTarget");
    EXPECT_EQ(dragDrop[18], "UpdateDragPosition");
    EXPECT_EQ(dragDrop[20], "OnDragDropEvent");
    EXPECT_EQ(names("IKeyFocusable")[5], "get_Content");
    EXPECT_EQ(names("IUIContainer"),
              (std::vector<std::string>{"AddChild", "RemoveChild", "AddSubject", "RemoveSubject"}));

    // A class that implements IUIObject is found by a search for either interface.
    ScriptingClass* control = script_runtime::ClassOf<DelegateTestControl>();
    EXPECT_TRUE(script_runtime::IsSubclassOf(control, KitClass("IUIObject")));
    EXPECT_TRUE(script_runtime::IsSubclassOf(control, KitClass("IDragDropObject")));
    EXPECT_FALSE(script_runtime::IsSubclassOf(script_runtime::ClassOf<Handler>(), KitClass("IUIObject")));
}
} // namespace
