#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIWindows.h"
#include "Runtime/testsupport/sprite_ui/ClickCounter.h"
#include "Runtime/testsupport/sprite_ui/RecordingControl.h"
#include "script_api/cameras/Camera.h"
#include "script_api/debug/Debug.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/input/Input.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/physics/Collision.h"
#include "script_api/physics/Physics.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/GraphicSceneScripts.h"
#include "support/NetworkSceneScripts.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

// The game's script image of the scripted-scene tests ("SceneScripts.dll"), written over the script API and
// the kit as a game's scripts are; it carries the kit tests' recording control, click counter and the scene
// double's colliders.
namespace scene_scripts
{
namespace api = OxlenEngine;

constexpr const char* kImageName = "SceneScripts.dll";
constexpr const char* kNamespace = "Game";
constexpr const char* kMoverClassName = "Mover";

// Moves its transform along x by speed × the frame's delta time while a finger touches the screen; logs its
// wake-up and its start.
struct Mover : api::MonoBehaviour
{
    float speed;

    void Awake() { api::Debug::Log(ScriptingStringNew("Mover Awake")); }
    void Start() { api::Debug::Log(ScriptingStringNew("Mover Start")); }
    void Update()
    {
        if (api::Input::get_touchCount() <= 0)
            return;
        api::Transform* transform = get_transform();
        api::Vector3 position = transform->get_position();
        position.x += speed * api::Time::get_deltaTime();
        transform->set_position(position);
    }
};

// Notes the type of every GUI event its OnGUI sees.
struct GUIEventLogger : api::MonoBehaviour
{
    static std::vector<int32_t>& Types()
    {
        static std::vector<int32_t> types;
        return types;
    }
    void OnGUI() { Types().push_back(GetGUIState()->GetEvent().type); }
};

// Draws a label "Hello" and a button without text at rectangles the test sets, counting the button's clicks
// and whether GUI.changed was set when it fired.
struct GUIControls : api::MonoBehaviour
{
    static inline api::Rect labelRect{};
    static inline api::Rect buttonRect{};
    static inline int32_t clicks = 0;
    static inline bool changedOnClick = false;

    void OnGUI()
    {
        api::GUI::Label(labelRect, ScriptingStringNew("Hello"));
        if (api::GUI::Button(buttonRect, ScriptingStringNew("")))
        {
            ++clicks;
            changedOnClick = api::GUI::get_changed();
        }
    }
};

// Lays out, in a column: a label "Hello", a row of a button "Go", a flexible space and a toggle "On", and a
// horizontal slider 240 wide; it keeps the toggle's state and the slider's value.
struct GUILayoutControls : api::MonoBehaviour
{
    static inline bool toggled = false;
    static inline float value = 0.0f;

    void OnGUI()
    {
        api::GUILayout::BeginVertical(nullptr);
        api::GUILayout::Label(ScriptingStringNew("Hello"), nullptr);
        api::GUILayout::BeginHorizontal(nullptr);
        api::GUILayout::Button(ScriptingStringNew("Go"), nullptr);
        api::GUILayout::FlexibleSpace();
        auto* content = script_runtime::New<api::GUIContent>();
        content->ConstructWithText(ScriptingStringNew("On"));
        toggled = api::GUILayout::Toggle(toggled, content, nullptr);
        api::GUILayout::EndHorizontal();
        value = api::GUILayout::HorizontalSlider(value, 0.0f, 1.0f,
                                                 api::NewGUILayoutOptions({api::GUILayout::Width(240.0f)}));
        api::GUILayout::EndVertical();
    }
};

// Lays out two text fields 200 wide, keeping their texts and counting the events after which GUI.changed was
// set by the first field.
struct GUITextFields : api::MonoBehaviour
{
    ScriptingString* first;
    ScriptingString* second;
    int32_t firstChanges;

