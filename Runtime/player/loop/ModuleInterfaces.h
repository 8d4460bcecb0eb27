#pragma once

// Interfaces of optional modules: a module sets its pointer when it registers and sets it back to null when
// it unregisters; engine code asks the getter and treats null as an absent module. The interfaces other than
// audio are declared by their modules.
class IAnimationStateNetworkProvider;
class IAnimation;
class EnlightenRuntimeManager;
class IIMGUI;
class IPhysics2D;
class IPhysics;
class ITextRendering;
class IRaycast;
class ICullingExtension;
class IDisplayDevice;
class IClass218Module;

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

IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider();
void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);
IAnimation* GetVantorAnimation();
void SetVantorAnimation(IAnimation* animation);
EnlightenRuntimeManager* GetEnlightenRuntimeManager();
void SetEnlightenRuntimeManager(EnlightenRuntimeManager* manager);
IIMGUI* GetIMGUIModule();
void SetIMGUIModule(IIMGUI* module);
IPhysics2D* GetPhysics2DManager();
void SetPhysics2DManager(IPhysics2D* manager);
IPhysics* GetPhysicsModule();
void SetPhysicsModule(IPhysics* module);
ITextRendering* GetTextRenderingModule();
void SetTextRenderingModule(ITextRendering* module);
IRaycast* GetRaycastInterface();
void SetRaycastInterface(IRaycast* raycast);
IAudio* GetAudioModule();
void SetAudioModule(IAudio* audio);

// Modules that never register in this player: always null.
IClass218Module* GetClass218Module();
ICullingExtension* GetCullingExtensionModule();
IDisplayDevice* GetDisplayDeviceModule();
