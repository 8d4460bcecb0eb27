// Reads arbitrary bytes as the data of a registered class: the first byte picks the class (every class with a
// transfer record: the object model's, the test object and a container-heavy object that redirects into a
// resource image; and the classes of the libraries above that read through their own entry points: the
// camera, a renderer, the mesh filter, mesh renderer and skinned mesh renderer, the particle emitter and
// animator, the font, woken and asked for characters, the material and the procedural material, awoken and
// written again, the procedural texture, woken, its baked pixels read and uploaded again, the 2D, cube,
// volume and render textures, each texture used afterwards on the recording device, and the shader, whose
// text is then parsed and built, and the script mapper, asked for shaders by name, the audio manager, whose
// settings are then kept within their bounds, the audio clips and sources, the physics manager, physic
// material, rigid body and the box, sphere and capsule colliders, read with the physics kit loaded, the
// animation clip, played by a state in each wrap mode, its compiled clip sampled and run through the clip
// kernels, the Animation component, the avatar, its poses and index maps followed, the Animator, the animator
// controller, its state machines stepped by a controller playable, the light and the render
// settings, checked and their derived values computed, the light probes, their cells followed and their
// probes asked for, and the lightmap settings, awoken and their GI mapping's lookups and scene removals run)
// and the block size; the rest is read with the plain read, the swapped read and the guided read over the
// class's own tree in both byte orders, then drives a block reader with operations taken from the bytes.
// Damaged data must give zeros and reports, never a fault, and no read may consume more than the object's
// range.
#include "Player/fuzz/StreamReaderFuzzerClasses.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/clips/SampleClip.h"
#include "Runtime/Audio/listener/AudioListener.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/states/AnimationState.h"
#include "Runtime/animation/vantor/clips/ClipKernels.h"
#include "Runtime/animation/vantor/clips/ClipRootMotion.h"
#include "Runtime/animation/vantor/clips/HumanClipEvaluation.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/imgui/elements/GUIElement.h"
#include "Runtime/imgui/elements/GUILayer.h"
#include "Runtime/lighting/flares/Flare.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/probes/Hash128Order.h"
#include "Runtime/lighting/probes/LightProbes.h"
#include "Runtime/lighting/settings/LightmapSettings.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ClassTransferFunctions.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/CapsuleCollider.h"
#include "Runtime/physics/colliders/CharacterController.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/colliders/MeshCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/physics2d/settings/Physics2DSettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/particles/EllipsoidParticleEmitter.h"
#include "Runtime/rendering/particles/ParticleAnimator.h"
#include "Runtime/rendering/particles/ParticleRenderer.h"
#include "Runtime/rendering/particles/WorldParticleCollider.h"
#include "Runtime/serialization/cache/CacheCursorReader.h"
#include "Runtime/serialization/cache/ResourceImage.h"
#include "Runtime/serialization/files/ObjectTypeTree.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/serialization/tests/support/TestObjects.h"
#include "Runtime/serialization/transfer/ObjectModelTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/procedural/ProceduralMaterial.h"
#include "Runtime/shaders/procedural/ProceduralTexture.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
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
#include "Runtime/textures/image/ImageHalfFloat.h"
#include "Runtime/textures/image/PixelReads.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace
{
const size_t kBlockSizes[] = {4, 8, 16, 256, 7168};
const char* const kImagePath = "mem:/fuzz/image";

Object* Produce(int32_t classID)
{
    return ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

void Destroy(Object* object)
{
    DestroyObjectByInstanceID(object->GetInstanceID());
}

void RegisterClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterClassOf<TestObject>();
    RegisterClassOf<FuzzContainerObject>();
    RegisterCameraClass();
    RegisterRendererClass();
    RegisterClassOf<FuzzRenderer>();
    RegisterMeshFilterClass();
    RegisterMeshRendererClass();
    RegisterSkinnedMeshRendererClass();
    RegisterTextureClass();
    RegisterTexture2DClass();
    RegisterRenderTextureClass();
    RegisterTexture3DClass();
    RegisterCubemapClass();
    RegisterFontClass();
    RegisterParticleEmitterClass();
    RegisterEllipsoidParticleEmitterClass();
    RegisterParticleAnimatorClass();
    RegisterParticleRendererClass();
    RegisterWorldParticleColliderClass();
    RegisterTextAssetClass();
    RegisterShaderClass();
    RegisterMaterialClass();
    RegisterProceduralTextureClass();
    RegisterProceduralMaterialClass();
    RegisterScriptMapperClass();
    RegisterSpriteClass();
    RegisterSpriteRendererClass();
    RegisterGUIElementClass();
    RegisterGUILayerClass();
    RegisterGUITextClass();
    RegisterTextMeshClass();
    RegisterAudioManagerClass();
    RegisterSampleClipClass();
    RegisterAudioClipClass();
    RegisterAudioBehaviourClass();
    RegisterAudioSourceClass();
    RegisterAudioListenerClass();
    RegisterPhysicMaterialClass();
    RegisterPhysicsManagerClass();
    RegisterRigidbodyClass();
    RegisterColliderClass();
    RegisterBoxColliderClass();
    RegisterSphereColliderClass();
    RegisterCapsuleColliderClass();
    RegisterCharacterControllerClass();
    RegisterMeshColliderClass();
    RegisterPhysics2DSettingsClass();
    RegisterAnimationClipClass();
    RegisterAnimationClass();
    RegisterAvatarClass();
    RegisterRuntimeAnimatorControllerClass();
    RegisterAnimatorControllerClass();
    RegisterDirectorPlayerClass();
    RegisterAnimatorClass();
    RegisterRenderSettingsClass();
    RegisterLightClass();
    RegisterFlareClass();
    RegisterLightmapSettingsClass();
    RegisterLightProbesClass();
    RegisterCanvasClass();
    RegisterCanvasGroupClass();
    RegisterCanvasRendererClass();
}

// A shader read from the bytes parses and builds its text as a loaded one does; a script mapper finds a
// shader by a name and by an old name.
void UseShaderObject(Object& object)
{
    if (object.GetClassID() == ClassID::Shader)
        static_cast<Shader&>(object).AwakeFromLoad(kAwakeLoadedFromFile);
    else if (object.GetClassID() == ClassID::ScriptMapper)
    {
        auto& mapper = static_cast<ScriptMapper&>(object);
        mapper.FindShader("Hidden/InternalErrorShader");
        mapper.FindShader(" Glossy");
    }
}

// A sprite read from the bytes is woken (its indices checked against its vertices, its coordinates made)
// and its texture rectangles asked for.
void UseSprite(Object& object)
{
    if (object.GetClassID() != ClassID::Sprite)
        return;
    auto& sprite = static_cast<Sprite&>(object);
    sprite.AwakeFromLoad(kAwakeLoadedFromFile);
    Vector3f center;
    Vector3f extents;
    sprite.GetBounds(Vector2f(), center, extents);
    sprite.GetInnerUV();
}

// A sprite renderer read from the bytes is woken (its sprite resolved, its properties written) and its bounds
// brought up to date.
// Audio settings read from the bytes are kept within their bounds, as loading keeps them.
void UseAudioSettings(Object& object)
{
    if (object.GetClassID() != ClassID::AudioManager)
        return;
    auto& manager = static_cast<AudioManager&>(object);
    manager.CheckConsistency();
    const AudioManager::KitSettings& settings = manager.GetConfiguredSettings();
    FuzzCheck(manager.GetVolume() >= 0.0f && manager.GetVolume() <= 1.0f);
    FuzzCheck(settings.speakerMode >= 1 && settings.speakerMode <= 7);
    FuzzCheck(settings.sampleRate >= 0 && settings.sampleRate <= 96000);
    FuzzCheck(settings.dspBufferSize >= 0 && settings.dspBufferSize <= 8192);
    FuzzCheck(settings.virtualVoiceCount >= 1 && settings.virtualVoiceCount <= 4095);
    FuzzCheck(settings.realVoiceCount >= 1 && settings.realVoiceCount <= 255);
}

// 2D settings read from the bytes are kept within their bounds and reach the tunables, as loading does.
void UsePhysics2DSettings(Object& object)
{
    if (object.GetClassID() != ClassID::Physics2DSettings)
        return;
    auto& settings = static_cast<Physics2DSettings&>(object);
    settings.CheckConsistency();
    settings.ApplyToBox2D();
    FuzzCheck(settings.GetVelocityIterations() >= 1 && settings.GetPositionIterations() >= 1);
    FuzzCheck(settings.GetMinPenetrationForPenalty() >= 0.0001f &&
              settings.GetMinPenetrationForPenalty() <= 1.0f);
    settings.GetIgnoreLayerCollision(31, 31);
}

// A compiled clip the read kept is sampled and run through the clip kernels and the human clip evaluation at
// times around and beyond its range, forwards and backwards, looping or not: the read must have refused
// whatever would lead them outside its data. A clip whose streamed curve count exceeds its stream's words is
// sound but would ask for a huge cache; it is passed by.
void UseCompiledClip(const vantor::ClipMuscleConstant& constant)
{
    const vantor::ClipCurveData& data = *constant.m_Clip;
    if (data.m_StreamedClip.m_CurveCount > data.m_StreamedClip.m_StreamSize)
        return;
    vantor::memory::VantorAllocator heap(kMemTempAlloc);
    vantor::ClipCurveCache* cache =
        vantor::CreateClipCurveCache(data, vantor::GetClipCurveCount(constant), heap);
    vantor::ClipCurveOutput* output = vantor::CreateClipCurveOutput(data, heap);
    FuzzCheck(cache != nullptr && output != nullptr);
    const float times[] = {0.25f, 1.5f, -3.0f, 40.0f, 0.0f};
    for (float time : times)
    {
        vantor::SampleAllCurves(data, *cache, constant.m_StartTime + time, *output);
        vantor::HumanPose pose;
        if (output->m_Values != nullptr)
            vantor::ClipValuesToHumanPose(constant, output->m_Values, pose);
        vantor::ClipStartValuesToHumanPose(constant, constant.m_ValueArrayDelta.Get(), pose);
        for (float speed : {1.0f, -1.0f})
        {
            vantor::ClipEvaluationInput input;
            input.m_PreviousTime = time;
            input.m_Time = time + 1.25f * speed;
            input.m_Speed = speed;
            vantor::MotionOutput motion;
            vantor::SampleHumanPreviousX(constant, input, motion, *cache);
            vantor::ComputeClipRootMotion(constant, input, motion, *cache);
            if (output->m_Values == nullptr)
                continue;
            // A human clip's evaluation, mirrored when reversed, aimed at a goal past the range.
            input.m_TargetIndex = speed > 0.0f ? 2 : 5;
            input.m_TargetTime = time + 2.5f;
            input.m_Mirror = speed < 0.0f;
            vantor::SampleHumanPreviousX(constant, input, motion, *cache);
            vantor::EvaluateHumanClip(constant, input, output->m_Values, motion, pose, *cache);
        }
    }
    vantor::DestroyClipCurveOutput(output, heap);
    vantor::DestroyClipCurveCache(cache, heap);
}

// A clip read from the bytes gives its range and is played by a state in every wrap mode over times around
// it, and its compiled clip is sampled; a component read keeps a culling type of 0 or 1 for 0 to 3.
void UseAnimation(Object& object)
{
    if (object.GetClassID() == ClassID::Animation)
    {
        const int32_t culling = static_cast<Animation&>(object).GetCullingType();
        FuzzCheck(culling != 2 && culling != 3);
        return;
    }
    if (object.GetClassID() != ClassID::AnimationClip)
        return;
    auto& clip = static_cast<AnimationClip&>(object);
    const ClipTimeRange range = clip.GetRange();
    FuzzCheck(range.start <= range.end);
    for (int32_t mode : {0, 1, 2, 4, 8})
    {
        AnimationState state;
        state.SetFlag(AnimationState::kFireEvents, true);
        state.InitState("fuzz", &clip, mode, false, 0.0);
        state.SetWeightTarget(true, 1.0f, 0.5f);
        for (double now : {0.25, 1.5, -3.0, 40.0})
            state.UpdateState(now, nullptr);
    }
    if (const vantor::ClipMuscleConstant* constant = clip.GetRuntimeClip())
    {
        FuzzCheck(vantor::FindClipMuscleConstantFault(*constant) == nullptr);
        UseCompiledClip(*constant);
    }
}

// An avatar read from the bytes is checked as loading checks it; a blob it keeps has its poses made global
// node by node and along every chain, and its human bones, fingers, colliders and index maps followed, as
// the runtime's steps follow them: the read must have refused whatever would lead them outside an array.
volatile float g_AvatarSink = 0.0f;

// Reads one transform, so that a read outside its pose is caught.
void Touch(const vantor::xform& x)
{
    g_AvatarSink = x.t.x + x.q.w + x.s.z;
}

void WalkSkeleton(const vantor::Skeleton& skeleton, const vantor::SkeletonPose& local)
{
    vantor::memory::VantorAllocator heap(kMemTempAlloc);
    vantor::SkeletonPose* global = vantor::CreateSkeletonPose(skeleton, heap);
    vantor::SkeletonPose* back = vantor::CreateSkeletonPose(skeleton, heap);
    vantor::LocalToGlobalPose(skeleton, local, *global);
    for (uint32_t node = 0; node < skeleton.m_NodeCount; ++node)
    {
        vantor::LocalToGlobalChain(skeleton, local, *global, static_cast<int32_t>(node), 0);
        vantor::GlobalToLocalChain(skeleton, *global, *back, static_cast<int32_t>(node), 0);
        int32_t axes = skeleton.m_Node[node].m_AxesId;
        if (axes != -1)
            g_AvatarSink = skeleton.m_AxesArray[axes].m_Length;
    }
    vantor::DestroySkeletonPose(global, heap);
    vantor::DestroySkeletonPose(back, heap);
}

// A controller that passed its checks builds its clips' bindings and has its state machines stepped twice by
// a controller playable, the second time after every parameter was set.
void UseAnimatorController(Object& object)
{
    if (object.GetClassID() != ClassID::AnimatorController)
        return;
    auto& controller = static_cast<AnimatorController&>(object);
    controller.AwakeFromLoad(kAwakeLoadedFromFile);
    const vantor::ControllerConstant* constant = controller.GetControllerConstant();
    if (constant == nullptr)
        return;
    AnimatorControllerPlayable playable;
    playable.SetAnimatorController(&controller);
    for (int32_t frame = 1; frame <= 2; ++frame)
    {
        if (frame == 2 && !constant->m_Values.IsNull())
        {
            for (uint32_t i = 0; i < constant->m_Values->m_Count; ++i)
                playable.SetTrigger(static_cast<int32_t>(constant->m_Values->m_ValueArray[i].m_ID));
        }
        DirectorFrameData data;
        data.frameCounter = frame;
        data.previousTime = 0.25 * (frame - 1);
        data.time = 0.25 * frame;
        playable.PrepareFrame(data);
        playable.EndFirstEvaluation();
    }
    playable.SetAnimatorController(nullptr);
}

void UseAvatar(Object& object)
{
    if (object.GetClassID() != ClassID::Avatar)
        return;
    auto& avatar = static_cast<Avatar&>(object);
    avatar.CheckConsistency();
    const vantor::AvatarConstant* constant = avatar.GetAvatarConstant();
    if (constant == nullptr)
        return;
    if (!constant->m_AvatarSkeleton.IsNull() && !constant->m_AvatarSkeletonPose.IsNull())
        WalkSkeleton(*constant->m_AvatarSkeleton, *constant->m_AvatarSkeletonPose);
    const vantor::xform* avatarPose =
        constant->m_AvatarSkeletonPose.IsNull() ? nullptr : constant->m_AvatarSkeletonPose->m_X.Get();
    for (uint32_t i = 0; i < constant->m_RootMotionSkeletonIndexCount; ++i)
    {
        int32_t node = constant->m_RootMotionSkeletonIndexArray[i];
        if (node != -1)
            Touch(avatarPose[node]);
    }
    if (!avatar.IsHuman())
        return;
    const vantor::Human& human = *constant->m_Human;
    WalkSkeleton(*human.m_Skeleton, *human.m_SkeletonPose);
    const vantor::xform* humanPose = human.m_SkeletonPose->m_X.Get();
    for (int32_t node : human.m_HumanBoneIndex)
    {
        if (node != -1)
            Touch(humanPose[node]);
    }
    for (int32_t collider : human.m_ColliderIndex)
    {
        if (collider != -1)
            Touch(human.m_ColliderArray[collider].m_X);
    }
    for (const vantor::OffsetPtr<vantor::Hand>* hand : {&human.m_LeftHand, &human.m_RightHand})
    {
        if (hand->IsNull())
            continue;
        for (int32_t node : (*hand)->m_HandBoneIndex)
        {
            if (node != -1)
                Touch(humanPose[node]);
        }
    }
    for (uint32_t i = 0; i < constant->m_HumanSkeletonIndexCount; ++i)
    {
        int32_t node = constant->m_HumanSkeletonIndexArray[i];
        if (node != -1)
            Touch(avatarPose[node]);
    }
    for (uint32_t i = 0; i < constant->m_HumanSkeletonReverseIndexCount; ++i)
    {
        int32_t node = constant->m_HumanSkeletonReverseIndexArray[i];
        if (node != -1)
            Touch(humanPose[node]);
    }
}

// Light probes read from the bytes: every cell's corners, hull rays and neighbours are looked at (the read
// keeps only cells inside the arrays), every probe's lighting is asked for with a realtime buffer attached,
// the probes are blended at every probe's position and at a point of every cell's edge, from cells in and out
// of range, and the probe sets
// are found by hash.
void UseLightProbes(LightProbes& probes)
{
    const LightProbeData& data = probes.GetData();
    float sum = 0.0f;
    for (const Tetrahedron& cell : probes.GetTetrahedra())
    {
        for (int corner = 0; corner < (cell.IsOuter() ? 3 : 4); ++corner)
        {
            sum += data.m_Positions[static_cast<size_t>(cell.indices[corner])].x;
            if (cell.IsOuter())
                sum += data.m_Tetrahedralization.m_HullRays[static_cast<size_t>(cell.indices[corner])].y;
        }
        for (int32_t neighbor : cell.neighbors)
            sum += probes.GetTetrahedra()[static_cast<size_t>(neighbor)].matrix.m_Data[0];
    }
    [[maybe_unused]] volatile float kept = sum;
    dynamic_array<RealtimeProbeCoefficients> realtime(static_cast<size_t>(probes.GetProbeCount()),
                                                      RealtimeProbeCoefficients{}, kMemTempAlloc);
    probes.SetRealtimeCoefficients(&realtime);
    SphericalHarmonicsL2 lighting;
    for (int32_t probe = -1; probe <= probes.GetProbeCount(); ++probe)
        probes.GetProbe(probe, lighting, 0.5f);
    std::vector<Vector3f> points(data.m_Positions.begin(), data.m_Positions.end());
    for (const Tetrahedron& cell : probes.GetTetrahedra())
        points.push_back(data.m_Positions[static_cast<size_t>(cell.indices[0])] * 0.5f +
                         data.m_Positions[static_cast<size_t>(cell.indices[1])] * 0.5f);
    const int32_t cellCount = static_cast<int32_t>(probes.GetTetrahedra().size());
    for (const Vector3f& point : points)
        for (const int32_t start : {-1, 0, cellCount / 2, cellCount})
        {
            int32_t cell = start;
            float weights[4];
            float rayParameter = 0.0f;
            probes.GetInterpolatedProbe(point, cell, weights, rayParameter, lighting, 0.5f);
            FuzzCheck(cell == -1 || (cell >= 0 && cell < cellCount));
        }
    probes.SetRealtimeCoefficients(nullptr);
    probes.BuildProbeSetLookup();
    // A stored offset is any number (-1 too): the answer must be the offset of a set of that hash.
    for (const ProbeSetIndex& set : data.m_ProbeSets)
    {
        const int32_t offset = probes.FindProbeSetOffset(set.m_Hash);
        FuzzCheck(std::any_of(data.m_ProbeSets.begin(), data.m_ProbeSets.end(),
                              [&](const ProbeSetIndex& other) {
                                  return Hash128Equal(other.m_Hash, set.m_Hash) && other.m_Offset == offset;
                              }));
    }
}

// Lightmap settings read from the bytes are awoken (their lightmaps' texture IDs built, black for what does
// not resolve), and every lookup of their GI mapping is asked for each renderer, system and terrain, then
// each scene range removed again (the read keeps only a mapping whose indices stay inside its lists).
void UseLightmapSettings(LightmapSettings& settings)
{
    settings.AwakeFromLoad(kAwakeLoadedFromFile);
    FuzzCheck(settings.GetLightmapTextureIDs().size() == settings.GetLightmaps().size());
    settings.GetView();
    EnlightenSceneMapping& mapping = settings.GetEnlightenSceneMapping();
    for (const EnlightenRendererInformation& renderer : mapping.m_Renderers)
    {
        FuzzCheck(mapping.FindRenderer(renderer.renderer.GetInstanceID()) != nullptr);
        mapping.GetInputSystemHashOfRenderer(renderer.renderer.GetInstanceID());
        GetRealtimeLightmapST(nullptr, renderer);
        int32_t first = 0;
        Vector4f scaleOffset;
        mapping.FindTerrainChunks(renderer.renderer.GetInstanceID(), first);
        mapping.GetTerrainChunkLightmapST(scaleOffset, renderer.renderer.GetInstanceID(), Hash128{});
    }
    for (int32_t system = 0; system < static_cast<int32_t>(mapping.m_Systems.size()); ++system)
    {
        const EnlightenSystemInformation& information = mapping.m_Systems[static_cast<size_t>(system)];
        const EnlightenRendererInformation* renderers = mapping.GetSystemRenderers(system);
        for (uint32_t i = 0; i < mapping.GetSystemRendererCount(system); ++i)
            FuzzCheck(renderers[i].systemId == system);
        FuzzCheck(mapping.FindSystemAtlas(information.inputSystemHash) != nullptr);
        int32_t x = 0;
        int32_t y = 0;
        mapping.GetTerrainChunkCounts(information.inputSystemHash, x, y);
    }
    dynamic_array<Hash128> hashes(kMemTempAlloc);
    mapping.GetRadiositySystemHashes(hashes);
    // The mapping's systems as two scenes: the read one and a copy appended behind it, then both removed (the
    // systems, renderers and terrain grids go with them).
    mapping.ResetSceneRanges(1);
    const EnlightenSceneMapping copy = mapping;
    mapping.AppendScene(2, copy);
    while (!mapping.m_SceneSystemRanges.empty())
        mapping.RemoveScene(0);
    FuzzCheck(mapping.m_Systems.empty() && mapping.m_Renderers.empty() && mapping.m_TerrainChunks.empty());
}

// A light, flare or render settings read from the bytes are checked as loading checks them, then their
// derived values computed (the ambient probe, the fog values) or their checked bounds held to.
void UseLightingObject(Object& object)
{
    if (object.GetClassID() == ClassID::Light)
    {
        auto& light = static_cast<Light&>(object);
        light.CheckConsistency();
        // A stored range that is not a number is no range below 0 and stays as it is.
        FuzzCheck(light.GetType() >= 0 && light.GetType() <= 3 && !(light.GetRange() < 0.0f));
        light.UpdateDerivedValues();
    }
    else if (object.GetClassID() == ClassID::RenderSettings)
    {
        auto& settings = static_cast<RenderSettings&>(object);
        settings.CheckConsistency();
        FuzzCheck(settings.GetReflectionBounces() >= 1 && settings.GetReflectionBounces() <= 5);
        settings.UpdateAmbientProbe();
        settings.SetupFog();
    }
    else if (object.GetClassID() == ClassID::Flare)
    {
        auto& flare = static_cast<Flare&>(object);
        flare.CheckConsistency();
        const int32_t imageCount = GetFlareLayoutImageCount(flare.GetTextureLayout());
        FuzzCheck(imageCount > 0);
        for (const LensFlareElement& element : flare.GetLensFlare().elements)
            FuzzCheck(element.imageIndex >= 0 && element.imageIndex < imageCount);
    }
    else if (object.GetClassID() == ClassID::LightProbes)
        UseLightProbes(static_cast<LightProbes&>(object));
    else if (object.GetClassID() == ClassID::LightmapSettings)
        UseLightmapSettings(static_cast<LightmapSettings&>(object));
}

// A canvas, canvas group or canvas renderer read from the bytes is checked as loading checks it, then what
// the canvas derives from its fields is asked for (its mode, sorting root, alpha and bounds); a renderer
// outside any canvas writes nothing.
void UseCanvasObject(Object& object)
{
    if (object.GetClassID() == ClassID::Canvas)
    {
        auto& canvas = static_cast<Canvas&>(object);
        canvas.CheckConsistency();
        FuzzCheck(canvas.GetScaleFactor() >= Canvas::kMinimumLoadedScaleFactor);
        canvas.GetRenderMode();
        canvas.GetSortingOrder();
        canvas.GetCanvasAlpha();
        canvas.GetBounds();
        canvas.UpdateBatches(true);
    }
    else if (object.GetClassID() == ClassID::CanvasGroup)
    {
        auto& group = static_cast<CanvasGroup&>(object);
        group.CheckConsistency();
        // A stored alpha that is not a number is neither below 0 nor above 1 and stays as it is.
        FuzzCheck(!(group.GetAlpha() < 0.0f) && !(group.GetAlpha() > 1.0f));
    }
    else if (object.GetClassID() == ClassID::CanvasRenderer)
    {
        auto& renderer = static_cast<CanvasRenderer&>(object);
        renderer.CheckConsistency();
        renderer.SyncToInstructions();
        FuzzCheck(renderer.GetAbsoluteDepth() == -1 && renderer.GetCanvas() == nullptr);
    }
}

void UseSpriteRenderer(Object& object)
{
    if (object.GetClassID() != ClassID::SpriteRenderer)
        return;
    auto& renderer = static_cast<SpriteRenderer&>(object);
    renderer.AwakeFromLoad(kAwakeLoadedFromFile);
    renderer.GetCleanTransformInfo();
}

// What a texture read from the bytes is used for: a procedural texture is woken, has its baked pixels read
// and is uploaded again; a 2D texture or cube has a rectangle of its level 0 read
// (at most 64 x 64 pixels) and is uploaded to the recording device, a cube rebuilds its mips; a volume
// rebuilds its mips, is uploaded and has its first slice read; a render texture is woken, created and
// released.
void UseTexture(Object& object, RecordingGfxDevice& device)
{
    const int32_t classID = object.GetClassID();
    if (classID == ClassID::ProceduralTexture)
    {
        auto& texture = static_cast<ProceduralTexture&>(object);
        texture.AwakeFromLoad(kAwakeLoadedFromFile);
        uint8_t pixels[8 * 8 * 4];
        ImageView image{8, 8, 8 * 4, kTexFormatRGBA32, pixels};
        texture.ExtractImage(image, 0);
        texture.UploadToGfxDevice();
        device.calls.clear();
        return;
    }
    if (classID == ClassID::Material || classID == ClassID::ProceduralMaterial)
    {
        object.AwakeFromLoad(kAwakeLoadedFromFile);
        WriteToBytes(object);
        device.calls.clear();
        return;
    }
    if (classID == ClassID::RenderTexture)
    {
        auto& renderTexture = static_cast<RenderTexture&>(object);
        renderTexture.AwakeFromLoad(kAwakeLoadedFromFile);
        renderTexture.Create();
        renderTexture.Release();
        device.calls.clear();
        return;
    }
    if (classID == ClassID::Texture3D)
    {
        auto& volume = static_cast<Texture3D&>(object);
        volume.Apply(true);
        uint8_t pixels[8 * 8 * 4];
        ImageView slice{8, 8, 8 * 4, kTexFormatRGBA32, pixels};
        volume.ExtractImage(slice, 0);
        device.calls.clear();
        return;
    }
    if (classID != ClassID::Texture2D && classID != ClassID::Cubemap)
        return;
    auto& texture = static_cast<Texture2D&>(object);
    if (classID == ClassID::Cubemap)
        texture.RebuildMipMap();
    if (const SharedTextureData* data = texture.GetTextureData())
    {
        const int32_t width = std::min(data->GetWidth(), 64);
        const int32_t height = std::min(data->GetHeight(), 64);
        std::vector<ColorRGBA32> colors(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0));
        GetImagePixels32(data->GetData(), data->GetWidth(), data->GetHeight(), data->GetFormat(), 0, 0, width,
                         height, colors.data());
        texture.UploadTexture(false);
    }
    device.calls.clear();
}

