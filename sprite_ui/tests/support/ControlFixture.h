#pragma once
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/sprite_ui/EngineMeshClasses.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlBase.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/tweens/KitTransition.h"
#include "support/FrameAnimDefs.h"
#include "support/TestClock.h"
#include "support/TestFont.h"
#include "support/UIManagerFixture.h"

#include <optional>
#include <string>
#include <vector>

// A concrete sprite control of the test image: its state definitions, transition lists and (when set) state
// texts are fields; without state texts it keeps the base's (none). It keeps the last record it received.
struct TestControl : SpriteUI::SpriteControlBase
{
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* states;
    ScriptingArrayOf<SpriteUI::KitTransitionList*>* transitions;
    ScriptingArrayOf<ScriptingString*>* stateTexts;
    SpriteUI::POINTER_INFO lastInput;

    void Construct() { SpriteControlBase::Construct(); }
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* get_States() override
    {
        if (states == nullptr)
            states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(0);
        return states;
    }
    void set_States(ScriptingArrayOf<SpriteUI::FrameAnimDef*>* value) override { states = value; }
    SpriteUI::KitTransitionList* GetStateTransitions(int32_t state) override
    {
        return transitions != nullptr && state >= 0 && static_cast<uint64_t>(state) < transitions->length
                   ? (*transitions)[static_cast<size_t>(state)]
                   : nullptr;
    }
    ScriptingArrayOf<SpriteUI::KitTransitionList*>* get_StateTransitions() override { return transitions; }
    void set_StateTransitions(ScriptingArrayOf<SpriteUI::KitTransitionList*>* value) override
    {
        transitions = value;
    }
    void OnInputRef(SpriteUI::POINTER_INFO& ptr) override
    {
        lastInput = ptr;
        SpriteControlBase::OnInputRef(ptr);
    }
    ScriptingString* GetStateText(int32_t state) override
    {
        return stateTexts != nullptr ? (*stateTexts)[static_cast<size_t>(state)]
                                     : SpriteControlBase::GetStateText(state);
    }
};

// A concrete control on a plain object of the test image, with its transition lists as a field.
struct TestPlainControl : SpriteUI::ControlBase
{
    ScriptingArrayOf<SpriteUI::KitTransitionList*>* transitions;

    void Construct() { ControlBase::Construct(); }
    ScriptingArrayOf<ScriptingString*>* get_StateNames() override
    {
        return SpriteUI::NewKitArray<ScriptingString*>(0);
    }
    SpriteUI::KitTransitionList* GetStateTransitions(int32_t) override { return nullptr; }
    ScriptingArrayOf<SpriteUI::KitTransitionList*>* get_StateTransitions() override { return transitions; }
    void set_StateTransitions(ScriptingArrayOf<SpriteUI::KitTransitionList*>* value) override
    {
        transitions = value;
    }
};

// A container of the test image (a recording control besides): logs "<label> AddChild <name>",
// "<label> RemoveChild <name>", "<label> AddSubject <name>" and "<label> RemoveSubject <name>".
struct RecordingContainer : RecordingControl
{
    void AddChild(OxlenEngine::GameObject* child)
    {
        Record("AddChild " + script_runtime::StringToUtf8(child->get_name()));
    }
    void RemoveChild(OxlenEngine::GameObject* child)
    {
        Record("RemoveChild " + script_runtime::StringToUtf8(child->get_name()));
    }
    void AddSubject(OxlenEngine::GameObject* subject)
    {
        Record("AddSubject " + script_runtime::StringToUtf8(subject->get_name()));
    }
    void RemoveSubject(OxlenEngine::GameObject* subject)
    {
        Record("RemoveSubject " + script_runtime::StringToUtf8(subject->get_name()));
    }
};

// Logs the drag-and-drop events it hears: as a control's handler "handler <event>" (accepting a drop when
// told), as a behaviour receiving the drag message "<object> message <event>"; as the controls' observer
// "<object> enabled <control>" and "<object> disabled <control>".
struct DragListener : OxlenEngine::MonoBehaviour
{
    static inline bool acceptDrops = false;