    void OnGUI()
    {
        if (first == nullptr)
            first = ScriptingStringNew("");
        if (second == nullptr)
            second = ScriptingStringNew("");
        first = api::GUILayout::TextField(first, api::NewGUILayoutOptions({api::GUILayout::Width(200.0f)}));
        if (api::GUI::get_changed())
            ++firstChanges;
        second = api::GUILayout::TextField(second, api::NewGUILayoutOptions({api::GUILayout::Width(200.0f)}));
    }
};

// Registers two overlapping windows for every frame through the engine's window registration: window 1 tinted
// red, then window 2 tinted blue (registered later, so in front at first), each with the skin's window frame
// and a button at a rectangle of its own, counting the button's clicks per window.
struct GUIWindowPair : api::MonoBehaviour
{
    static constexpr api::Rect kBackWindow{40.0f, 40.0f, 200.0f, 160.0f};
    static constexpr api::Rect kFrontWindow{140.0f, 100.0f, 200.0f, 160.0f};
    // In each window's own coordinates; on the screen they overlap at (150..230, 120..160).
    static constexpr api::Rect kBackButton{120.0f, 70.0f, 70.0f, 50.0f};
    static constexpr api::Rect kFrontButton{10.0f, 20.0f, 80.0f, 50.0f};
    static inline int32_t backClicks = 0;
    static inline int32_t frontClicks = 0;

    void OnGUI()
    {
        ScriptingMethod draw =
            ScriptingClassFindMethod(script_runtime::ClassOf<GUIWindowPair>(), "DrawWindow", 1);
        api::GUISkin* skin = api::GUI::get_skin();
        Register(1, kBackWindow, api::Color{1.0f, 0.0f, 0.0f, 1.0f}, skin, draw);
        Register(2, kFrontWindow, api::Color{0.0f, 0.0f, 1.0f, 1.0f}, skin, draw);
        api::GUI::set_color(api::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }

    void Register(int32_t id, const api::Rect& rect, api::Color tint, api::GUISkin* skin,
                  ScriptingMethod draw)
    {
        api::GUI::set_color(tint);
        GUIWindowRegistration registration;
        registration.id = id;
        registration.rect = Rectf(rect.x, rect.y, rect.width, rect.height);
        registration.function =
            api::Delegate::Create(script_runtime::ClassOf<api::WindowFunction>(), this, draw);
        registration.skin = skin;
        registration.style = skin->m_window;
        RegisterGUIWindow(registration);
    }

    void DrawWindow(int32_t id)
    {
        if (api::GUI::Button(id == 1 ? kBackButton : kFrontButton, ScriptingStringNew("")))
            ++(id == 1 ? backClicks : frontClicks);
    }
};

// Asks its transform, which has no children, for its fourth child: the engine raises into its Update.
struct ChildReader : api::MonoBehaviour
{
    void Update() { get_transform()->GetChild(3); }
};

// Catches the engine's exception and raises a System.Exception "while reading" around it.
struct Rethrower : api::MonoBehaviour
{
    void Update()
    {
        try
        {
            get_transform()->GetChild(0);
        }
        catch (const script_runtime::ScriptExceptionCarrier& carrier)
        {
            ScriptingClass* wrapperClass =
                ScriptingClassFromName(ScriptingGetCorlib(), "System", "Exception");
            auto* wrapper = static_cast<ScriptingException*>(ScriptingObjectNew(wrapperClass));
            wrapper->ConstructWithInner(ScriptingStringNew("while reading"),
                                        static_cast<ScriptingException*>(carrier.GetException()));
            script_runtime::Raise(wrapper);
        }
    }
};

// Logs "chatting" every frame.
struct Chatter : api::MonoBehaviour
{
    void Update() { api::Debug::Log(ScriptingStringNew("chatting")); }
};

// Notes the mouse messages its game object receives, in order.
struct MouseMessageLog : api::MonoBehaviour
{
    static std::vector<const char*>& Messages()
    {
        static std::vector<const char*> messages;
        return messages;
    }
    void OnMouseDown() { Messages().push_back("OnMouseDown"); }
    void OnMouseUpAsButton() { Messages().push_back("OnMouseUpAsButton"); }
    void OnMouseUp() { Messages().push_back("OnMouseUp"); }
};

// Notes every "OnCollisionEnter" its game object hears: the receiver, the game object of the collision, and
// each contact's normal and this collider's instance ID.
struct CollisionLog : api::MonoBehaviour
{
    struct Entry
    {
        std::string receiver;
        std::string other;
        std::vector<api::Vector3> normals;
        std::vector<int32_t> thisColliders;
    };
    static std::vector<Entry>& Entries()
    {
        static std::vector<Entry> entries;
        return entries;
    }
    void OnCollisionEnter(api::Collision* collision)
    {
        Entry entry;
        entry.receiver = script_runtime::StringToUtf8(get_gameObject()->get_name());
        entry.other = script_runtime::StringToUtf8(collision->get_gameObject()->get_name());
        ScriptingArrayOf<api::ContactPoint>* contacts = collision->get_contacts();
        for (uint32_t index = 0; index < ScriptingArrayLength(contacts); ++index)
        {
            entry.normals.push_back((*contacts)[index].get_normal());
            entry.thisColliders.push_back((*contacts)[index].m_ThisColliderInstanceID);
        }
        Entries().push_back(entry);
    }
};

// At its first "OnCollisionEnter" does one thing to the target game object: destroys it, deactivates it,
// disables its collider or destroys its rigid body.
struct CollisionRemover : api::MonoBehaviour
{
    enum Action : int32_t
    {
        kDestroyObject,
        kDeactivateObject,
        kDisableCollider,
        kDestroyBody,
    };
    static api::GameObject*& Target()
    {
        static api::GameObject* target = nullptr;
        return target;
    }
    static Action& Chosen()
    {
        static Action action = kDestroyObject;
        return action;
    }
    void OnCollisionEnter(api::Collision*)
    {
        api::GameObject* target = Target();
        if (target == nullptr)
            return;
        Target() = nullptr;
        switch (Chosen())
        {
        case kDestroyObject:
            api::Object::DestroyNow(target);
            break;
        case kDeactivateObject:
            target->SetActive(false);
            break;
        case kDisableCollider:
            target->GetComponent<api::Collider>()->set_enabled(false);
            break;
        case kDestroyBody:
            api::Object::DestroyNow(target->GetComponent<api::Rigidbody>());
            break;
        }
    }
};

// Notes the trigger messages its game object hears as "message other's name".
struct TriggerLog : api::MonoBehaviour
{
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    static std::string NameOf(api::Collider* other)
    {
        return script_runtime::StringToUtf8(other->get_gameObject()->get_name());
    }
    void OnTriggerEnter(api::Collider* other) { Messages().push_back("OnTriggerEnter " + NameOf(other)); }
    void OnTriggerStay(api::Collider* other) { Messages().push_back("OnTriggerStay " + NameOf(other)); }
    void OnTriggerExit(api::Collider* other) { Messages().push_back("OnTriggerExit " + NameOf(other)); }
};

// Walks its game object's character controller a step along +x and down each frame, noting whether the
// controller stands on the ground after the move and the names of the colliders its moves hit.
struct ControllerWalker : api::MonoBehaviour
{
    static inline bool grounded = false;
    static inline std::vector<std::string> hits;
    static inline api::Vector3 step{0.05f, -0.1f, 0.0f};