// A font read from the bytes is woken and asked for characters: a few fixed codes and those around its stored
// start offset, which a lookup index is the code less.
void UseFont(Object& object)
{
    if (object.GetClassID() != ClassID::Font)
        return;
    auto& font = static_cast<Font&>(object);
    font.AwakeFromLoad(kAwakeLoadedFromFile);
    const uint32_t offset = static_cast<uint32_t>(font.GetAsciiStartOffset());
    for (uint32_t code : {0u, uint32_t{'A'}, 0xFFFFu, offset - 1, offset, offset + 1})
    {
        font.HasCharacter(code);
        font.GetCharacterWidth(code, 0, 0);
    }
}

// Classes above the object model, read through their own transfer entry points.
const int32_t kEntryPointClasses[] = {ClassID::Camera,
                                      FuzzRenderer::kClassID,
                                      ClassID::MeshFilter,
                                      ClassID::MeshRenderer,
                                      ClassID::SkinnedMeshRenderer,
                                      ClassID::Texture2D,
                                      ClassID::RenderTexture,
                                      ClassID::Texture3D,
                                      ClassID::Cubemap,
                                      ClassID::Font,
                                      ClassID::EllipsoidParticleEmitter,
                                      ClassID::ParticleAnimator,
                                      ClassID::ParticleRenderer,
                                      ClassID::WorldParticleCollider,
                                      ClassID::Material,
                                      ClassID::ProceduralMaterial,
                                      ClassID::ProceduralTexture,
                                      ClassID::Shader,
                                      ClassID::ScriptMapper,
                                      ClassID::Sprite,
                                      ClassID::SpriteRenderer,
                                      ClassID::GUILayer,
                                      ClassID::GUIText,
                                      ClassID::TextMesh,
                                      ClassID::AudioManager,
                                      ClassID::AudioSource,
                                      ClassID::AudioListener,
                                      ClassID::PhysicMaterial,
                                      ClassID::PhysicsManager,
                                      ClassID::Rigidbody,
                                      ClassID::BoxCollider,
                                      ClassID::SphereCollider,
                                      ClassID::CapsuleCollider,
                                      ClassID::CharacterController,
                                      ClassID::Light,
                                      ClassID::Flare,
                                      ClassID::RenderSettings,
                                      ClassID::LightmapSettings,
                                      ClassID::LightProbes,
                                      ClassID::Avatar,
                                      ClassID::Canvas,
                                      ClassID::CanvasGroup,
                                      ClassID::CanvasRenderer};

