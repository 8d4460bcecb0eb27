/*
 * Fills the engine's script image by passing one ImageBuilder through a registration function for
 * each area of the script API. The work is split into a shared list, which leaves out the Game
 * Center platform, and a full entry point that runs this list and then adds that platform. No step
 * returns anything that is read here, so the sequence of lines is the whole control flow: object
 * handles first, social classes last. A registration added to the shared list reaches both entry
 * points; one added to the full entry point reaches only the complete image.
 */
#include "script_api/OxlenEngineImage.h"

#include "script_api/ads/OxlenAdsInternal.h"
#include "script_api/animation/AnimationEvent.h"
#include "script_api/animation/Animator.h"
#include "script_api/animation/AnimatorRecords.h"
#include "script_api/animation/LegacyAnimation.h"
#include "script_api/animation/StateMachineBehaviours.h"
#include "script_api/application/Application.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/audio/Audio.h"
#include "script_api/audio/WebCamDevice.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/bundles/AssetBundles.h"
#include "script_api/cameras/Camera.h"
#include "script_api/cameras/SendMouseEvents.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/debug/Debug.h"
#include "script_api/debug/StackTraceUtility.h"
#include "script_api/delegates/OxlenActions.h"
#include "script_api/device/Device.h"
#include "script_api/director/Playables.h"
#include "script_api/elements/GUIElements.h"
#include "script_api/events/SerializableEvents.h"
#include "script_api/graphics/Graphics.h"
#include "script_api/graphics/ReflectionProbeBlendInfo.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIClip.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUILayoutEntry.h"
#include "script_api/gui/GUILayoutGroup.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUIObjectStack.h"
#include "script_api/gui/GUIScrollGroup.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStateObjectCache.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIStyleState.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/GUIWordWrapSizer.h"
#include "script_api/gui/RectOffset.h"
#include "script_api/gui/SliderHandler.h"
#include "script_api/gui/TextEditor.h"
#include "script_api/input/Input.h"
#include "script_api/invocation/SetupCoroutine.h"
#include "script_api/materials/MaterialPropertyBlock.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/MathRegistration.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/meshes/Primitives.h"
#include "script_api/meshes/SkinnedMeshRenderer.h"
#include "script_api/networking/Network.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/objects/TrackedReference.h"
#include "script_api/particles/Particle.h"
#include "script_api/physics/Collision.h"
#include "script_api/physics/Collision2D.h"
#include "script_api/physics/Physics.h"
#include "script_api/physics/Physics2D.h"
#include "script_api/preferences/PlayerPrefs.h"
#include "script_api/random/Random.h"
#include "script_api/screen/ScreenClasses.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/social/GameCenterPlatform.h"
#include "script_api/social/GameCenterRecords.h"
#include "script_api/social/SocialBackend.h"
#include "script_api/social/SocialObjects.h"
#include "script_api/sprites/Sprites.h"
#include "script_api/system/SystemClasses.h"
#include "script_api/text/CharacterInfo.h"
#include "script_api/text/Font.h"
#include "script_api/text/TextGenerator.h"
#include "script_api/textures/Textures.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "script_api/transforms/TransformHandle.h"
#include "script_api/web/WWW.h"