    static std::string EventName(SpriteUI::DragDropEvent evt)
    {
        static const char* const kNames[] = {"Begin",     "Dragged",    "Enter",  "Exit",
                                             "Cancelled", "CancelDone", "Dropped"};
        return kNames[static_cast<int32_t>(evt)];
    }
    void OnHandler(SpriteUI::KitDragDropParams params)
    {
        RecordingControl::Log().push_back("handler " + EventName(params.evt));
        if (params.evt == SpriteUI::DragDropEvent::Dropped && acceptDrops)
            reinterpret_cast<SpriteUI::SpriteControlBase*>(params.dragObj)->set_DropHandled(true);
    }
    void OnControlEnabled(SpriteUI::SpriteControlBase* control) { Observed("enabled", control); }
    void OnControlDisabled(SpriteUI::SpriteControlBase* control) { Observed("disabled", control); }
    void Observed(const char* what, SpriteUI::SpriteControlBase* control)
    {
        RecordingControl::Log().push_back(
            script_runtime::StringToUtf8(get_gameObject()->get_name()) + " " + what + " " +
            script_runtime::StringToUtf8(control->get_gameObject()->get_name()));
    }
    void OnMessage(SpriteUI::KitDragDropParams params)
    {
        RecordingControl::Log().push_back(script_runtime::StringToUtf8(get_gameObject()->get_name()) +
                                          " message " + EventName(params.evt));
    }
};

inline void RegisterControlTestImage(script_runtime::ImageBuilder& image)
{
    RegisterRecordingControl(image);
    image.Class<TestControl, SpriteUI::SpriteControlBase>("Tests", "TestControl")
        .Field<&TestControl::states>("states")
        .Field<&TestControl::transitions>("transitions")
        .Field<&TestControl::stateTexts>("stateTexts")
        .Field<&TestControl::lastInput>("lastInput")
        .Constructor<&TestControl::Construct>()
        .VirtualMethod<&TestControl::get_States>("get_States")
        .VirtualMethod<&TestControl::set_States>("set_States")
        .VirtualMethod<&TestControl::GetStateTransitions>("GetStateTransitions")
        .VirtualMethod<&TestControl::get_StateTransitions>("get_StateTransitions")
        .VirtualMethod<&TestControl::set_StateTransitions>("set_StateTransitions")
        .VirtualMethod<&TestControl::OnInputRef>("OnInput")
        .VirtualMethod<&TestControl::GetStateText>("GetStateText");
    image.Class<TestPlainControl, SpriteUI::ControlBase>("Tests", "TestPlainControl")
        .Field<&TestPlainControl::transitions>("transitions")
        .Constructor<&TestPlainControl::Construct>()
        .VirtualMethod<&TestPlainControl::get_StateNames>("get_StateNames")
        .VirtualMethod<&TestPlainControl::GetStateTransitions>("GetStateTransitions")
        .VirtualMethod<&TestPlainControl::get_StateTransitions>("get_StateTransitions")
        .VirtualMethod<&TestPlainControl::set_StateTransitions>("set_StateTransitions");
    image.Class<RecordingContainer, RecordingControl>("Tests", "RecordingContainer")
        .Implements(script_runtime::ClassOf<SpriteUI::IUIContainer>())
        .Method<&RecordingContainer::AddChild>("AddChild")
        .Method<&RecordingContainer::RemoveChild>("RemoveChild")
        .Method<&RecordingContainer::AddSubject>("AddSubject")
        .Method<&RecordingContainer::RemoveSubject>("RemoveSubject");
    SpriteUI::RegisterUIContainerCalls<RecordingContainer>();
    image.Class<DragListener, OxlenEngine::MonoBehaviour>("Tests", "DragListener")
        .Method<&DragListener::OnHandler>("OnHandler")
        .Method<&DragListener::OnMessage>(SpriteUI::ControlTexts::kDragDropMessage)
        .Method<&DragListener::OnControlEnabled>(SpriteUI::ControlTexts::kControlEnabledMessage)
        .Method<&DragListener::OnControlDisabled>(SpriteUI::ControlTexts::kControlDisabledMessage);
}

// Sprite controls under an input manager of touches over the scene double's cameras (UIManagerTest: screen
// point (x, y) casts at world (x, y)), over the engine's meshes, renderers and materials
// (EngineMeshClasses.h), the engine's colliders (mesh colliders included), the test font as the manager's
// default, the built-in tags (the controls' observer is found by tag) and the real-time clock under the
// test's hand.
class ControlTest : public UIManagerTest
{
protected:
    using Vector3 = OxlenEngine::Vector3;
    using ControlCopyParts = SpriteUI::ControlCopyParts;

    explicit ControlTest(script_runtime::ImageRegistration registerTestImage = &RegisterControlTestImage)
        : UIManagerTest(registerTestImage)
    {
    }

