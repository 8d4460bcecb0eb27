/*
 * Connects script behaviours' GUI requests to the GUI manager and the OnGUI event code through one
 * module object published in a service slot. Creation publishes the object first, then starts the
 * manager, the script value types and the layer renderer; destruction takes these steps back in
 * the opposite order. The GUI state passes through the module as an untyped pointer that the
 * script side keeps and hands back.
 */
#include "Runtime/imgui/IMGUIModule.h"

#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/imgui/GUIBehaviourEvent.h"
#include "Runtime/imgui/GUIManager.h"
#include "Runtime/imgui/GUIScriptValueTypes.h"
#include "Runtime/imgui/elements/GUILayer.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/rendering/services/GUILayerRendering.h"

namespace
{
class IMGUIModule final : public ImmediateModeGUIModule
{
public:
    void* CreateGUIState() override { return OXLEN_NEW(ObjectGUIState, kMemEditorGui); }
    void DestroyGUIState(void* state) override
    {
        // The cast has to name the type CreateGUIState made, because a void pointer cannot tell
        // delete which destructor to run.
        OXLEN_DELETE(static_cast<ObjectGUIState*>(state), kMemEditorGui);
    }
    void AddGUIBehaviour(MonoBehaviour& behaviour) override
    {
        // Without a GUI manager the behaviour joins no list, and the caller is not told.
        if (GUIManager* manager = GetGUIManager())
            manager->AddBehaviour(behaviour);
    }
    int32_t DoOnGUI(void* state, int32_t layoutMode, int32_t skinMode, ScriptingMethod method,
                    ScriptingObject* instance, int32_t instanceID) override
    {
        return DoBehaviourGUIEvent(*static_cast<ObjectGUIState*>(state), layoutMode, skinMode, method,
                                   instance, instanceID)
                   ? 1
                   : 0;
    }
};

IMGUIModule* g_Module = nullptr;

void NoWorkBeforeModuleCreation() {}

void InitIMGUI()
{
    InitGUIManager();
    InstallGUIScriptValueTypes();
    ServiceSlot<GUILayerRenderer>::Install(&RenderGUILayer);
}

void CleanupIMGUI()
{
    ServiceSlot<GUILayerRenderer>::Install(nullptr);
    RemoveGUIScriptValueTypes();
    CleanupGUIManager();
}
} // namespace

void RegisterIMGUIModule()
{
    RegisterEngineModule({&NoWorkBeforeModuleCreation, &CreateIMGUIModule, &DestroyIMGUIModule});
}

void UnregisterIMGUIModule()
{
    UnregisterEngineModule({&NoWorkBeforeModuleCreation, &CreateIMGUIModule, &DestroyIMGUIModule});
}

void CreateIMGUIModule()
{
    g_Module = OXLEN_NEW(IMGUIModule, kMemEditorGui);
    ServiceSlot<ImmediateModeGUIModule>::Install(g_Module);
    InitIMGUI();
}

void DestroyIMGUIModule()
{
    CleanupIMGUI();
    // The slot is emptied before the delete, so it never hands out a pointer to a freed module.
    ServiceSlot<ImmediateModeGUIModule>::Install(nullptr);
    OXLEN_DELETE(g_Module, kMemEditorGui);
    g_Module = nullptr;
}
