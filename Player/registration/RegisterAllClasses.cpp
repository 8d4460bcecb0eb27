/*
 * Registers the engine's classes by calling a fixed table of registration functions from first row
 * to last. Each row is the address of a function that takes no argument and returns nothing, so
 * whatever a class needs for its registration is inside its own function. The numbers beside the
 * rows are comments that the code never reads, so changing one does not change the ID that a class
 * registers with. The player reaches this table through the class callback in its PlayerTables,
 * and a class without a row is not registered from here.
 */
#include "Player/registration/RegisterAllClasses.h"

#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/clips/SampleClip.h"
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/animation/controller/RuntimeAnimatorController.h"
#include "Runtime/director/player/DirectorPlayer.h"
#include "Runtime/imgui/elements/GUIElement.h"
#include "Runtime/imgui/elements/GUILayer.h"
#include "Runtime/lighting/flares/Flare.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/networking/MasterServerInterface.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/behaviours/Behaviour.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Runtime/physics/colliders/CharacterController.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/player/settings/BuildSettings.h"
#include "Runtime/player/settings/GraphicsSettings.h"
#include "Runtime/player/settings/PlayerSettings.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/flares/FlareLayer.h"
#include "Runtime/rendering/particles/EllipsoidParticleEmitter.h"
#include "Runtime/rendering/particles/ParticleAnimator.h"
#include "Runtime/rendering/particles/ParticleRenderer.h"
#include "Runtime/rendering/particles/WorldParticleCollider.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/sky/Skybox.h"
#include "Runtime/serialization/bundles/AssetBundle.h"
#include "Runtime/serialization/resources/PreloadData.h"
#include "Runtime/serialization/resources/ResourceManager.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasGroup.h"
#include "Runtime/text/canvas/CanvasRenderer.h"
#include "Runtime/text/elements/GUIText.h"
#include "Runtime/text/elements/TextMesh.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/Texture3D.h"

