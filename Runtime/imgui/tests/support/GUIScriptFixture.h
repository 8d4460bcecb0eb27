#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/imgui/GUIManager.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIWindows.h"
#include "Runtime/imgui/IMGUIModule.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/events/GUIEventManager.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "script_api/cameras/SendMouseEvents.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// Script classes for the GUI's tests ("GUITests.dll"): a behaviour whose OnGUI logs "<tag>:<event type>" and
// does what the test set on it. The GUI calls the script API's GUIUtility around each OnGUI by name.
namespace gui_scripts
{
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// What a recorder does in OnGUI; set by the test on the instance (script fields start zeroed).
struct Recorder : OxlenEngine::MonoBehaviour
{
    int32_t tag;
    // The GUI depth to take (0 keeps the default).
    int32_t depth;
    // Focusable controls asked for, hints 1, 2, ...
    int32_t focusableControls;
    // Bits of the event types the behaviour uses, and of those it throws on; whether what it throws is the
    // exit-GUI exception (else an invalid-operation exception).
    int32_t usedTypes;
    int32_t throwTypes;
    bool throwsExitGUI;
    // Events whose key code this is are used.
    int32_t usedKeyCode;
    // A behaviour enabled from OnGUI.
    ::Behaviour* enables;

    void OnGUI()
    {
        GUIState& state = *GetGUIState();
        InputEvent& event = state.GetEvent();
        const int32_t type = event.type;
        Log().push_back(std::to_string(tag) + ":" + std::to_string(type));
        if (depth != 0)
            state.depth = depth;
        for (int32_t control = 1; control <= focusableControls; ++control)
            state.GetControlID(control, kGUIFocusKeyboard);
        if (enables != nullptr)
            enables->SetEnabled(true);
        if ((throwTypes & (1 << type)) != 0 && throwsExitGUI)
            script_runtime::Raise(script_runtime::NewException(
                script_runtime::ClassOf<OxlenEngine::ExitGUIException>(), "thrown by OnGUI"));
        if ((throwTypes & (1 << type)) != 0)
            script_runtime::RaiseCoreException("System", "InvalidOperationException", "thrown by OnGUI");
        if ((usedTypes & (1 << type)) != 0 || (usedKeyCode != 0 && event.keyCode == usedKeyCode))
            event.type = kGUIUsed;
    }
};

// What the window hosts register in each layout event and what their window functions do, set by the test.
struct HostedWindows
{
    // Registered by every host's OnGUI in the layout event, in order (the function is the host's DrawWindow).
    std::vector<GUIWindowRegistration> windows;
    // The window whose function throws: the exit-GUI exception when throwsExitGUI is set, else an
    // invalid-operation exception.
    int32_t throwingWindow = 0;
    bool throwsExitGUI = false;
    // The window whose function names its first control "named".
    int32_t namingWindow = 0;
    // The window whose function moves it to movedRect on a mouse press through the script side and reads its
    // rect back into reportedRect.
    int32_t movingWindow = 0;
    OxlenEngine::Rect movedRect{};
    OxlenEngine::Rect reportedRect{};

    // Registrations hold contents, which copy but do not assign.
    void Host(std::initializer_list<GUIWindowRegistration> registrations)
    {
        windows.clear();
        for (const GUIWindowRegistration& registration : registrations)
            windows.push_back(registration);
    }
    void Reset()
    {
        Host({});
        throwingWindow = namingWindow = movingWindow = 0;
        throwsExitGUI = false;
    }
};

inline HostedWindows& Hosted()
{
    static HostedWindows hosted;
    return hosted;
}

// A behaviour whose OnGUI registers the hosted windows; each window function logs "w<id>:<event type>:<hover
// allowed as 0 or 1>" and does what the test set.
struct WindowHost : OxlenEngine::MonoBehaviour
{
    void OnGUI()
    {
        ScriptingMethod draw =
            ScriptingClassFindMethod(script_runtime::ClassOf<WindowHost>(), "DrawWindow", 1);
        for (GUIWindowRegistration registration : Hosted().windows)
        {
            registration.function = OxlenEngine::Delegate::Create(
                script_runtime::ClassOf<OxlenEngine::WindowFunction>(), this, draw);
            // The layout gives a window's root group its frame style, which may not be null.
            auto* style = static_cast<OxlenEngine::GUIStyle*>(
                ScriptingObjectNew(script_runtime::ClassOf<OxlenEngine::GUIStyle>()));
            style->Construct();
            registration.style = style;
            RegisterGUIWindow(registration);
        }
    }