    void Update()
    {
        api::CharacterController* controller = get_gameObject()->GetComponent<api::CharacterController>();
        if (controller == nullptr)
            return;
        controller->Move(step);
        grounded = controller->get_isGrounded();
    }
    void OnControllerColliderHit(api::ControllerColliderHit* hit)
    {
        hits.push_back(script_runtime::StringToUtf8(hit->get_collider()->get_gameObject()->get_name()));
    }
};

// Casts from the main camera towards its own transform's position every frame, with Physics.Raycast and
// Physics.RaycastAll, and keeps what the casts found.
struct CameraRaycaster : api::MonoBehaviour
{
    static inline bool hit = false;
    static inline api::Vector3 point{};
    static inline std::string colliderName;
    static inline uint32_t allHits = 0;

    void Update()
    {
        api::Camera* camera = api::Camera::get_main();
        if (camera == nullptr)
            return;
        const api::Vector3 from = camera->get_transform()->get_position();
        const api::Vector3 to = get_transform()->get_position();
        const api::Vector3 direction{to.x - from.x, to.y - from.y, to.z - from.z};
        api::RaycastHit found{};
        hit = api::Physics::Raycast(from, direction, found, 100.0f, api::Physics::kDefaultRaycastLayers,
                                    api::QueryTriggerInteraction::UseGlobal);
        if (hit)
        {
            point = found.get_point();
            colliderName = script_runtime::StringToUtf8(found.get_collider()->get_gameObject()->get_name());
        }
        allHits = ScriptingArrayLength(api::Physics::RaycastAll(from, direction, 100.0f,
                                                                api::Physics::kDefaultRaycastLayers,
                                                                api::QueryTriggerInteraction::UseGlobal));
    }
};

// Counts the pointer clicks the event system sends to its game object.
struct PointerClickCounter : api::MonoBehaviour
{
    int32_t clicks;

    void OnPointerClick(UIPackage::PointerEventData*) { ++clicks; }
};

// Counts the texts a UI event of strings (an input field's end of editing) sends it, keeping the last.
struct TextEventCounter : api::MonoBehaviour
{
    int32_t texts;
    ScriptingString* last;