    void RegisterFurtherClasses() override
    {
        UIManagerTest::RegisterFurtherClasses();
        RegisterEngineMeshClasses();
        RegisterMeshColliderClass();
    }
    void SetUp() override
    {
        libraries.emplace();
        UIManagerTest::SetUp();
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        DragListener::acceptDrops = false;
        clock.emplace();
        TextAsset* asset = Produce<TextAsset>();
        asset->SetScript(EngineString(TestFontDefinition().c_str()), false);
        asset->SetName("TestFont");
        fontAsset = HandleOf<OxlenEngine::TextAsset>(asset);
        fontMaterial = NewEngineMaterial(NewEngineTexture(256, 128));
    }
    void TearDown() override
    {
        clock.reset();
        SetManagerInSlot(kTagManagerSlot, nullptr);
        UIManagerTest::TearDown();
        libraries.reset();
    }

    // A touch manager whose default font is the test font (unless told otherwise).
    UIManager* MakeFontManager(bool withFont = true)
    {
        UIManager* manager = MakeManager(PointerSource::TouchOnly);
        if (withFont)
        {
            manager->defaultFont = fontAsset;
            manager->defaultFontMaterial = fontMaterial;
        }
        return manager;
    }

    // A test control of 40 × 20 centred on its object at (x, y) with one state of one frame, awake; the
    // hook runs on its fields before it wakes.
    template <typename Hook> TestControl* NewControl(const char* name, float x, float y, Hook before)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(x, y, 0.0f), false);
        auto* control = AddBehaviour<TestControl>(gameObject, "TestControl");
        control->width = 40.0f;
        control->height = 20.0f;
        control->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        control->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*control->states)[0] = NewFrameAnimDef("Normal", 1);
        before(control);
        gameObject->Activate();
        return control;
    }
    TestControl* NewControl(const char* name, float x = 0.0f, float y = 0.0f)
    {
        return NewControl(name, x, y, [](TestControl*) {});
    }
    // The same, started by a frame, with a fitted trigger box.
    TestControl* StartedControl(const char* name, float x = 0.0f, float y = 0.0f)
    {
        TestControl* control = NewControl(name, x, y);
        RunFrame();
        control->CreateCollider();
        return control;
    }

    static GameObject* NativeObjectOf(OxlenEngine::Component* component)
    {
        return static_cast<GameObject*>(component->get_gameObject()->GetCachedPtr());
    }
    // Puts the child's object below the parent's (its world placement stays).
    static void Parent(OxlenEngine::Component* child, OxlenEngine::Component* parent)
    {
        child->get_transform()->set_parentInternal(parent->get_transform());
    }
    RecordingContainer* MakeContainer(const char* name)
    {
        auto* container = AddBehaviour<RecordingContainer>(NewGameObject(name), "RecordingContainer");
        container->label = ScriptingStringNew(name);
        return container;
    }
    static SpriteUI::IUIContainer* AsContainer(RecordingContainer* container)
    {
        return reinterpret_cast<SpriteUI::IUIContainer*>(container);
    }

    static OxlenEngine::Collider* ColliderOf(OxlenEngine::Component* component)
    {
        return SpriteUI::ColliderOf(component->get_gameObject());
    }
    // The component's collider as a box; null when it has none or one of another kind.
    static OxlenEngine::BoxCollider* BoxOf(OxlenEngine::Component* component)
    {
        return OxlenEngine::AsInstanceOf<OxlenEngine::BoxCollider>(ColliderOf(component));
    }
    static Vector3 LocalPosition(OxlenEngine::Component* component)
    {
        return component->get_transform()->get_localPosition();
    }
    static ScriptingString* Text(const char* value)
    {
        return value != nullptr ? ScriptingStringNew(value) : nullptr;
    }
    static std::string Utf8(ScriptingString* value)
    {
        return value != nullptr ? script_runtime::StringToUtf8(value) : "(null)";
    }
    static void ExpectVector(Vector3 actual, Vector3 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
    // The control's drag-and-drop handler is a DragListener's OnHandler.
    void ListenToDrags(SpriteUI::SpriteControlBase* control)
    {
        auto* listener = script_runtime::New<DragListener>();
        control->SetDragDropHandler(
            SpriteUI::NewDelegateTo<SpriteUI::DragDropDelegate>(listener, "OnHandler"));
    }

    std::optional<EngineMeshLibraries> libraries;
    std::optional<ScopedTestClock> clock;
    OxlenEngine::TextAsset* fontAsset = nullptr;
    OxlenEngine::Material* fontMaterial = nullptr;
};
