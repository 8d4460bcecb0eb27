#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

// Interfaces of optional modules: a module sets its pointer when it registers and sets it back to null when
// it unregisters; engine code asks the getter and treats null as an absent module. The interfaces other than
// audio, the realtime global illumination's, text rendering (TextRenderingInterface.h), ray casts
// (RaycastInterface.h) and 2D physics (Physics2DInterface.h) are declared by their modules; animation's (the
// script behaviours, below the player, register with it) is Runtime/objects/modules/AnimationInterface.h.
class IAnimationStateNetworkProvider;
class IPhysics2D;
class IPhysics;
class ITextRendering;
class IRaycast;
class ICullingExtension;
class IDisplayDevice;
class IClass218Module;
class Renderer;

// The audio module as the player calls it.
class IAudio
{
public:
    virtual ~IAudio() = default;
    // Pauses or resumes the audio output.
    virtual void SetPaused(bool paused) = 0;
    // Once per fixed step.
    virtual void FixedStep() = 0;
    // Once per frame after the late behaviours.
    virtual void LateStep() = 0;
    virtual void Shutdown() = 0;
    // Once per frame before rendering, with a valid graphics device.
    virtual void RenderStep() = 0;
    // Before the level unload of a single scene load.
    virtual void SceneChangeStep() = 0;
};

// The realtime global illumination runtime as the renderers and the scene loading reach it.
class IEnlighten
{
public:
    virtual ~IEnlighten() = default;
    // A renderer's animated emission colour, in gamma space, which its realtime lightmap's emission follows;
    // false when the renderer lies in no loaded GI system.
    virtual bool SetEmissionColor(Renderer& renderer, const ColorRGBA& color) = 0;
    // The albedo of the renderer's GI system is rendered again; false when it lies in none.
    virtual bool RequestAlbedoUpdate(int32_t rendererInstanceID) = 0;
    // A scene finished loading (scene handle): its GI data are loaded from the scene's GI data folder.
    virtual void LoadSceneGIData(int32_t sceneHandle) = 0;
    // The GI systems brought up to the scene mapping, their data read from the folder ("" after an unload).
    virtual void UpdateSystems(const char* dataFolder) = 0;
    // The albedo of every GI system is rendered again.
    virtual void RequestAllAlbedoUpdates() = 0;
};

inline IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider()
{
    return ServiceSlot<IAnimationStateNetworkProvider>::Get();
}
inline void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    ServiceSlot<IAnimationStateNetworkProvider>::Install(provider);
}
inline IEnlighten* GetEnlightenRuntimeManager()
{
    return ServiceSlot<IEnlighten>::Get();
}
inline void SetEnlightenRuntimeManager(IEnlighten* manager)
{
    ServiceSlot<IEnlighten>::Install(manager);
}
inline IPhysics2D* GetPhysics2DManager()
{
    return ServiceSlot<IPhysics2D>::Get();
}
inline void SetPhysics2DManager(IPhysics2D* manager)
{
    ServiceSlot<IPhysics2D>::Install(manager);
}
inline IPhysics* GetPhysicsModule()
{
    return ServiceSlot<IPhysics>::Get();
}
inline void SetPhysicsModule(IPhysics* module)
{
    ServiceSlot<IPhysics>::Install(module);
}
inline ITextRendering* GetTextRenderingModule()
{
    return ServiceSlot<ITextRendering>::Get();
}
inline void SetTextRenderingModule(ITextRendering* module)
{
    ServiceSlot<ITextRendering>::Install(module);
}
inline IRaycast* GetRaycastInterface()
{
    return ServiceSlot<IRaycast>::Get();
}
inline void SetRaycastInterface(IRaycast* raycast)
{
    ServiceSlot<IRaycast>::Install(raycast);
}
inline IAudio* GetAudioModule()
{
    return ServiceSlot<IAudio>::Get();
}
inline void SetAudioModule(IAudio* audio)
{
    ServiceSlot<IAudio>::Install(audio);
}

// Modules that never register in this player: always null.
inline IClass218Module* GetClass218Module()
{
    return nullptr;
}
inline ICullingExtension* GetCullingExtensionModule()
{
    return nullptr;
}
inline IDisplayDevice* GetDisplayDeviceModule()
{
    return nullptr;
}