// A class to read into and the tree its routine builds.
struct ReadableClass
{
    int32_t classID;
    std::unique_ptr<TypeTree> tree;
};

// The engine as started, every class with a transfer record that can be produced, and the resource images
// attached to every read (slot 1 holds a small image).
struct Engine
{
    Engine()
    {
        InstallQuietConsole();
        SetGfxDevice(&device);
        // Render textures of the plain, depth and half-float formats, multisampled, up to 2048 texels.
        GfxCaps& caps = GetGfxCaps();
        caps.hasRenderTextures = caps.hasRenderToCubemap = caps.hasRenderTextureMipMaps = true;
        caps.hasMultisampleRenderTargets = caps.hasDepthTextures = caps.has3DTextures = true;
        caps.maxRenderBufferSize = 2048;
        for (int32_t format : {0, 1, 2, 3})
        {
            caps.renderTextureFormatSupport[format] = true;
            caps.renderTextureSampleMasks[format] = 0x116;
        }
        for (uint32_t& mask : caps.depthFormatSampleMasks)
            mask = 0x116;
        ImageHalf::BuildImageHalfTables();
        CommonStringPool::Create();
        StartSerialization();
        RegisterAllowedConversions();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        StartShaders();
        RegisterObjectModelTransfer<TestObject>();
        RegisterObjectModelTransfer<FuzzContainerObject>();
        CreateFileSystem();
        GetFileSystem()->GetMemoryFileSystem();
        const uint8_t imageBytes[64] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        WriteFileBytes(imageBytes, sizeof(imageBytes), kImagePath);
        image = std::make_unique<ResourceImage>(kImagePath, false);
        FuzzCheck(image->GetSize() == sizeof(imageBytes));
        images[kFuzzImageSlot] = image.get();

        for (int32_t classID = 0; classID < ClassID::kCount; ++classID)
        {
            if (IsProceduralClass(classID) ||
                (FindClassTransferFunctions(classID) == nullptr &&
                 std::find(std::begin(kEntryPointClasses), std::end(kEntryPointClasses), classID) ==
                     std::end(kEntryPointClasses)))
                continue;
            AddReadableClass(classID);
        }
        // The procedural classes come last, so that the places of the classes before them stay as they were.
        AddReadableClass(ClassID::ProceduralMaterial);
        AddReadableClass(ClassID::ProceduralTexture);
        FuzzCheck(classes.size() >= 3);
    }

