/*
 * Answers the player's calls to several subsystem interfaces from one object and appends a text
 * entry for each recorded action to a vector the caller owns. Since the interfaces share that
 * vector, a test can compare the order of calls across subsystems, not just within one. Queries
 * are answered from public fields and two maps that a test may set at any moment. A few actions
 * change those answers too: a frame begun or ended, an invalid device handled, sRGB writing
 * switched, a material made or given another shader.
 */
#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/platform_ios/entry/ShellBridge.h"
#include "Runtime/player/services/GraphicsDeviceServices.h"
#include "Runtime/player/services/MeshServices.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/player/services/ScriptBindingServices.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/player/services/TextureServices.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"

#include <map>
#include <string>
#include <vector>

// Stand-ins for the subsystems above the player that write each action, with its arguments, to one log
// (queries are not logged), and for the app shell's bridge, which the player reaches through the platform
// layer. Installed for the life of the object; the
// device's answers are settable.
class RecordingServices : public TextureServices,
                          public ProceduralTextureWork,
                          public RenderingServices,
                          public GraphicsDeviceServices,
                          public MeshServices,
                          public ShaderServices,
                          public ScriptBindingServices,
                          public QuietShellBridge
{
public:
    // Keeps a reference to the log, so the vector must outlive this object. Entries already in it
    // stay, and new ones go behind them.
    explicit RecordingServices(std::vector<std::string>& log)
        : m_Log(log), m_Textures(this), m_Procedural(this), m_Rendering(this), m_Device(this), m_Meshes(this),
          m_Shaders(this), m_Bindings(this), m_Shell(this)
    {
    }

    // The device's answers.
    bool valid = true;
    // Copied into valid by HandleInvalidState: set it to true to play a device that comes back,
    // leave it false for one that stays lost.
    bool recovers = false;
    int32_t ready = 1;
    // Also written by BeginFrame and EndFrame, so a value set by a test holds until the next of
    // those calls.
    bool insideFrame = false;
    bool sRGBWrite = true;
    bool linearColor = false;
    std::string requirementMessage;

    void SetAnisoLimit(int32_t mode) override { Add("SetAnisoLimit " + std::to_string(mode)); }
    void SetMasterTextureLimit(int32_t limit, bool reload) override
    {
        // The suffix keeps the two forms apart in the log: limit 1 gives "SetMasterTextureLimit
        // 1", or "SetMasterTextureLimit 1 reload" when a reload is asked for.
        Add("SetMasterTextureLimit " + std::to_string(limit) + (reload ? " reload" : ""));
    }
    void ReleaseTemporaryRenderTextures(int32_t maximumAge) override
    {
        Add("ReleaseTemporaryRenderTextures " + std::to_string(maximumAge));
    }
    void DeleteTemporaryRenderTextures() override { Add("DeleteTemporaryRenderTextures"); }
    bool IsProceduralWorkPending() override { return false; }
    // The entry's text differs from the method's name, and the flag is not recorded; expected logs
    // must use the text written here.
    void UpdateProceduralWork(bool) override { Add("UpdateProceduralTextures"); }
    void WaitForProceduralWork() override {}
    void CountProceduralLoad() override {}
    void StopScreenshotWriter() override { Add("StopScreenshotWriter"); }
    void CreateBuiltinTextures() override { Add("CreateBuiltinTextures"); }
    void ForgetBuiltinTextures() override { Add("ForgetBuiltinTextures"); }

    // std::to_string writes a float with six decimals, so a bias of 2 is logged as "SetLODBias
    // 2.000000".
    void SetLODBias(float bias) override { Add("SetLODBias " + std::to_string(bias)); }
    void SetMaximumLODLevel(int32_t level) override { Add("SetMaximumLODLevel " + std::to_string(level)); }
    void UpdateAllRenderers() override { Add("UpdateAllRenderers"); }
    void BeginRendererSceneFrame() override { Add("BeginRendererSceneFrame"); }
    void EndRendererSceneFrame() override { Add("EndRendererSceneFrame"); }
    void RenderCameras() override { Add("RenderCameras"); }
    void RenderCamerasOffline() override { Add("RenderCamerasOffline"); }
    void CreateRenderCameraList() override { Add("CreateRenderCameraList"); }
    void DestroyRenderCameraList() override { Add("DestroyRenderCameraList"); }

    bool IsValidState() override { return valid; }
    // Leaves valid equal to the returned value, so a following IsValidState agrees with it. With
    // recovers false the device goes on reporting an invalid state until a test changes valid.
    bool HandleInvalidState() override
    {
        Add("HandleInvalidState");
        valid = recovers;
        return recovers;
    }
    int32_t IsReadyToRender() override { return ready; }
    std::string GetRequirementMessage() override { return requirementMessage; }
    // Waiting for the GPU changes nothing the tests follow.
    void FinishRendering() override {}
    GraphicsCapsFacts GetGraphicsCaps() override { return {}; }
    bool IsInsideFrame() override { return insideFrame; }
    void BeginFrame() override
    {
        Add("BeginFrame");
        insideFrame = true;
    }
    void EndFrame() override
    {
        Add("EndFrame");
        insideFrame = false;
    }
    void PresentToScreen() override { Add("PresentToScreen"); }
    void EndDynamicVBOFrame() override { Add("EndDynamicVBOFrame"); }
    void ResetFrameStats() override { Add("ResetFrameStats"); }
    void SyncAsyncJobs() override { Add("SyncAsyncJobs"); }
    void SetStereoTarget(int32_t eye) override { Add("SetStereoTarget " + std::to_string(eye)); }
    bool GetSRGBWrite() override { return sRGBWrite; }
    void SetSRGBWrite(bool enabled) override
    {
        // Logged even when the value does not change, so redundant switches show up in the log.
        Add(std::string("SetSRGBWrite ") + (enabled ? "on" : "off"));
        sRGBWrite = enabled;
    }
    bool SupportsLinearColor() override { return linearColor; }
    void InvalidateState() override { Add("InvalidateState"); }

    void UpdateAllSkinnedMeshes() override { Add("UpdateAllSkinnedMeshes"); }
    // The prefix tells this entry apart as the shader subsystem's; the start, stop and error
    // shader entries below also have wordings of their own.
    void EndOfFrame() override { Add("ShaderEndOfFrame"); }
    // Shaders by instance ID with their active pass count; materials made here get IDs from -1000 down.
    std::map<int32_t, int32_t> shaderPasses;
    // Material ID to shader ID. Its size also yields the next new material's ID, so erasing
    // entries could hand out an ID twice.
    std::map<int32_t, int32_t> materialShaders;
    // Looks up with find so that asking about an unknown shader adds nothing to the map. Unknown
    // gives -1, which stays distinct from a known shader with 0 passes.
    int32_t CountActivePasses(int32_t shaderID) override
    {
        const auto found = shaderPasses.find(shaderID);
        return found != shaderPasses.end() ? found->second : -1;
    }
    int32_t CreateMaterial(int32_t shaderID, uint32_t hideFlags) override
    {
        // The size is read before the new entry goes in: with an empty map the first material is
        // -1000, the next -1001.
        const int32_t material = -1000 - static_cast<int32_t>(materialShaders.size());
        materialShaders[material] = shaderID;
        Add("CreateMaterial " + std::to_string(shaderID) + " hide " + std::to_string(hideFlags));
        return material;
    }
    int32_t GetMaterialShader(int32_t materialID) override { return materialShaders[materialID]; }
    void SetMaterialShader(int32_t materialID, int32_t shaderID) override
    {
        materialShaders[materialID] = shaderID;
        Add("SetMaterialShader " + std::to_string(materialID) + " " + std::to_string(shaderID));
    }
    void WarmUpShaderVariantCollection(int32_t collectionID) override
    {
        Add("WarmUp " + std::to_string(collectionID));
    }
    void StartGraphics() override { Add("ShaderGraphicsStart"); }
    void LoadErrorShader() override { Add("ErrorShaderLoad"); }
    void StopGraphics() override { Add("ShaderGraphicsStop"); }
    void ForgetGrabPassTextures() override { Add("ForgetGrabPassTextures"); }
    void ReleaseMaterialSheets() override { Add("ReleaseMaterialSheets"); }
    void SetTimeValues(float time) override
    {
        // The cast drops the fraction, so times 1.2 and 1.9 both log "SetShaderTimeValues 1" and
        // expected entries need no float formatting.
        Add("SetShaderTimeValues " + std::to_string(static_cast<int32_t>(time)));
    }
    void HandOverSocialReport() override { Add("HandOverSocialReport"); }

    void CallbackFramerateChange(int32_t rate) override
    {
        Add("CallbackFramerateChange " + std::to_string(rate));
    }

private:
    // Takes the text by value and moves it into the vector, so entries built from temporaries are
    // not copied again.
    void Add(std::string entry) { m_Log.push_back(std::move(entry)); }

    std::vector<std::string>& m_Log;
    // Each holder gets this object converted to one of its interfaces. Members are destroyed
    // before base classes, so the holders go away while the interface parts they were given still
    // exist.
    ScopedService<TextureServices> m_Textures;
    ScopedService<ProceduralTextureWork> m_Procedural;
    ScopedService<RenderingServices> m_Rendering;
    ScopedService<GraphicsDeviceServices> m_Device;
    ScopedService<MeshServices> m_Meshes;
    ScopedService<ShaderServices> m_Shaders;
    ScopedService<ScriptBindingServices> m_Bindings;
    ScopedService<ShellBridge> m_Shell;
};
