#pragma once
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/imgui/GUIManager.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/IMGUIModule.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/events/GUIEventManager.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "script_api/cameras/SendMouseEvents.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <string>
#include <vector>

// Script classes for the GUI's tests ("GUITests.dll"): a stand-in of the script side's GUIUtility, whose
// calls the GUI makes by name (the script API's image has the event and the mouse event sender), and a
// behaviour whose OnGUI logs "<tag>:<event type>" and does what the test set on it.
namespace gui_scripts
{
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

struct GUIUtility : ScriptingObject
{
    // Whether EndGUIFromException accepts the exception.
    static bool& Accepts()
    {
        static bool accepts = false;
        return accepts;
    }
    static void BeginGUI(int32_t skinMode, int32_t, int32_t layoutFlag)
    {
        Log().push_back("BeginGUI " + std::to_string(skinMode) + " " + std::to_string(layoutFlag));
    }
    static void EndGUI(int32_t layoutFlag) { Log().push_back("EndGUI " + std::to_string(layoutFlag)); }
    static bool EndGUIFromException(ScriptingObject*)
    {
        Log().push_back("EndGUIFromException");
        return Accepts();
    }
};

// What a recorder does in OnGUI; set by the test on the instance (script fields start zeroed).
struct Recorder : OxlenEngine::MonoBehaviour
{
    int32_t tag;
    // The GUI depth to take (0 keeps the default).
    int32_t depth;
    // Focusable controls asked for, hints 1, 2, ...
    int32_t focusableControls;
    // Bits of the event types the behaviour uses, and of those it throws on.
    int32_t usedTypes;
    int32_t throwTypes;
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
        if ((throwTypes & (1 << type)) != 0)
            script_runtime::RaiseCoreException("System", "InvalidOperationException", "thrown by OnGUI");
        if ((usedTypes & (1 << type)) != 0 || (usedKeyCode != 0 && event.keyCode == usedKeyCode))
            event.type = kGUIUsed;
    }
};

// The dialog's built-in script.
struct UserAuthorizationDialog : OxlenEngine::MonoBehaviour
{
    void OnGUI() {}
};

inline void RegisterGUITestScripts(script_runtime::ImageBuilder& image)
{
    image.Class<GUIUtility, ScriptingObject>("OxlenEngine", "GUIUtility")
        .Method<&GUIUtility::BeginGUI>("BeginGUI")
        .Method<&GUIUtility::EndGUI>("EndGUI")
        .Method<&GUIUtility::EndGUIFromException>("EndGUIFromException");
    image.Class<Recorder, OxlenEngine::MonoBehaviour>("Game", "Recorder").Method<&Recorder::OnGUI>("OnGUI");
    image.Class<UserAuthorizationDialog, OxlenEngine::MonoBehaviour>("", "UserAuthorizationDialog")
        .Method<&UserAuthorizationDialog::OnGUI>("OnGUI");
}
} // namespace gui_scripts

// The engine's script side with the script API's image and "GUITests.dll", an awake script manager and the
// GUI module created, as the player's module lists create it; a game object with a Transform for the
// behaviours.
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
        gui_scripts::GUIUtility::Accepts() = false;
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

    static MonoBehaviour& NativeOf(gui_scripts::Recorder* recorder)
    {
        return *ScriptingObjectToObject<MonoBehaviour>(recorder);
    }
    static ObjectGUIState& ObjectStateOf(gui_scripts::Recorder* recorder)
    {
        return *static_cast<ObjectGUIState*>(NativeOf(recorder).GetOrCreateGUIState());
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
};
