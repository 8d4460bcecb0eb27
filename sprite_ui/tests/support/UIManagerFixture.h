#pragma once
#include "Platform/UIKit/UITouch.h"
#include "Platform/UIKit/UIView.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/input/KeyNames.h"
#include "Runtime/testsupport/sprite_ui/EnginePhysics.h"
#include "Runtime/testsupport/sprite_ui/RecordingControl.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/input/UIManager.h"
#include "support/KitBehaviourFixture.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// An input manager over the engine's cameras and physics on a 320 × 480 screen: the main camera looks along
// +z, screen point (x, y) casting from (x, y, -10) at world (x, y); controls are 20 × 20 trigger boxes at
// their position. The mouse is the input
// manager's (position and button 0); touches come through the touch intake of a 320 × 480 view on a
// 320 × 480 pixel screen (a touch at pixel (x, y) is at view point (x, 480 - y)).
class UIManagerTest : public KitBehaviourTest
{
protected:
    using PointerSource = SpriteUI::PointerSource;
    using PointerEvent = SpriteUI::PointerEvent;
    using POINTER_INFO = SpriteUI::POINTER_INFO;
    using UIManager = SpriteUI::UIManager;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit UIManagerTest(script_runtime::ImageRegistration registerTestImage = &RegisterRecordingControl)
        : KitBehaviourTest(registerTestImage)
    {
    }

    void RegisterFurtherClasses() override
    {
        KitBehaviourTest::RegisterFurtherClasses();
        RegisterEnginePhysicsClasses();
    }

    void SetUp() override
    {
        KitBehaviourTest::SetUp();
        physics.emplace();
        RecordingControl::Log().clear();
        ResetIPhoneScreenState();
        SetCurrentScreenSize(320, 480);
        SetMainGameView(&view);
        InitTouches();
        cameras.SetScreenSize(320, 480);
        camera = cameras.NewCamera("Camera", Vector3f(0.0f, 0.0f, -10.0f));
    }
    void TearDown() override
    {
        live.clear();
        ShutdownTouches();
        SetMainGameView(nullptr);
        ResetIPhoneScreenState();
        KitBehaviourTest::TearDown();
        physics.reset();
    }

    // A further camera, not the main one, whose screen point (x', y) casts from (x + x', y, -10).
    OxlenEngine::Component* NewCamera(const char* name, float x)
    {
        return cameras.NewCamera(name, Vector3f(x, 0.0f, -10.0f), 1.0f, false);
    }

    // A manager of the source, awoken when its game object becomes active.
    UIManager* MakeManager(PointerSource source)
    {
        GameObject* managerObject = NewGameObject("UI", Vector3f(0.0f, 0.0f, 0.0f), false);
        UIManager* manager = AddBehaviour<UIManager>(managerObject, "UIManager");
        manager->pointerSource = source;
        managerObject->Activate();
        return manager;
    }

    RecordingControl* MakeControl(const char* name, float x, float y)
    {
        GameObject* controlObject = NewGameObject(name, Vector3f(x, y, 0.0f));
        auto* control = AddBehaviour<RecordingControl>(controlObject, "RecordingControl");
        control->label = ScriptingStringNew(name);
        AddTriggerBox(control->get_gameObject(), {20.0f, 20.0f, 1.0f});
        return control;
    }

    // A box on an object that is no control.
    void MakeObstacle(const char* name, float x, float y)
    {
        AddTriggerBox(HandleOf<OxlenEngine::GameObject>(NewGameObject(name, Vector3f(x, y, 0.0f))),
                      {20.0f, 20.0f, 1.0f});
    }

    // A trigger box collider of the size centred on the object.
    static OxlenEngine::BoxCollider* AddTriggerBox(OxlenEngine::GameObject* gameObject,
                                                   OxlenEngine::Vector3 size)
    {
        auto* box = gameObject->AddComponent<OxlenEngine::BoxCollider>();
        box->set_size(size);
        box->set_isTrigger(true);
        return box;
    }

    // The collider that the ray from (x, y, -10) along +z meets first; null when it meets none.
    static OxlenEngine::Collider* FirstColliderAlongZ(float x, float y)
    {
        OxlenEngine::Ray ray;
        ray.m_Origin = {x, y, -10.0f};
        ray.m_Direction = {0.0f, 0.0f, 1.0f};
        OxlenEngine::RaycastHit hit{};
        return OxlenEngine::Physics::Raycast(ray, hit, kInfinity, -1) ? hit.get_collider() : nullptr;
    }

    static void Mouse(float x, float y, bool down)
    {
        GetInputManager().SetMousePosition(Vector2f(x, y));
        GetInputManager().SetKeyState(kFirstMouseButtonKeyCode, down);
    }

    std::shared_ptr<UITouch> TouchDown(float x, float y)
    {
        auto touch = std::make_shared<UITouch>(&view, CGPoint{x, 480.0 - y}, ++m_Stamp);
        live.push_back(touch);
        ProcessTouches({touch}, live);
        return touch;
    }
    void TouchMove(const std::shared_ptr<UITouch>& touch, float x, float y)
    {
        touch->Update(kTouchMoved, CGPoint{x, 480.0 - y}, ++m_Stamp);
        ProcessTouches({touch}, live);
    }
    void TouchUp(const std::shared_ptr<UITouch>& touch, float x, float y)
    {
        touch->Update(kTouchEnded, CGPoint{x, 480.0 - y}, ++m_Stamp);
        ProcessTouches({touch}, live);
        live.erase(std::find(live.begin(), live.end(), touch));
    }
    // A frame with the touches published first, as the player entry publishes them.
    void TouchFrame()
    {
        UpdateTouches();
        RunFrame();
    }

    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log = RecordingControl::Log();
        RecordingControl::Log().clear();
        return log;
    }

    static bool IsAllZero(const POINTER_INFO& ptr)
    {
        static const POINTER_INFO zero{};
        return std::memcmp(&ptr, &zero, sizeof(POINTER_INFO)) == 0;
    }

    // A pointer listener calling RecordingListener.OnPointer.
    static SpriteUI::PointerListener* NewListener()
    {
        auto* listener = script_runtime::New<RecordingListener>();
        ScriptingClass* listenerClass = script_runtime::ClassOf<RecordingListener>();
        return static_cast<SpriteUI::PointerListener*>(OxlenEngine::Delegate::Create(
            script_runtime::ClassOf<SpriteUI::PointerListener>(), listener, listenerClass->methods[0]));
    }

    std::optional<EnginePhysics> physics;
    UIView view{CGRect{{0, 0}, {320, 480}}};
    std::vector<std::shared_ptr<UITouch>> live;
    OxlenEngine::Camera* camera = nullptr;

private:
    double m_Stamp = 0.0;
};
