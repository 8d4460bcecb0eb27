#pragma once
#include "Runtime/foundation/jobs/JobWaitHandle.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Component;
class Matrix4x4f;
class Object;
class IAnimationBinding;

// The identity of one animated value as clips name it: hashes instead of texts.
struct CurveBinding
{
    // CRC-32 of the transform path below the animated root, names joined by "/"; 0 for the root itself.
    uint32_t path = 0;
    // CRC-32 of the field path inside the component, names joined by "."; a custom binding's own code.
    uint32_t attribute = 0;
    // Instance ID of the script asset (class 114 only), else 0.
    int32_t script = 0;
    uint16_t classID = 0;
    // 0 for a plain field; 20 to 24 for a registered custom binding.
    uint8_t customType = 0;
    // 1 when the curve holds object references (instance IDs) instead of floats.
    uint8_t isObjectCurve = 0;
};

// What a binding resolves to: where the value lives and how it is written.
enum CurveTargetKind : int32_t
{
    kCurveTargetUnbound = 0,
    kCurveTargetFloat = 5,
    // A bool field, or a byte shown as bool.
    kCurveTargetBool = 6,
    kCurveTargetActiveFlag = 7,
    kCurveTargetScriptObject = 9,
};

// The answers of binding a curve other than a referenced object's class ID.
constexpr int32_t kCurveNotBound = -1;
constexpr int32_t kCurveBoundToBool = 100001;
constexpr int32_t kCurveBoundToFloat = 100002;

struct CurveTarget
{
    // The field's address (plain and script fields).
    void* address = nullptr;
    // The custom binding's own data (a material slot, a blend-shape index ...).
    uint64_t handlerData = 0;
    // A `CurveTargetKind`, or the custom type (20 to 24) unless the handler wrote another value.
    int32_t kind = kCurveTargetUnbound;
    IAnimationBinding* handler = nullptr;
    // The component or game object written to.
    Object* target = nullptr;
};

// A custom animation binding: how the animation module reads and writes animatable values of a class that
// its generic field bindings do not reach. The animation module calls it while it binds and samples clips.
class IAnimationBinding
{
public:
    virtual float GetFloatValue(const CurveTarget& target) const = 0;
    virtual void SetFloatValue(const CurveTarget& target, float value) const = 0;
    // Object-reference curves: the referenced object's instance ID.
    virtual void SetPPtrValue(const CurveTarget& target, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const CurveTarget& target) const = 0;
    // Whether the binding drives the curve's property path; when it does, fills the binding's attribute.
    virtual bool GenerateBinding(const char* attributePath, bool isObjectCurve,
                                 CurveBinding& binding) const = 0;
    // Binds the value of the component: kCurveNotBound, kCurveBoundToBool, kCurveBoundToFloat, or for object
    // curves the class ID of the objects the curve may hold. May write its own data into the target.
    virtual int32_t BindTarget(Object& component, const CurveBinding& binding, CurveTarget& target) const = 0;
    virtual ~IAnimationBinding() = default;
    // The attribute text of a property path of the target, empty when the binding has none.
    virtual std::string AttributeFromPropertyPath(Object&, const std::string&) const { return {}; }
    // The property path of a bound value (the target BindTarget filled), empty when the binding has none.
    virtual std::string PropertyPathFromAttribute(const CurveTarget&) const { return {}; }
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

// The animation module as the rest of the engine reaches it (GetVantorAnimation; null while the module is
// absent, and then nothing is registered and no mesh is skinned by an animator): the classes with custom
// bindings register them, and the skinned mesh renderer maps its bones to an animator's skeleton and has its
// bone matrices made from the animator's pose. The animator (class 95) is a component of the module; its
// event 3 means that its binding data went away.
class IAnimation
{
public:
    // The skeleton node index of each name hash; false when the animator has no avatar or a hash is not
    // found (the module reports it).
    virtual bool GetSkeletonIndices(Component& animator, const uint32_t* nameHashes, size_t count,
                                    uint16_t* indices) = 0;
    // Values of objects of the class are bound through the custom type, driven by the binding (one a type);
    // the registering class keeps the binding and unregisters it before it frees it at its clean-up.
    virtual void RegisterBinding(int32_t classID, int32_t customType, IAnimationBinding* binding) = 0;
    // The fence of the animator's evaluation job; whoever replaces it makes later waiters wait for its own.
    virtual JobWaitHandle& GetAnimatorJobFence(Component& animator) = 0;
    virtual ~IAnimation() = default;
    // Runs on a worker thread.
    virtual void CalculateSkinMatrices(const AnimatorSkinJobData& data) = 0;
    virtual void UnregisterBinding(int32_t classID, int32_t customType) = 0;
};

inline IAnimation* GetVantorAnimation()
{
    return ServiceSlot<IAnimation>::Get();
}
inline void SetVantorAnimation(IAnimation* animation)
{
    ServiceSlot<IAnimation>::Install(animation);
}

class Animation;

// The network state of one state of a legacy `Animation` component, in the order of its state list.
struct AnimationNetworkState
{
    uint8_t enabled = 0;
    // Never written by the provider.
    uint8_t unused[3] = {};
    float weight = 0.0f;
    // The state's time narrowed to float.
    float time = 0.0f;
};
static_assert(sizeof(AnimationNetworkState) == 12);

// How legacy networking reads and writes the states of an `Animation` component
// (GetAnimationStateNetworkProvider); both peers hold the same states in the same order, and a count never
// exceeds the state count.
class IAnimationStateNetworkProvider
{
public:
    virtual ~IAnimationStateNetworkProvider() = default;
    // Builds the states when needed.
    virtual int32_t GetStateCount(Animation& animation) = 0;
    virtual void WriteStates(Animation& animation, AnimationNetworkState* states, int32_t count) = 0;
    // Enables or disables each state, sets its weight at once (no fade) and its time.
    virtual void ReadStates(Animation& animation, const AnimationNetworkState* states, int32_t count) = 0;
};