    void DrawWindow(int32_t id)
    {
        GUIState& state = *GetGUIState();
        InputEvent& event = state.GetEvent();
        Log().push_back("w" + std::to_string(id) + ":" + std::to_string(event.type) + ":" +
                        (state.global->hoverAllowed ? "1" : "0"));
        if (id == Hosted().namingWindow)
        {
            state.SetNextControlName("named");
            state.GetControlID(1, kGUIFocusKeyboard);
        }
        if (id == Hosted().movingWindow && event.type == kGUIMouseDown)
        {
            OxlenEngine::GUILayoutUtility::Internal_MoveWindow(id, Hosted().movedRect);
            Hosted().reportedRect = OxlenEngine::GUILayoutUtility::Internal_GetWindowRect(id);
        }
        if (id == Hosted().throwingWindow && Hosted().throwsExitGUI)
            script_runtime::Raise(script_runtime::NewException(
                script_runtime::ClassOf<OxlenEngine::ExitGUIException>(), "thrown by a window"));
        if (id == Hosted().throwingWindow)
            script_runtime::RaiseCoreException("System", "InvalidOperationException", "thrown by a window");
    }
};

// The dialog's built-in script.
struct UserAuthorizationDialog : OxlenEngine::MonoBehaviour
{
    void OnGUI() {}
};

inline void RegisterGUITestScripts(script_runtime::ImageBuilder& image)
{
    image.Class<Recorder, OxlenEngine::MonoBehaviour>("Game", "Recorder").Method<&Recorder::OnGUI>("OnGUI");
    image.Class<WindowHost, OxlenEngine::MonoBehaviour>("Game", "WindowHost")
        .Method<&WindowHost::OnGUI>("OnGUI")
        .Method<&WindowHost::DrawWindow>("DrawWindow");
    image.Class<UserAuthorizationDialog, OxlenEngine::MonoBehaviour>("", "UserAuthorizationDialog")
        .Method<&UserAuthorizationDialog::OnGUI>("OnGUI");
}
} // namespace gui_scripts

// The engine's script side with the script API's image and "GUITests.dll", an awake script manager and the
// GUI module created, as the player's module lists create it; a game object with a Transform for the
// behaviours. GUIUtility's default skin is a skin object of its own, and its natives log "BeginGUI <skin
// mode>" when BeginGUI asks for that skin and "ExitGUI" when a pass ends in order.
class GUIScriptTest : public ScriptApiTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"GUITests.dll", &gui_scripts::RegisterGUITestScripts}};
    }
    void RegisterFurtherClasses() override { RegisterScriptBehaviourClasses(); }

    void SetUp() override
    {
        ScriptApiTest::SetUp();
        gui_scripts::Log().clear();
        gui_scripts::Hosted().Reset();
        s_DefaultSkin = ScriptingObjectNew(script_runtime::ClassOf<OxlenEngine::GUISkin>());
        m_DefaultSkin.emplace(
            "OxlenEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)",
            +[](int32_t skinMode)
            {
                gui_scripts::Log().push_back("BeginGUI " + std::to_string(skinMode));
                return s_DefaultSkin;
            });
        m_ExitGUI.emplace(
            "OxlenEngine.GUIUtility::Internal_ExitGUI()", +[] { gui_scripts::Log().push_back("ExitGUI"); });
        OxlenEngine::SendMouseEvents::mouseUsed = false;
        MakeAwakeScriptManager({"GUITests.dll"});
        CreateIMGUIModule();
        m_GameObject = Produce<GameObject>();
        m_GameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        m_GameObject->AddComponentInternal(transform);
        m_GameObject->Activate();
    }

    // The behaviours go before the module, as the engine's stop destroys every object before the modules:
    // their GUI states are freed through it.
    void TearDown() override
    {
        DestroyObjectImmediate(m_GameObject, false);
        DestroyIMGUIModule();
        GetGUIEventManager().Clear();
        m_ExitGUI.reset();
        m_DefaultSkin.reset();
        ScriptApiTest::TearDown();
    }

    // A recorder with the tag on the fixture's game object (enabled unless asked otherwise); with layout
    // false it does not use the automatic layout.
    gui_scripts::Recorder* AddRecorder(int32_t tag, bool layout = true, bool enabled = true)
    {
        MonoScript* script = Produce<MonoScript>();
        script->Init("", "Recorder", "Game", "GUITests.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetUseGUILayout(layout);
        behaviour->SetEnabled(enabled);
        behaviour->SetScript(script->GetInstanceID());
        m_GameObject->AddComponentInternal(behaviour);
        auto* recorder = static_cast<gui_scripts::Recorder*>(behaviour->GetInstance());
        recorder->tag = tag;
        return recorder;
    }

    // A host of the hosted windows on the fixture's game object.
    void AddWindowHost()
    {
        MonoScript* script = Produce<MonoScript>();
        script->Init("", "WindowHost", "Game", "GUITests.dll", false);
        script->AwakeFromLoad(kAwakePlain);
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetEnabled(true);
        behaviour->SetScript(script->GetInstanceID());
        m_GameObject->AddComponentInternal(behaviour);
    }

    static MonoBehaviour& NativeOf(gui_scripts::Recorder* recorder)
    {
        return *ScriptingObjectToObject<MonoBehaviour>(recorder);
    }
    static ObjectGUIState& ObjectStateOf(gui_scripts::Recorder* recorder)
    {
        return *static_cast<ObjectGUIState*>(NativeOf(recorder).GetOrCreateGUIState());
    }

    // The event through every GUI behaviour; its type afterwards.
    static int32_t Dispatch(InputEvent event, bool isInputEvent = true)
    {
        GetGUIManager()->DoGUIEvent(event, isInputEvent);
        return event.type;
    }

    static InputEvent MakeEvent(int32_t type, float x = 0.0f, float y = 0.0f)
    {
        InputEvent event;
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        return event;
    }

    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log = gui_scripts::Log();
        gui_scripts::Log().clear();
        return log;
    }

    // Only the recorders' lines.
    static std::vector<std::string> TakeOnGUILog()
    {
        std::vector<std::string> lines;
        for (const std::string& line : TakeLog())
            if (line.find(':') != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    GameObject* m_GameObject = nullptr;

private:
    static inline ScriptingObject* s_DefaultSkin = nullptr;
    std::optional<BindingOverride> m_DefaultSkin;
    std::optional<BindingOverride> m_ExitGUI;
};