namespace OxlenEngine
{
namespace
{
// Meshes, the components that draw them, per-draw property blocks and the primitives.
void RegisterMeshesAndRenderers(script_runtime::ImageBuilder& image)
{
    // These four share one entry in the main list. The skinned mesh renderer is not among them: it
    // has its own call further down, after the sprites.
    RegisterMesh(image);
    RegisterMeshComponents(image);
    RegisterMaterialPropertyBlock(image);
    RegisterPrimitives(image);
}
} // namespace

// Runs the registrations that both variants of the image share. It does not check whether the
// image has been filled before, so use either this function or RegisterOxlenEngineImage on an
// image, not both: the latter calls this one, and the whole list would run twice. The Game Center
// records and the social facade are still included; only the platform is left out.
void RegisterOxlenEngineImageWithoutGameCenterPlatform(script_runtime::ImageBuilder& image)
{
    // The object handles go first, so every later step works on an image that has already been
    // through their registration. Transforms follow, and rect transforms come after transforms.
    RegisterEngineObjectHandles(image);
    RegisterTransformHandles(image);
    RegisterRectTransformHandles(image);
    RegisterMathTypes(image);
    RegisterDebug(image);
    RegisterStackTraceUtility(image);
    RegisterYieldInstructions(image);
    RegisterApplication(image);
    RegisterAssetBundles(image);
    RegisterMonoBehaviourScheduling(image);
    RegisterTime(image);
    RegisterRandom(image);
    RegisterPlayerPrefs(image);
    // No platform condition surrounds this call, so the iOS device classes are registered on
    // whatever platform the image is built for. The same holds for the Game Center records further
    // down.
    iOS::RegisterDevice(image);
    RegisterParticle(image);
    RegisterWebRequests(image);
    Events::RegisterOxlenActions(image);
    Advertisements::RegisterOxlenAdsInternal(image);
    RegisterScriptAnnotations(image);
    RegisterSetupCoroutine(image);
    RegisterAttributeHelpers(image);
    RegisterSerializableEvents(image);
    RegisterSystemClasses(image);
    RegisterScreenClasses(image);
    // Textures precede materials, and both precede the mesh renderers and Graphics, so what is
    // drawn with is registered ahead of what draws.
    RegisterTextures(image);
    RegisterMaterials(image);
    RegisterMeshesAndRenderers(image);
    RegisterGraphics(image);
    Rendering::RegisterReflectionProbeBlendInfo(image);
    RegisterCharacterInfo(image);
    RegisterFont(image);
    RegisterTextGenerator(image);
    RegisterTrackedReference(image);
    RegisterSprites(image);
    RegisterSkinnedMeshRenderer(image);
    // The animator's records and the animation events come before the two animation systems,
    // legacy and animator; the state machine behaviours wait until the animator and the playables
    // are done.
    RegisterAnimatorRecords(image);
    RegisterAnimationEvents(image);
    RegisterLegacyAnimation(image);
    RegisterAnimator(image);
    RegisterDirectorPlayables(image);
    RegisterStateMachineBehaviours(image);
    RegisterAudio(image);
    RegisterWebCamDevice(image);
    RegisterInput(image);
    // Both physics registrations run before both collision ones, and 3D comes before 2D in each
    // pair.
    RegisterPhysics(image);
    RegisterPhysics2D(image);
    RegisterCollision(image);
    RegisterCollision2D(image);
    RegisterCamera(image);
    RegisterGUIElements(image);
    RegisterSendMouseEvents(image);
    // Canvases, canvas groups, canvas renderers and the rect transform utility.
    RegisterCanvas(image);
    RegisterCanvasRenderer(image);
    RegisterRectTransformUtility(image);
    // The immediate-mode GUI's records.
    RegisterEvent(image);
    RegisterGUIContent(image);
    RegisterRectOffset(image);
    RegisterGUIStyleState(image);
    RegisterGUIStyle(image);
    RegisterGUISkin(image);
    // The immediate-mode GUI's utility, clip stack, state objects and controls.
    RegisterGUIUtility(image);
    RegisterGUIClip(image);
    RegisterGUIStateObjectCache(image);
    RegisterGUIObjectStack(image);
    RegisterSliderHandler(image);
    // The controls follow the utility, clip, state cache, object stack and slider steps, so all of
    // these have run by the time RegisterGUI does.
    RegisterGUI(image);
    RegisterTextEditor(image);
    // Text fields have a registration of their own beside RegisterGUI and come after the text
    // editor. Automatic layout repeats the split: RegisterGUILayout is followed by
    // RegisterGUILayoutTextField.
    RegisterGUITextField(image);
    // Automatic layout.
    RegisterGUILayoutOption(image);
    RegisterGUILayoutEntry(image);
    RegisterGUILayoutGroup(image);
    RegisterGUIWordWrapSizer(image);
    RegisterGUIScrollGroup(image);
    // The layout utility comes after the entry, the group and the scroll group, and the layout
    // controls come after the utility.
    RegisterGUILayoutUtility(image);
    RegisterGUILayout(image);
    RegisterGUILayoutTextField(image);
    // The legacy networking: the local player and addresses, and the view ID and message information that
    // remote procedure calls carry.
    RegisterNetwork(image);
    // The records the Game Center layer fills for the social platform.
    SocialPlatforms::GameCenter::RegisterGameCenterRecords(image);
    // The social API's objects, its platform interface and facade.
    SocialPlatforms::RegisterSocialObjects(image);
    // The back end sits between the social objects and the facade, RegisterSocialApi, which closes
    // the shared list.
    SocialPlatforms::RegisterSocialBackend(image);
    RegisterSocialApi(image);
}

// Builds the complete image. A fixture such as ServicesTest stores this function's address in an
// image definition, so it has to keep its form: one builder by reference and no result.
void RegisterOxlenEngineImage(script_runtime::ImageBuilder& image)
{
    RegisterOxlenEngineImageWithoutGameCenterPlatform(image);
    // Runs last, when the Game Center records and the social objects have been registered by the
    // shared list. This call is the only difference between the two entry points, so moving it
    // into the shared function would make them the same.
    SocialPlatforms::GameCenter::RegisterGameCenterPlatform(image);
}
} // namespace OxlenEngine
