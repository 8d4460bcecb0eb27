/*
 * Holds one plain pointer per optional module, null at start, which the matching setter replaces
 * and the getter hands out. The pointers own nothing: a setter neither frees the old module nor
 * keeps the new one alive, so a module has to clear its pointer before it goes away. There is no
 * lock around them either.
 */
#include "Runtime/player/loop/ModuleInterfaces.h"

namespace
{
// Constant-initialised to null before any constructor runs, so a module that registers from a
// static constructor is not overwritten later.
IAnimationStateNetworkProvider* s_AnimationStateNetworkProvider = nullptr;
IAnimation* s_VantorAnimation = nullptr;
EnlightenRuntimeManager* s_EnlightenRuntimeManager = nullptr;
IIMGUI* s_IMGUIModule = nullptr;
IPhysics2D* s_Physics2DManager = nullptr;
IPhysics* s_PhysicsModule = nullptr;
ITextRendering* s_TextRenderingModule = nullptr;
IRaycast* s_RaycastInterface = nullptr;
IAudio* s_AudioModule = nullptr;
} // namespace

IAnimationStateNetworkProvider* GetAnimationStateNetworkProvider()
{
    return s_AnimationStateNetworkProvider;
}

void SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    s_AnimationStateNetworkProvider = provider;
}

IAnimation* GetVantorAnimation()
{
    return s_VantorAnimation;
}

void SetVantorAnimation(IAnimation* animation)
{
    s_VantorAnimation = animation;
}

EnlightenRuntimeManager* GetEnlightenRuntimeManager()
{
    return s_EnlightenRuntimeManager;
}

void SetEnlightenRuntimeManager(EnlightenRuntimeManager* manager)
{
    s_EnlightenRuntimeManager = manager;
}

IIMGUI* GetIMGUIModule()
{
    return s_IMGUIModule;
}

void SetIMGUIModule(IIMGUI* module)
{
    s_IMGUIModule = module;
}

IPhysics2D* GetPhysics2DManager()
{
    return s_Physics2DManager;
}

void SetPhysics2DManager(IPhysics2D* manager)
{
    s_Physics2DManager = manager;
}

IPhysics* GetPhysicsModule()
{
    return s_PhysicsModule;
}

void SetPhysicsModule(IPhysics* module)
{
    s_PhysicsModule = module;
}

ITextRendering* GetTextRenderingModule()
{
    return s_TextRenderingModule;
}

void SetTextRenderingModule(ITextRendering* module)
{
    s_TextRenderingModule = module;
}

IRaycast* GetRaycastInterface()
{
    return s_RaycastInterface;
}

void SetRaycastInterface(IRaycast* raycast)
{
    s_RaycastInterface = raycast;
}

IAudio* GetAudioModule()
{
    return s_AudioModule;
}

void SetAudioModule(IAudio* audio)
{
    s_AudioModule = audio;
}

// This getter and the two below have no setter and no variable behind them, so callers take their
// path for an absent module each time.
IClass218Module* GetClass218Module()
{
    return nullptr;
}

ICullingExtension* GetCullingExtensionModule()
{
    return nullptr;
}

IDisplayDevice* GetDisplayDeviceModule()
{
    return nullptr;
}