    void OnText(ScriptingString* text)
    {
        ++texts;
        last = text;
    }
};

inline void RegisterSceneScripts(script_runtime::ImageBuilder& image)
{
    image.Class<Mover, api::MonoBehaviour>(kNamespace, kMoverClassName)
        .Field<&Mover::speed>("speed")
        .Method<&Mover::Awake>("Awake")
        .Method<&Mover::Start>("Start")
        .Method<&Mover::Update>("Update");
    image.Class<GUIEventLogger, api::MonoBehaviour>(kNamespace, "GUIEventLogger")
        .Method<&GUIEventLogger::OnGUI>("OnGUI");
    image.Class<GUIControls, api::MonoBehaviour>(kNamespace, "GUIControls")
        .Method<&GUIControls::OnGUI>("OnGUI");
    image.Class<GUILayoutControls, api::MonoBehaviour>(kNamespace, "GUILayoutControls")
        .Method<&GUILayoutControls::OnGUI>("OnGUI");
    image.Class<GUITextFields, api::MonoBehaviour>(kNamespace, "GUITextFields")
        .Field<&GUITextFields::first>("first")
        .Field<&GUITextFields::second>("second")
        .Field<&GUITextFields::firstChanges>("firstChanges")
        .Method<&GUITextFields::OnGUI>("OnGUI");
    image.Class<GUIWindowPair, api::MonoBehaviour>(kNamespace, "GUIWindowPair")
        .Method<&GUIWindowPair::OnGUI>("OnGUI")
        .Method<&GUIWindowPair::DrawWindow>("DrawWindow");
    image.Class<ChildReader, api::MonoBehaviour>(kNamespace, "ChildReader")
        .Method<&ChildReader::Update>("Update");
    image.Class<Rethrower, api::MonoBehaviour>(kNamespace, "Rethrower").Method<&Rethrower::Update>("Update");
    image.Class<Chatter, api::MonoBehaviour>(kNamespace, "Chatter").Method<&Chatter::Update>("Update");
    image.Class<MouseMessageLog, api::MonoBehaviour>(kNamespace, "MouseMessageLog")
        .Method<&MouseMessageLog::OnMouseDown>("OnMouseDown")
        .Method<&MouseMessageLog::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&MouseMessageLog::OnMouseUp>("OnMouseUp");
    image.Class<CollisionLog, api::MonoBehaviour>(kNamespace, "CollisionLog")
        .Method<&CollisionLog::OnCollisionEnter>("OnCollisionEnter");
    image.Class<CollisionRemover, api::MonoBehaviour>(kNamespace, "CollisionRemover")
        .Method<&CollisionRemover::OnCollisionEnter>("OnCollisionEnter");
    image.Class<TriggerLog, api::MonoBehaviour>(kNamespace, "TriggerLog")
        .Method<&TriggerLog::OnTriggerEnter>("OnTriggerEnter")
        .Method<&TriggerLog::OnTriggerStay>("OnTriggerStay")
        .Method<&TriggerLog::OnTriggerExit>("OnTriggerExit");
    image.Class<ControllerWalker, api::MonoBehaviour>(kNamespace, "ControllerWalker")
        .Method<&ControllerWalker::Update>("Update")
        .Method<&ControllerWalker::OnControllerColliderHit>("OnControllerColliderHit");
    image.Class<CameraRaycaster, api::MonoBehaviour>(kNamespace, "CameraRaycaster")
        .Method<&CameraRaycaster::Update>("Update");
    image.Class<PointerClickCounter, api::MonoBehaviour>(kNamespace, "PointerClickCounter")
        .Implements(script_runtime::ClassOf<UIPackage::IPointerClickHandler>())
        .Field<&PointerClickCounter::clicks>("clicks")
        .Method<&PointerClickCounter::OnPointerClick>("OnPointerClick");
    image.Class<TextEventCounter, api::MonoBehaviour>(kNamespace, "TextEventCounter")
        .Field<&TextEventCounter::texts>("texts")
        .Field<&TextEventCounter::last>("last")
        .Method<&TextEventCounter::OnText>("OnText");
    RegisterRecordingControl(image);
    RegisterClickCounter(image);
    RegisterGraphicSceneScripts(image, kNamespace);
    RegisterNetworkSceneScripts(image, kNamespace);
}
} // namespace scene_scripts
