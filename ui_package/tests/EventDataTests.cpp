/*
 * Checks the records that carry an event to its handlers: their defaults, the press history, the
 * cameras reached through raycast modules and the selection made through an owning event system.
 * One test also covers the active and destroyed states of a component. The records refer to engine
 * objects that can be destroyed under them, so several checks repeat a question after such a
 * destruction.
 */
#include "support/UIPackageFixture.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventSystem.h"

#include <gmock/gmock.h>

namespace
{
using UIPackage::BaseEventData;
using UIPackage::EventSystem;
using UIPackage::InputButton;
using UIPackage::PointerEventData;
using UIPackage::RaycastResult;

class EventDataTest : public UIPackageTest
{
protected:
    // Makes a record in two steps, allocation and then Construct with its owner. A null owner is
    // enough as long as the test does not select through the record.
    static PointerEventData* NewPointer(EventSystem* owner = nullptr)
    {
        auto* data = script_runtime::New<PointerEventData>();
        data->Construct(owner);
        return data;
    }
};

TEST_F(EventDataTest, AFreshPointerRecordHasItsDefaults)
{
    PointerEventData* data = NewPointer();
    EXPECT_EQ(data->pointerId, -1);
    EXPECT_TRUE(data->useDragThreshold);
    EXPECT_EQ(data->button, InputButton::Left);
    ASSERT_NE(data->hovered, nullptr);
    EXPECT_EQ(data->hovered->GetCount(), 0);
    EXPECT_FALSE(data->pointerCurrentRaycast.get_isValid());
    EXPECT_FALSE(data->used);
    EXPECT_FALSE(data->IsPointerMoving());
    // A small move on one axis and in the negative direction counts, so movement is judged by the
    // length of the delta and not by its sign.
    data->delta = OxlenEngine::Vector2{0.0f, -0.5f};
    EXPECT_TRUE(data->IsPointerMoving());
    data->Use();
    EXPECT_TRUE(data->get_used());
    // Reset makes the record usable again for another dispatch by clearing the used mark.
    data->Reset();
    EXPECT_FALSE(data->get_used());
}

// The history moves only when the press changes. After A, A, B the last press is A and the current
// one B; setting null is a change too, so B moves into lastPress and the current press is null.
TEST_F(EventDataTest, ThePressSetterKeepsThePressBeforeTheLastDifferentOne)
{
    OxlenEngine::GameObject* a = NewObject("A");
    OxlenEngine::GameObject* b = NewObject("B");
    PointerEventData* data = NewPointer();
    data->set_pointerPress(a);
    data->set_pointerPress(a);
    data->set_pointerPress(b);
    EXPECT_EQ(data->lastPress, a);
    EXPECT_EQ(data->get_pointerPress(), b);
    data->set_pointerPress(nullptr);
    EXPECT_EQ(data->lastPress, b);
    EXPECT_EQ(data->get_pointerPress(), nullptr);
}

TEST_F(EventDataTest, TheEventCamerasFollowTheirModulesAndAnEmptyResultHasNoText)
{
    OxlenEngine::GameObject* target = NewObject("Target");
    OxlenEngine::Camera* camera = NewCamera("Camera", 1.0f);
    auto* raycaster = Add<ListedRaycaster>(NewObject("Raycaster"), "ListedRaycaster");
    raycaster->camera = camera;
    PointerEventData* data = NewPointer();
    data->pointerCurrentRaycast.gameObject = target;
    data->pointerCurrentRaycast.module = raycaster;
    // Both results now name the same raycaster, so the enter and the press camera can be compared
    // against one object.
    data->pointerPressRaycast = data->pointerCurrentRaycast;
    EXPECT_EQ(data->get_enterEventCamera(), camera);
    EXPECT_EQ(data->get_pressEventCamera(), camera);
    EXPECT_THAT(Text(data->pointerCurrentRaycast.ToString()),
                ::testing::AllOf(::testing::HasSubstr("Target"), ::testing::HasSubstr("distance: 0"),
                                 ::testing::HasSubstr("sortingOrder: 0")));

    // The target object is still alive after this. The module alone decides here: without it both
    // cameras are null and the result prints as empty, just like a result that was never filled.
    OxlenEngine::Object::DestroyImmediateNow(raycaster);
    EXPECT_EQ(data->get_enterEventCamera(), nullptr);
    EXPECT_EQ(data->get_pressEventCamera(), nullptr);
    EXPECT_EQ(Text(data->pointerCurrentRaycast.ToString()), "") << "a result whose module is gone is no hit";
    EXPECT_EQ(Text(RaycastResult{}.ToString()), "");
}

TEST_F(EventDataTest, AComponentIsDestroyedOnceItsGameObjectIsAndInactiveWhileDisabled)
{
    OxlenEngine::GameObject* holder = NewObject("Holder");
    auto* handler = Add<RecordingHandler>(holder, "RecordingHandler");
    EXPECT_TRUE(handler->IsActive());
    // Disabling and destroying are separate states: a disabled handler is inactive but still
    // exists.
    handler->set_enabled(false);
    EXPECT_FALSE(handler->IsActive());
    EXPECT_FALSE(handler->IsDestroyed());
    // The component is never destroyed by itself. It goes with its object, and the reference held
    // here can still be asked about it.
    OxlenEngine::Object::DestroyImmediateNow(holder);
    EXPECT_TRUE(handler->IsDestroyed());
}

TEST_F(EventDataTest, ARecordSelectsThroughItsOwnerAndFailsWithoutOne)
{
    auto* system = Add<EventSystem>(NewObject("EventSystem"), "EventSystem");
    OxlenEngine::GameObject* chosen = NewObject("Chosen");
    // The handler writes the select event to g_Trace, which proves that the record's setter goes
    // through the full selection change and not just a field.
    Add<RecordingHandler>(chosen, "RecordingHandler");
    BaseEventData* owned = system->get_baseEventDataCache();
    EXPECT_EQ(owned->eventSystem, system);
    owned->set_selectedObject(chosen);
    EXPECT_EQ(system->get_currentSelectedGameObject(), chosen);
    EXPECT_THAT(g_Trace, ::testing::ElementsAre("Chosen:select"));

    // A record without an owner has no event system to pass the selection to, so the setter raises
    // and does not ignore the request.
    auto* orphan = script_runtime::New<BaseEventData>();
    orphan->Construct(nullptr);
    EXPECT_EQ(RaisedBy([&] { orphan->set_selectedObject(chosen); }), "System.NullReferenceException: ");
}
} // namespace