    static bool IsProceduralClass(int32_t classID)
    {
        return classID == ClassID::ProceduralMaterial || classID == ClassID::ProceduralTexture;
    }

    void AddReadableClass(int32_t classID)
    {
        Object* object = Produce(classID);
        if (object == nullptr)
            return;
        ReadableClass readable{classID, std::make_unique<TypeTree>()};
        GenerateObjectTypeTree(*object, *readable.tree, kNoTransferOptions);
        Destroy(object);
        classes.push_back(std::move(readable));
    }

    RecordingGfxDevice device;
    std::unique_ptr<ResourceImage> image;
    ResourceImage* images[kResourceImageSlotCount] = {};
    std::vector<ReadableClass> classes;
};

// The bytes name a component's game object by a bare instance ID, which may be a live game object of this
// target's set-up (a loaded file's references reach only objects of files); the component's consistency
// check then adds it to that game object. Before the component is destroyed the game object loses it, as the
// engine's destroy of a component removes it.
void DetachReadComponent(Object& object)
{
    if (!IsDerivedFrom(object.GetClassID(), ClassID::Component))
        return;
    auto& component = static_cast<Component&>(object);
    GameObject* gameObject = component.GetGameObject();
    const int32_t index = gameObject != nullptr ? gameObject->GetComponentIndex(&component) : -1;
    if (index != -1)
        gameObject->RemoveComponentAtIndex(static_cast<size_t>(index));
}

