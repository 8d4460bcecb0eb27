/*
 * Builds a bending two-bone strip in code: avatar, clip, skinned mesh, material and controller,
 * wired to a new game object. MakeSkinnedStrip makes the assets first, wraps the clip in a
 * controller, and creates the game object once these exist. Avatar, clip and mesh hold no pointers
 * to one another here; they meet through PathHash of the bone paths, so a renamed bone must change
 * for all three. The mesh's rows, its bind poses and the avatar's rest pose share kStripBoneLength
 * for the same reason.
 */
#include "tools/datafolder/SkinnedStrip.h"
#include "tools/datafolder/AnimatorControllerAsset.h"

#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/avatar/Avatar.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/clips/DenseClipBuilder.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/skeleton/SkeletonOperations.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr const char* kHipPath = "Hip";
constexpr const char* kKneePath = "Hip/Knee";

// CRC-32 over the path's characters without the terminating zero. The avatar's node ids, the
// clip's binding and the mesh's bone hashes have to agree in this value.
uint32_t PathHash(const char* path)
{
    return CRC32Done(CRC32Update(CRC32Begin(), path, std::strlen(path)));
}

// Null when the object cannot be made, which the callers check. The cast is unchecked, so classID
// must name the class T.
template <typename T> T* Produce(int32_t classID)
{
    auto* object = static_cast<T*>(ProduceObject(classID, 0, kMemBaseObject, kCreateObjectDefault));
    if (object != nullptr)
        object->Reset();
    return object;
}

// Root, hip (at the root) and knee (a bone length up), as the mesh's bones stand.
Avatar* MakeStripAvatar()
{
    auto* avatar = Produce<Avatar>(ClassID::Avatar);
    if (avatar == nullptr)
        return nullptr;
    avatar->SetName(kStripAvatarName);
    vantor::memory::ChainedAllocator chain(Avatar::kBlockSize);
    vantor::Skeleton* skeleton = vantor::CreateSkeleton(3, 0, chain);
    // Indexed like the nodes: 0 the root, with id 0 instead of a hash, 1 the hip, 2 the knee.
    const uint32_t ids[] = {0, PathHash(kHipPath), PathHash(kKneePath)};
    for (uint32_t node = 0; node < 3; ++node)
    {
        // The parents come out as -1 (none), 0 and 1, so a parent stands before its child.
        skeleton->m_Node[node].m_ParentId = static_cast<int32_t>(node) - 1;
        skeleton->m_ID[node] = ids[node];
    }
    vantor::SkeletonPose* pose = vantor::CreateSkeletonPose(*skeleton, chain);
    // The knee's offset goes in before the copy below, so that the default pose holds it too.
    pose->m_X[2].t = {0.0f, kStripBoneLength, 0.0f, 0.0f};
    vantor::SkeletonPose* defaults = vantor::CreateSkeletonPose(*skeleton, chain);
    vantor::CopySkeletonPose(*pose, *defaults);
    avatar->SetAvatarConstant(*vantor::CreateAvatarConstant(skeleton, pose, defaults, nullptr, nullptr, -1,
                                                            vantor::xform(), chain));
    avatar->GetTOS()[ids[1]] = kHipPath;
    avatar->GetTOS()[ids[2]] = kKneePath;
    return avatar;
}

// The knee's rotation (x, y, z, w) frame by frame over one period, then the last frame again at its end.
AnimationClip* MakeStripClip()
{
    auto* clip = Produce<AnimationClip>(ClassID::AnimationClip);
    if (clip == nullptr)
        return nullptr;
    clip->SetName(kStripClipName);
    // Both ends of the period count: 4 s × 8 frames a second + 1 = 33 frames, so 132 floats. Frame
    // 32 repeats frame 0, and the loop closes without a jump.
    const int32_t frames = static_cast<int32_t>(kStripBendSeconds * kStripClipSampleRate) + 1;
    std::vector<float> samples;
    for (int32_t frame = 0; frame < frames; ++frame)
    {
        const float half =
            0.5f * StripBendDegreesAt(static_cast<float>(frame) / kStripClipSampleRate) * kPi / 180.0f;
        // A quaternion about z takes the sine and cosine of half the angle. At frame 8 (1 s) the
        // bend is 60 degrees, half of it 30, and the sample (0, 0, 0.5, 0.866).
        for (const float value : {0.0f, 0.0f, std::sin(half), std::cos(half)})
            samples.push_back(value);
    }
    vantor::memory::ChainedAllocator chain(AnimationClip::kRuntimeBlockSize);
    const vantor::ClipMuscleConstant* constant =
        vantor::CreateDenseClip(samples, 4, kStripClipSampleRate, kStripBendSeconds, true, chain);
    ClipBindingConstant bindings;
    ClipGenericBinding knee;
    // One rotation binding stands for the four curves, in the order x, y, z, w the samples were
    // pushed in.
    knee.path = PathHash(kKneePath);
    knee.attribute = kAnimatorChannelRotation;
    knee.classID = ClassID::Transform;
    bindings.genericBindings = {knee};
    clip->SetRuntimeClip(*constant, bindings);
    return clip;
}

