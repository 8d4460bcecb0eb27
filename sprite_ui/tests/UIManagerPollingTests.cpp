/*
 * Checks the manager's own state rather than what controls receive: defaults, the single shared
 * instance, and how mouse, touches and the ray become pointer records. A pointer record is kept
 * per camera and slot, and the slot count follows from the pointer source and the device. Tests
 * set the device state first and then run a frame, or call the mouse poll directly where the time
 * step must be known. Cameras and input locks are edited between frames and show their effect at
 * once or at the next poll.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "artifacts/generated/common/runtime/SystemNatives.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "support/UIManagerFixture.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;

using UIManagerPollingTest = UIManagerTest;

TEST_F(UIManagerPollingTest, SettingsStartAtTheirDefaultsAndTheSourceDecidesTheSlots)
{
    UIManager* touch = MakeManager(PointerSource::TouchAuto);
    // The automatic source is settled when the manager starts, so the field no longer holds the
    // value it was given.
    EXPECT_EQ(touch->pointerSource, PointerSource::TouchOnly);
    EXPECT_EQ(touch->dragThreshold, 8.0f);
    EXPECT_EQ(touch->rayDragThreshold, 2.0f);
    EXPECT_EQ(touch->rayDepth, kInfinity);
    EXPECT_EQ(touch->rayMask, -1);
    EXPECT_EQ(touch->defaultDragOffset, 1.0f);
    EXPECT_EQ(touch->defaultDragEasing, 22);
    EXPECT_EQ(touch->defaultDragDuration, 1.0f);
    EXPECT_TRUE(touch->autoRotateLandscapeRight);
    EXPECT_EQ(touch->pointerCount, 5);
    EXPECT_EQ(touch->touchSlots, 5);
    ASSERT_EQ(touch->CameraCount(), 1);
    EXPECT_EQ(touch->CameraAt(0)->camera, camera);
    EXPECT_EQ(touch->CameraAt(0)->mask, -1);
    EXPECT_EQ(touch->rayCaster, camera);
    EXPECT_EQ(UIManager::get_Instance(), touch);

    // A second manager stays out; the first one's destruction clears the instance.
    UIManager* mouse = MakeManager(PointerSource::MouseOnly);
    EXPECT_EQ(mouse->pointerCount, 1);
    EXPECT_EQ(mouse->touchSlots, 0);
    EXPECT_EQ(UIManager::get_Instance(), touch);
    touch->OnDestroy();
    EXPECT_EQ(UIManager::instance, nullptr);

    // The configured device model has eleven touch slots. The device's facts are kept for the process, so the
    // model comes from a stand-in of its binding, and the engine's native is put back.
    const char* kModelBinding = "OxlenEngine.SystemInfo::get_deviceModel";
    // Registering alone is not enough, as the slots may hold an address found earlier. Clearing
    // them makes the next call look the binding up again.
    auto useModelBinding = [](const void* native)
    {
        RegisterBinding("OxlenEngine.SystemInfo::get_deviceModel", native);
        for (OxlenEngine::NamedBindingSlot& slot : OxlenEngine::SystemInfoBindingSlots())
            slot.slot.function = nullptr;
    };
    ScriptingString* (*tabletModel)() = [] { return ScriptingStringNew("iPad"); };
    useModelBinding(reinterpret_cast<const void*>(tabletModel));
    UIManager* tablet = MakeManager(PointerSource::TouchAndRay);
    // Put back as soon as the manager has read the model, so that the rest of the process gets the
    // engine's function again.
    useModelBinding(reinterpret_cast<const void*>(&system_info_natives::GetDeviceModel));
    EXPECT_EQ(ResolveBinding(kModelBinding),
              reinterpret_cast<const void*>(&system_info_natives::GetDeviceModel));
    EXPECT_EQ(tablet->pointerCount, 11);
    EXPECT_EQ(tablet->touchSlots, 11);
    // The instance was empty since the first manager's destruction. The mouse manager is older but
    // did not step in; the next one made takes the place.
    EXPECT_EQ(UIManager::get_Instance(), tablet);
}

TEST_F(UIManagerPollingTest, AManagerWhoseObjectSleepsHandsTheInstanceToOneWokenMeanwhileAndTakesItBackAfter)
{
    UIManager* first = MakeManager(PointerSource::TouchOnly);
    ASSERT_EQ(UIManager::instance, first);
    OxlenEngine::GameObject* firstObject = first->get_gameObject();
    // An inactive object cannot serve as the instance, so a manager made meanwhile may take over,
    // and without any report of a duplicate.
    firstObject->SetActive(false);
    UIManager* added = nullptr;
    {
        ReportCapture reports;
        added = MakeManager(PointerSource::TouchOnly);
        reports.ExpectNoReports();
    }
    EXPECT_EQ(UIManager::instance, added);

    // While the added one is awake, the first one woken again leaves it the instance.
    firstObject->SetActive(true);
    EXPECT_EQ(UIManager::instance, added);
    // Put to sleep before the added one is destroyed, so that no manager is awake and the instance
    // becomes null. Waking the first one then hands it back.
    firstObject->SetActive(false);
    OxlenEngine::Object::DestroyImmediateNow(added->get_gameObject());
    EXPECT_EQ(UIManager::instance, nullptr);
    firstObject->SetActive(true);
    EXPECT_EQ(UIManager::instance, first);
}

TEST_F(UIManagerPollingTest, TheMouseTapsUntilItMovesPastTheThresholdOnXOrOnY)
{
    MakeManager(PointerSource::MouseOnly);
    const struct
    {
        // The threshold of 8 holds for each axis alone. Exactly 8 is still a tap and 8.5 a
        // release; (107, 107) is about 9.9 away in a straight line but only 7 on either axis, so
        // it stays a tap.
        float x;
        float y;
        PointerEvent expected;
    } cases[] = {{108.0f, 100.0f, PointerEvent::Tap},
                 {108.5f, 100.0f, PointerEvent::Release},
                 {107.0f, 107.0f, PointerEvent::Tap},
                 {100.0f, 91.5f, PointerEvent::Release}};
    for (const auto& c : cases)
    {
        Mouse(100.0f, 100.0f, true);
        RunFrame();
        Mouse(c.x, c.y, false);
        RunFrame();
        POINTER_INFO ptr;
        ASSERT_TRUE(UIManager::get_Instance()->GetPointer(0, 0, ptr));
        EXPECT_EQ(ptr.evt, c.expected) << c.x << ", " << c.y;
        EXPECT_EQ(ptr.screenPos.x, c.x);
        // The delta runs from the position of the frame before, which was the press at 100.
        EXPECT_EQ(ptr.delta.x, c.x - 100.0f);
        EXPECT_FALSE(ptr.isDown);
    }
}

TEST_F(UIManagerPollingTest, TheScrollAmountTimesTheRealDeltaShowsOnlyInTheMouseDeltasZ)
{
    UIManager* manager = MakeManager(PointerSource::MouseOnly);
    RunFrame();
    Mouse(40.0f, 50.0f, false);
    GetInputManager().SetScrollDelta(Vector2f(0.0f, 5.0f));
    GetInputManager().BeginFrame();
    const float axis = GetInputManager().GetAxis("Mouse ScrollWheel");
    ASSERT_NE(axis, 0.0f);
    // Set by hand and followed by a direct poll, so the product checked below uses exactly this
    // time step.
    manager->realDelta = 0.1f;
    manager->PollMouse();
    const POINTER_INFO& ptr = manager->PointerAt(0, 0);
    // The wheel travels in z, beside the mouse's motion in x and y, and must stay out of the
    // screen position.
    EXPECT_EQ(ptr.delta.z, axis * 0.1f);
    EXPECT_EQ(ptr.delta.x, 40.0f);
    EXPECT_EQ(ptr.screenPos.z, 0.0f);

    // The wheel amount belongs to one poll: with no new scrolling, z falls back to 0 instead of
    // keeping the last value.
    GetInputManager().SetScrollDelta(Vector2f(0.0f, 0.0f));
    GetInputManager().BeginFrame();
    manager->PollMouse();
    EXPECT_EQ(manager->PointerAt(0, 0).delta.z, 0.0f);
}

TEST_F(UIManagerPollingTest, ATouchTapsReleasesPastTheThresholdAndHighFingersTakeTheLastSlot)
{
    UIManager* manager = MakeManager(PointerSource::TouchOnly);
    POINTER_INFO ptr;

    // Past the threshold and back: a release, not a tap.
    auto finger = TouchDown(100.0f, 100.0f);
    TouchFrame();
    ASSERT_TRUE(manager->GetPointer(0, 0, ptr));
    EXPECT_EQ(ptr.evt, PointerEvent::Press);
    EXPECT_EQ(ptr.kind, SpriteUI::PointerKind::Touch);
    // 20 pixels pass the threshold of 8. The touch remembers this, so coming back to the start
    // does not make it a tap again.
    TouchMove(finger, 120.0f, 100.0f);
    TouchFrame();
    TouchMove(finger, 100.0f, 100.0f);
    TouchFrame();
    TouchUp(finger, 100.0f, 100.0f);
    TouchFrame();
    ASSERT_TRUE(manager->GetPointer(0, 0, ptr));
    EXPECT_EQ(ptr.evt, PointerEvent::Release);

    // Fingers 0 to 20 down, then all but 20 lifted: finger 20 is polled in slot 4.
    std::vector<std::shared_ptr<UITouch>> fingers;
    for (int index = 0; index <= 20; ++index)
        fingers.push_back(TouchDown(10.0f + static_cast<float>(index), 300.0f));
    // All fingers are seen down once before the lifting starts. Those with an index of 4 or more
    // share the last of the five slots.
    TouchFrame();
    for (int index = 0; index < 20; ++index)
        TouchUp(fingers[static_cast<size_t>(index)], 10.0f + static_cast<float>(index), 300.0f);
    // One frame reports the lifted fingers, the next leaves only finger 20 active. Its x is 10 +
    // 20 = 30, which shows that slot 4 holds this finger.
    TouchFrame();
    TouchFrame();
    EXPECT_EQ(manager->activeCount, 1);
    EXPECT_EQ((*manager->activePointers)[0], 4);
    ASSERT_TRUE(manager->GetPointer(4, 0, ptr));
    EXPECT_EQ(ptr.screenPos.x, 30.0f);
    EXPECT_FALSE(manager->GetPointer(0, 0, ptr));
    EXPECT_TRUE(IsAllZero(ptr));
}

TEST_F(UIManagerPollingTest, CameraEditsClampTheirIndexAndADestroyedCameraLeavesAtTheNextMousePoll)
{
    UIManager* manager = MakeManager(PointerSource::MouseOnly);
    RunFrame();
    OxlenEngine::Component* second = NewCamera("Second", 500.0f);
    OxlenEngine::Component* third = NewCamera("Third", 900.0f);

    // Index 99 is clamped to the end, giving main, second. The mask and depth go into that
    // camera's pointer records; PointerAt takes the camera first and then the slot.
    manager->AddCamera(second, 4, 50.0f, 99);
    ASSERT_EQ(manager->CameraCount(), 2);
    EXPECT_EQ(manager->CameraAt(1)->camera, second);
    EXPECT_EQ(manager->PointerAt(1, 0).layerMask, 4);
    EXPECT_EQ(manager->PointerAt(1, 0).rayDepth, 50.0f);
    // -3 is clamped to 0, giving third, main, second.
    manager->AddCamera(third, -1, kInfinity, -3);
    EXPECT_EQ(manager->CameraAt(0)->camera, third);
    // 99 means the last entry here, so second is replaced and the list is third, main, main. The
    // same camera may stand in it twice.
    manager->ReplaceCamera(99, camera);
    EXPECT_EQ(manager->CameraAt(2)->camera, camera);
    EXPECT_EQ(manager->CameraAt(1)->camera, camera);
    // -5 removes the first entry, leaving main, main; the 99 further down removes the last,
    // leaving one main.
    manager->RemoveCamera(-5);
    ASSERT_EQ(manager->CameraCount(), 2);
    EXPECT_EQ(manager->CameraAt(0)->camera, camera);
    manager->RemoveCamera(99);
    ASSERT_EQ(manager->CameraCount(), 1);
    manager->AddCamera(third, -1, kInfinity, 1);

    // The list still holds the destroyed camera at this point. The next mouse poll drops it, so
    // one entry is left after the frame.
    OxlenEngine::Object::DestroyImmediateNow(third->get_gameObject());
    Mouse(10.0f, 10.0f, false);
    RunFrame();
    ASSERT_EQ(manager->CameraCount(), 1);
    EXPECT_EQ(manager->CameraAt(0)->camera, camera);
}

TEST_F(UIManagerPollingTest, InputStaysLockedUntilEveryLockIsReleased)
{
    UIManager* manager = MakeManager(PointerSource::MouseOnly);
    manager->LockInput();
    manager->LockInput();
    // Two locks less one leave a count of 1, and input stays blocked until that too is released.
    manager->UnlockInput();
    EXPECT_TRUE(manager->blockInput);
    EXPECT_EQ(manager->inputLockCount, 1);
    manager->UnlockInput();
    EXPECT_FALSE(manager->blockInput);
    // One unlock too many leaves the count at 0. If it went to -1, the next lock would only bring
    // it back to 0.
    manager->UnlockInput();
    EXPECT_EQ(manager->inputLockCount, 0);
    EXPECT_FALSE(manager->blockInput);
    manager->LockInput();
    // Loading a level clears the locks at once, however many are held.
    manager->OnLevelWasLoaded(1);
    EXPECT_FALSE(manager->blockInput);
    EXPECT_EQ(manager->inputLockCount, 0);
}

TEST_F(UIManagerPollingTest, TheRayPointerPressesOnceAndCastsFromItsTransform)
{
    UIManager* manager = MakeManager(PointerSource::RayOnly);
    manager->rayDepth = 20.0f;
    RunFrame();
    manager->set_RayActive(SpriteUI::RayButtonState::Once);
    // One frame uses up the request: the press is made and the state is already Up, so the next
    // frame sees the button released and makes the tap.
    RunFrame();
    EXPECT_EQ(manager->rayPtr.evt, PointerEvent::Press);
    EXPECT_EQ(manager->rayPtr.id, -1);
    EXPECT_EQ(manager->get_RayActive(), SpriteUI::RayButtonState::Up);
    EXPECT_EQ(manager->rayPtr.ray.m_Origin.z, -10.0f);
    // Nothing is hit, so the point lies at the ray's full depth: -10 + 20 = 10.
    EXPECT_EQ(manager->rayPtr.screenPos.z, 10.0f);
    RunFrame();
    EXPECT_EQ(manager->rayPtr.evt, PointerEvent::Tap);
}
} // namespace
