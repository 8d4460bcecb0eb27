#pragma once
#include "Runtime/foundation/jobs/JobWaitHandle.h"

#include <cstddef>
#include <cstdint>

class Component;
class Matrix4x4f;
class Object;

// A custom animation binding: how the animation module reads and writes one animatable property of a class
// that its generic bindings do not reach. The animation module calls it while it binds and samples clips.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;
    virtual float GetFloatValue(Object& bound) const = 0;
    virtual void SetFloatValue(Object& bound, float value) const = 0;
    // Object-reference curves: the referenced object's instance ID.
    virtual void SetPPtrValue(Object& bound, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(Object& bound) const = 0;
    // Whether the binding drives the curve's property path; when it does, the binding's attribute.
    virtual bool GenerateBinding(const char* attributePath, bool isObjectReferenceCurve,
                                 uint32_t& attribute) const = 0;
    // The class of the objects an object-reference curve of the binding may hold.
    virtual int32_t GetPPtrClassID() const = 0;
};

// What a bone-matrix job of a skinned mesh asks of the animation module: for each bone i, the pose matrix of
// skeleton node skeletonIndices[i] of the animator's current pose relative to node rootIndex, times bind
// pose i when bind poses are given, written to output[i].
struct AnimatorSkinJobData
{
    Component* animator = nullptr;
    const uint16_t* skeletonIndices = nullptr;
    uint16_t rootIndex = 0;
    int32_t boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;
    Matrix4x4f* output = nullptr;
};

// The animation module as the rest of the engine reaches it (GetVantorAnimation, ModuleInterfaces.h; null
// while the module is absent, and then nothing is registered and no mesh is skinned by an animator): the
// classes with custom bindings register them, and the skinned mesh renderer maps its bones to an animator's
// skeleton and has its bone matrices made from the animator's pose. The animator (class 95) is a component of
// the module; its event 3 means that its binding data went away.
class IAnimation
{
public:
    virtual ~IAnimation() = default;

    // Properties of objects of the class are bound through the binding type, driven by the binding (one a
    // type); the registering class keeps the binding and frees it at its clean-up.
    virtual void RegisterBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding) = 0;
    // The fence of the animator's evaluation job; whoever replaces it makes later waiters wait for its own.
    virtual JobWaitHandle& GetAnimatorJobFence(Component& animator) = 0;
    // The skeleton node index of each name hash; false when the animator has no avatar or a hash is not
    // found (the module reports it).
    virtual bool GetSkeletonIndices(Component& animator, const uint32_t* nameHashes, size_t count,
                                    uint16_t* indices) = 0;
    // Runs on a worker thread.
    virtual void CalculateSkinMatrices(const AnimatorSkinJobData& data) = 0;
};