// Uses what the read left in the object as the engine would, then destroys it.
void UseAndDestroy(Engine& engine, Object* object)
{
    UseTexture(*object, engine.device);
    UseFont(*object);
    UseShaderObject(*object);
    UseSprite(*object);
    UseSpriteRenderer(*object);
    UseAudioSettings(*object);
    UsePhysics2DSettings(*object);
    UseAnimation(*object);
    UseAvatar(*object);
    UseAnimatorController(*object);
    UseLightingObject(*object);
    UseCanvasObject(*object);
    DetachReadComponent(*object);
    Destroy(object);
}

template <typename ReadTransfer>
void ReadBinary(Engine& engine, int32_t classID, MemoryCacherReadBlocks& cacher, size_t length)
{
    Object* object = Produce(classID);
    ReadTransfer transfer(kNoTransferOptions, kMemBaseObject);
    transfer.GetCachedReader().Init(&cacher, 0, length);
    transfer.GetCachedReader().AttachResourceImages(engine.images);
    RunObjectTransfer(*object, transfer);
    // End checks the final position too (a last alignment may have moved past the range).
    size_t end = transfer.GetCachedReader().End();
    FuzzCheck(transfer.GetCachedReader().HasFailed() || end <= length);
    UseAndDestroy(engine, object);
}