namespace
{
using ClassRegistrationFunction = void (*)();

// One row per built class, in the order 142, 130, 18, 47, 6, 9, 33, 2, 43, 137, 25, 133, 8, 92, 27, 28,
// 84, 224, 4, 49, 48, 21, 213, 20, 114, 1, 54, 56, 65, 135, 64, 136, 143, 53, 83, 271, 81, 180, 82, 111,
// 95, 320, 128, 223, 225, 222, 23, 132, 212, 93, 150, 89, 117, 3, 12, 15, 88, 26, 76, 90, 102, 104, 108,
// 115, 124, 134, 157, 258, 5, 11, 13, 19, 30, 55, 78, 94, 98, 116, 129, 141, 147, 149, 155, 300.
// A class is added at its place in that order once it is built (docs/objects.md).
constexpr ClassRegistrationFunction kClassRegistrations[] = {
    &RegisterAssetBundleClass,                    // 142
    &RegisterNamedObjectClass,                    // 130
    &RegisterEditorExtensionClass,                // 18
    &RegisterQualitySettingsClass,                // 47
    &RegisterGlobalGameManagerClass,              // 6
    &RegisterGameManagerClass,                    // 9
    &RegisterMeshFilterClass,                     // 33
    &RegisterComponentClass,                      // 2
    &RegisterMeshClass,                           // 43
    &RegisterGUIElementClass,                     // 133
    &RegisterBehaviourClass,                      // 8
    &RegisterGUILayerClass,                       // 92
    &RegisterTextureClass,                        // 27
    &RegisterTexture2DClass,                      // 28
    &RegisterRenderTextureClass,                  // 84
    &RegisterRectTransformClass,                  // 224
    &RegisterTransformClass,                      // 4
    &RegisterTextAssetClass,                      // 49
    &RegisterShaderClass,                         // 48
    &RegisterMaterialClass,                       // 21
    &RegisterSpriteClass,                         // 213
    &RegisterCameraClass,                         // 20
    &RegisterRendererClass,                       // 25
    &RegisterMonoBehaviourClass,                  // 114
    &RegisterGameObjectClass,                     // 1
    &RegisterRigidbodyClass,                      // 54
    &RegisterColliderClass,                       // 56
    &RegisterBoxColliderClass,                    // 65
    &RegisterSphereColliderClass,                 // 135
    &RegisterMeshColliderClass,                   // 64
    &RegisterCapsuleColliderClass,                // 136
    &RegisterCharacterControllerClass,            // 143
    &RegisterCollider2DClass,                     // 53
    &RegisterAudioClipClass,                      // 83
    &RegisterSampleClipClass,                     // 271
    &RegisterAudioBehaviourClass,                 // 180
    &RegisterAudioSourceClass,                    // 82
    &RegisterAnimationClass,                      // 111
    &RegisterAnimatorClass,                       // 95
    &RegisterAudioListenerClass,                  // 81
    &RegisterDirectorPlayerClass,                 // 320
    &RegisterFontClass,                           // 128
    &RegisterCanvasClass,                         // 223
    &RegisterCanvasGroupClass,                    // 225
    &RegisterCanvasRendererClass,                 // 222
    &RegisterMeshRendererClass,                   // 23
    &RegisterGUITextClass,                        // 132
    &RegisterSpriteRendererClass,                 // 212
    &RegisterRuntimeAnimatorControllerClass,      // 93
    &RegisterSkinnedMeshRendererClass,            // 137
    &RegisterPreloadDataClass,                    // 150
    &RegisterCubemapClass,                        // 89
    &RegisterTexture3DClass,                      // 117
    &RegisterLevelGameManagerClass,               // 3
    &RegisterParticleAnimatorClass,               // 12
    &RegisterEllipsoidParticleEmitterClass,       // 15
    &RegisterParticleEmitterClass,                // 88
    &RegisterParticleRendererClass,               // 26
    &RegisterWorldParticleColliderClass,          // 76
    &RegisterAvatarClass,                         // 90
    &RegisterTextMeshClass,                       // 102
    &RegisterRenderSettingsClass,                 // 104
    &RegisterLightClass,                          // 108
    &RegisterSkyboxClass,                         // 45
    &RegisterFlareLayerClass,                     // 124
    &RegisterMonoScriptClass,                     // 115
    &RegisterPhysicMaterialClass,                 // 134
    &RegisterLightmapSettingsClass,               // 157
    &RegisterLightProbesClass,                    // 258
    &RegisterTimeManagerClass,                    // 5
    &RegisterAudioManagerClass,                   // 11
    &RegisterInputManagerClass,                   // 13
    &RegisterPhysics2DSettingsClass,              // 19
    &RegisterGraphicsSettingsClass,               // 30
    &RegisterPhysicsManagerClass,                 // 55
    &RegisterTagManagerClass,                     // 78
    &RegisterScriptMapperClass,                   // 94
    &RegisterDelayedCallManagerClass,             // 98
    &RegisterMonoManagerClass,                    // 116
    &RegisterPlayerSettingsClass,                 // 129
    &RegisterBuildSettingsClass,                  // 141
    &RegisterResourceManagerClass,                // 147
    &RegisterNetworkManagerClass,                 // 149
    &RegisterMasterServerInterfaceClass,          // 155
    &RegisterRuntimeInitializeOnLoadManagerClass, // 300
    // Classes outside the listed order.
    &RegisterAnimationClipClass,      // 74
    &RegisterAnimatorControllerClass, // 91
    &RegisterFlareClass,              // 121
};
} // namespace

// Keeps no record of having run: a second call would go through the whole table again, unlike
// RegisterModules, which checks a flag first. The table is a compile-time constant, so the call
// does not depend on the initialisation of other global objects to find its rows. To add a class,
// include the header that declares its registration function and add one row with that function's
// address; this function needs no change.
void RegisterAllClasses()
{
    // The loop takes its bounds from the array, so there is no separate count to keep in step with
    // the rows. It follows the position in the table and not the numbers: the first three calls
    // register the classes marked 142, 130 and 18, and the last three those marked 74, 91 and 121.
    // Each pointer is called without a null check, so every row must name a real function.
    for (ClassRegistrationFunction registerClass : kClassRegistrations)
        registerClass();
}