// Two vertices a row, rows a bone length apart; the lowest row on the hip, the middle one half and half,
// the top one on the knee; bind poses at the hip and the knee.
Mesh* MakeStripMesh()
{
    auto* mesh = Produce<Mesh>(ClassID::Mesh);
    if (mesh == nullptr)
        return nullptr;
    mesh->SetName(kStripName);
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    for (int32_t row = 0; row < 3; ++row)
        for (const float x : {-0.5f * kStripWidth, 0.5f * kStripWidth})
        {
            // A vertex's index is 2 × row + side, left before right; the skinning loop below gets
            // the row back as vertex / 2.
            positions.emplace_back(x, kStripBoneLength * static_cast<float>(row), 0.0f);
            normals.emplace_back(0.0f, 0.0f, -1.0f);
        }
    mesh->SetVertices(positions.data(), 6);
    mesh->SetNormals(normals.data(), 6);
    // Facing the camera (it looks along +z).
    const uint32_t indices[] = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    mesh->SetTriangles(0, indices, 12, kPrimitiveTriangles);
    BoneInfluence skin[6] = {};
    for (int32_t vertex = 0; vertex < 6; ++vertex)
    {
        const int32_t row = vertex / 2;
        // Bone 0 is the hip, bone 1 the knee. The weights of a row add up to 1: (1, 0), (0.5,
        // 0.5), (1, 0). In the top row both entries name the knee, the second without weight.
        skin[vertex].boneIndex[0] = row == 2 ? 1 : 0;
        skin[vertex].weight[0] = row == 1 ? 0.5f : 1.0f;
        skin[vertex].boneIndex[1] = 1;
        skin[vertex].weight[1] = row == 1 ? 0.5f : 0.0f;
    }
    mesh->SetBoneWeights(skin, 6);
    // A bind pose takes a vertex from mesh space into its bone's space, so the knee's undoes its
    // rest offset. At 60 degrees the middle of the top row, (0, 2.4), becomes (0, 1.2) about the
    // knee, turns to (-1.04, 0.6) and lands at (-1.04, 1.8).
    const Matrix4x4f bindPoses[2] = {Matrix4x4f().SetIdentity(),
                                     Matrix4x4f().SetTranslation(Vector3f(0.0f, -kStripBoneLength, 0.0f))};
    mesh->SetBindposes(bindPoses, 2);
    // In the order of the bind poses and of the bone indices in the skin.
    const uint32_t bones[] = {PathHash(kHipPath), PathHash(kKneePath)};
    mesh->SetBoneNameHashes(bones, 2);
    return mesh;
}
} // namespace

std::vector<Object*> SkinnedStrip::Assets() const
{
    return {mesh, material, avatar, clip, controller};
}

float StripBendDegreesAt(float seconds)
{
    // 0.5 s gives 60 × sin(45°) = 42.4 degrees, 3 s gives -60. A positive angle turns the top
    // toward -x.
    return kStripBendDegrees * std::sin(2.0f * kPi * seconds / kStripBendSeconds);
}

SkinnedStrip MakeSkinnedStrip(Shader& colorShader)
{
    SkinnedStrip made;
    made.avatar = MakeStripAvatar();
    made.clip = MakeStripClip();
    made.mesh = MakeStripMesh();
    made.material = Produce<Material>(ClassID::Material);
    // A default SkinnedStrip, with null pointers, is the failure result; gameObject is filled in
    // last, past the final check.
    if (made.avatar == nullptr || made.clip == nullptr || made.mesh == nullptr || made.material == nullptr)
        return {};
    made.controller = MakeAnimatorController(kStripControllerName, {made.clip}, {});
    if (made.controller == nullptr)
        return {};
    made.material->SetShader(&colorShader);
    made.material->Reset();
    made.material->SetName(kStripName);
    made.material->SaveColor(GetFastPropertyID("_Color"), kStripColor);

    GameObject& gameObject = CreateGameObject(kStripName, "SkinnedMeshRenderer", "Animator", nullptr);
    gameObject.GetTransformComponent()->SetPosition(kStripPosition);
    auto* renderer =
        static_cast<SkinnedMeshRenderer*>(gameObject.FindComponentExact(ClassID::SkinnedMeshRenderer));
    made.animator = static_cast<Animator*>(gameObject.FindComponentExact(ClassID::Animator));
    if (renderer == nullptr || made.animator == nullptr)
        return {};
    renderer->SetSharedMesh(made.mesh);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(made.material->GetInstanceID(), 0);
    renderer->SetQuality(2);
    renderer->SetUpdateWhenOffscreen(true);
    // The hip and the knee have no transforms of their own; the avatar's skeleton is where they
    // exist.
    made.animator->SetHasTransformHierarchy(false);
    made.animator->SetAvatar(made.avatar);
    made.animator->SetRuntimeAnimatorController(made.controller);
    made.gameObject = &gameObject;
    return made;
}
