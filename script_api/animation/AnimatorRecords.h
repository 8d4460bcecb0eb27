#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"

#include <cstdint>
#include <string>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The state record of an Animator (nine 32-bit fields, 36 bytes; loop is non-zero for a looping state).
struct AnimatorStateInfo
{
    int32_t stateHash;
    int32_t pathHash;
    int32_t fullPathHash;
    float normalizedPosition;
    float length;
    float speed;
    float speedFactor;
    int32_t tagHash;
    int32_t loop;

    static constexpr const char* kPathHashDeprecation = "Use AnimatorStateInfo.fullPathHash instead.";

    int32_t get_stateHash() const { return stateHash; }
    // Deprecated: the full path hash replaces it.
    int32_t get_pathHash() const { return pathHash; }
    int32_t get_fullPathHash() const { return fullPathHash; }
    float get_normalizedPosition() const { return normalizedPosition; }
    float get_length() const { return length; }
    float get_speed() const { return speed; }
    float get_speedFactor() const { return speedFactor; }
    int32_t get_tagHash() const { return tagHash; }
    bool get_loops() const { return loop != 0; }
    // The name's hash against the full path hash, then the state's, then the path hash.
    bool MatchesName(ScriptingString* name) const;
    bool MatchesTag(ScriptingString* tag) const;
};
static_assert(sizeof(AnimatorStateInfo) == 36);

// The clip record of an Animator: the clip's instance ID (0 once it is gone) and its weight.
struct AnimatorClipInfo
{
    int32_t clipInstanceID;
    float weight;

    // The clip's script object, null once it is gone.
    ScriptingObject* get_clip() const;
    float get_weight() const { return weight; }
};
static_assert(sizeof(AnimatorClipInfo) == 8);

// The record of a running transition. The kind is a bit set: bit 1 (value 2) an entry transition, bit 2
// (value 4) an exit transition.
struct AnimatorTransitionInfo
{
    int32_t fullPathHash;
    int32_t userNameHash;
    int32_t transitionNameHash;
    float normalizedPosition;
    bool fromAnyState;
    int32_t kind;

    static constexpr int32_t kEntryBit = 1 << 1;
    static constexpr int32_t kExitBit = 1 << 2;

    // The record as the engine side wrote it, with the any-state byte turned into 0 or 1.
    static AnimatorTransitionInfo FromNative(const void* record);

    int32_t get_fullPathHash() const { return fullPathHash; }
    int32_t get_userNameHash() const { return userNameHash; }
    int32_t get_transitionNameHash() const { return transitionNameHash; }
    float get_normalizedPosition() const { return normalizedPosition; }
    bool get_fromAnyState() const { return fromAnyState; }
    bool get_isEntry() const { return (kind & kEntryBit) != 0; }
    bool get_isExit() const { return (kind & kExitBit) != 0; }
    // The name's hash against the transition's name hash, then its full path hash.
    bool MatchesName(ScriptingString* name) const;
    bool MatchesUserName(ScriptingString* name) const;
};

// One bone of a skeleton description: its name and local position, rotation and scale.
struct SkeletonBone
{
    ScriptingString* name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int32_t transformModified;
};

// The engine side's form of a SkeletonBone: the name as UTF-8, the rest copied unchanged.
struct NativeSkeletonBone
{
    std::string name;
    float values[10];
    int32_t transformModified;
};
NativeSkeletonBone SkeletonBoneToNative(const SkeletonBone& bone);
SkeletonBone SkeletonBoneFromNative(const NativeSkeletonBone& bone);

// The limits of a human bone (eleven 32-bit fields).
struct HumanLimit
{
    Vector3 m_Min;
    Vector3 m_Max;
    Vector3 m_Center;
    float m_AxisLength;
    int32_t m_UseDefaultValues;
};
static_assert(sizeof(HumanLimit) == 44);

// A skeleton bone mapped to a human bone, with its limits.
struct HumanBone
{
    ScriptingString* m_BoneName;
    ScriptingString* m_HumanName;
    HumanLimit limit;

    ScriptingString* get_boneName() const { return m_BoneName; }
    void set_boneName(ScriptingString* value) { m_BoneName = value; }
    ScriptingString* get_humanName() const { return m_HumanName; }
    void set_humanName(ScriptingString* value) { m_HumanName = value; }
};

// The engine side's form of a HumanBone: both names as UTF-8, the limits copied unchanged.
struct NativeHumanBone
{
    std::string boneName;
    std::string humanName;
    HumanLimit limit;
};
NativeHumanBone HumanBoneToNative(const HumanBone& bone);
HumanBone HumanBoneFromNative(const NativeHumanBone& bone);

// The state, clip and transition records, SkeletonBone, HumanLimit and HumanBone.
void RegisterAnimatorRecords(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