void ReadGuided(Engine& engine, const ReadableClass& readable, MemoryCacherReadBlocks& cacher, size_t length,
                TransferOptions options)
{
    Object* object = Produce(readable.classID);
    TypeTreeReadTransfer transfer;
    transfer.Setup(options, readable.tree->Root(), 0, length, kMemBaseObject);
    transfer.GetCachedReader().Init(&cacher, 0, length);
    object->ReadObjectSafe(transfer);
    size_t end = transfer.GetCachedReader().End();
    FuzzCheck(transfer.GetCachedReader().HasFailed() || end <= length);
    UseAndDestroy(engine, object);
}

void DriveReader(MemoryCacherReadBlocks& cacher, size_t length, const uint8_t* operations, size_t count)
{
    CacheCursorReader reader;
    reader.Init(&cacher, 0, length);
    uint8_t scratch[1024];
    for (size_t i = 0; i + 2 < count; i += 3)
    {
        size_t argument = operations[i + 1] | (size_t(operations[i + 2]) << 8);
        switch (operations[i] % 7)
        {
        case 0:
        {
            uint32_t value;
            reader.Read(value);
            break;
        }
        case 1:
        {
            uint64_t value;
            reader.Read(value);
            break;
        }
        case 2:
            reader.Read(scratch, argument % sizeof(scratch));
            break;
        case 3:
            reader.Skip(argument);
            break;
        case 4:
            reader.Align();
            break;
        case 5:
        {
            uint16_t value;
            reader.ReadAt(value, argument);
            break;
        }
        default:
            reader.CheckCount(static_cast<int32_t>(argument) - 100, operations[i] % 9);
            break;
        }
        // Alignment checks its padding as a read does: a reader that has not failed stays inside the bytes.
        FuzzCheck(reader.HasFailed() || reader.GetPosition() <= length);
    }
    reader.End();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine engine;
    if (size < 1)
        return 0;
    const size_t classCount = engine.classes.size();
    const ReadableClass& readable = engine.classes[data[0] % classCount];
    size_t blockSize = kBlockSizes[(data[0] / classCount) % (sizeof(kBlockSizes) / sizeof(size_t))];
    std::vector<uint8_t> bytes(data + 1, data + size);

    BlockedBytes blocks(bytes, blockSize);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    ReadBinary<StreamReadTransfer>(engine, readable.classID, cacher, bytes.size());
    ReadBinary<SwappedStreamReadTransfer>(engine, readable.classID, cacher, bytes.size());
    ReadGuided(engine, readable, cacher, bytes.size(), kNoTransferOptions);
    ReadGuided(engine, readable, cacher, bytes.size(), kTransferSwapEndianess);
    DriveReader(cacher, bytes.size(), bytes.data(), bytes.size());
    return 0;
}
