#pragma once
#include "Runtime/Mono/ScriptingBindings.h"

#include <span>

namespace OxlenEngine
{
// The slot of one binding a managed wrapper calls, with the full name (parameter list included) it is
// resolved by on its first call. Each class keeps its slots in one table, so every name can be listed.
struct NamedBindingSlot
{
    const char* fullName;
    BindingSlot<void (*)()> slot;

    template <typename Function> Function Get() { return reinterpret_cast<Function>(slot.Get(fullName)); }

    // Get<Function>()(arguments...) with the first call's resolution out of line: once resolved, a call is
    // one load and a tail jump, with no frame of the caller's own (for the hottest wrappers).
    template <typename Function, typename... Arguments> auto Call(Arguments... arguments)
    {
        if (slot.function != nullptr) [[likely]]
            return reinterpret_cast<Function>(slot.function)(arguments...);
        return ResolveAndCall<Function>(arguments...);
    }

private:
    template <typename Function, typename... Arguments>
    [[gnu::noinline]] auto ResolveAndCall(Arguments... arguments)
    {
        return Get<Function>()(arguments...);
    }
};

// Each class's table of binding slots.
std::span<NamedBindingSlot> DebugBindingSlots();
std::span<NamedBindingSlot> HandleBindingSlots();
std::span<NamedBindingSlot> QuaternionBindingSlots();
std::span<NamedBindingSlot> MatrixBindingSlots();
std::span<NamedBindingSlot> BoundsBindingSlots();
std::span<NamedBindingSlot> SphericalHarmonicsBindingSlots();
// Component searches and messages of components and game objects.
std::span<NamedBindingSlot> ComponentQueryBindingSlots();
std::span<NamedBindingSlot> TransformBindingSlots();
std::span<NamedBindingSlot> RectTransformBindingSlots();
std::span<NamedBindingSlot> SystemInfoBindingSlots();
std::span<NamedBindingSlot> UnhandledExceptionBindingSlots();
std::span<NamedBindingSlot> QualityBindingSlots();
std::span<NamedBindingSlot> LayerBindingSlots();
std::span<NamedBindingSlot> KeyboardBindingSlots();
std::span<NamedBindingSlot> GradientBindingSlots();
std::span<NamedBindingSlot> CullingGroupBindingSlots();
std::span<NamedBindingSlot> CursorBindingSlots();
std::span<NamedBindingSlot> ScreenBindingSlots();
std::span<NamedBindingSlot> GizmoBindingSlots();
std::span<NamedBindingSlot> GLBindingSlots();
std::span<NamedBindingSlot> DisplayBindingSlots();
std::span<NamedBindingSlot> YieldInstructionBindingSlots();
// Application, resources, text assets and the behaviour's enabled state.
std::span<NamedBindingSlot> ApplicationBindingSlots();
// MonoBehaviour's invokes and coroutines.
std::span<NamedBindingSlot> MonoBehaviourBindingSlots();
std::span<NamedBindingSlot> TimeBindingSlots();
std::span<NamedBindingSlot> RandomBindingSlots();
std::span<NamedBindingSlot> PlayerPrefsBindingSlots();
std::span<NamedBindingSlot> DeviceBindingSlots();
std::span<NamedBindingSlot> WebRequestBindingSlots();
std::span<NamedBindingSlot> AssetBundleBindingSlots();
std::span<NamedBindingSlot> AdsBindingSlots();
// The Game Center platform's and its leaderboard requests' natives.
std::span<NamedBindingSlot> GameCenterBindingSlots();
std::span<NamedBindingSlot> InputBindingSlots();
// Textures and render textures.
std::span<NamedBindingSlot> TextureBindingSlots();
std::span<NamedBindingSlot> MaterialBindingSlots();
std::span<NamedBindingSlot> GraphicsBindingSlots();
std::span<NamedBindingSlot> FontBindingSlots();
std::span<NamedBindingSlot> TextGeneratorBindingSlots();
std::span<NamedBindingSlot> SpriteBindingSlots();
std::span<NamedBindingSlot> CameraBindingSlots();
// Meshes; mesh filters and renderers; property blocks; GameObject.CreatePrimitive.
std::span<NamedBindingSlot> MeshBindingSlots();
std::span<NamedBindingSlot> MeshComponentBindingSlots();
std::span<NamedBindingSlot> MaterialPropertyBlockBindingSlots();
std::span<NamedBindingSlot> PrimitiveBindingSlots();
// The immediate-mode GUI's records.
std::span<NamedBindingSlot> RectOffsetBindingSlots();
std::span<NamedBindingSlot> GUIStyleStateBindingSlots();
std::span<NamedBindingSlot> GUIStyleBindingSlots();
std::span<NamedBindingSlot> EventBindingSlots();
std::span<NamedBindingSlot> GUISettingsBindingSlots();
// The immediate-mode GUI's utility, clip stack and controls.
std::span<NamedBindingSlot> GUIUtilityBindingSlots();
std::span<NamedBindingSlot> GUIClipBindingSlots();
std::span<NamedBindingSlot> GUIBindingSlots();
std::span<NamedBindingSlot> GUILayoutUtilityBindingSlots();
// The GUI element and GUI layer hit tests.
std::span<NamedBindingSlot> GUIElementBindingSlots();
std::span<NamedBindingSlot> SkinnedMeshRendererBindingSlots();
// Network and NetworkPlayer.
std::span<NamedBindingSlot> NetworkBindingSlots();
// AudioListener and AudioSource.
std::span<NamedBindingSlot> AudioBindingSlots();
// Physics; Rigidbody, Collider and the collider kinds.
std::span<NamedBindingSlot> PhysicsBindingSlots();
std::span<NamedBindingSlot> PhysicsComponentBindingSlots();
// Physics2D and Collider2D.
std::span<NamedBindingSlot> Physics2DBindingSlots();
// AnimationCurve and the legacy Animation component.
std::span<NamedBindingSlot> LegacyAnimationBindingSlots();
// Animator.
std::span<NamedBindingSlot> AnimatorBindingSlots();
// Canvas and CanvasGroup; CanvasRenderer; RectTransformUtility.
std::span<NamedBindingSlot> CanvasBindingSlots();
std::span<NamedBindingSlot> CanvasRendererBindingSlots();
std::span<NamedBindingSlot> RectTransformUtilityBindingSlots();

// Every class's table of binding slots.
std::span<const std::span<NamedBindingSlot>> AllBindingSlotTables();
} // namespace OxlenEngine
