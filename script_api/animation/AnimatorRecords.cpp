/*
 * Compares names with the hashes in the animator's value records and converts transition and bone
 * records between their engine and script forms. Name tests hash the given text with
 * Animator::StringToHash and compare numbers, so they need that binding's slot filled and never
 * see the original names. Conversions copy plain values and translate strings between UTF-8 and
 * script strings. The registration at the end describes the records to the script runtime.
 */
#include "script_api/animation/AnimatorRecords.h"

#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "script_api/animation/Animator.h"

#include <cstring>

namespace OxlenEngine
{
namespace
{
// The engine side's transition record: the any-state flag is one byte that may hold any value.
struct NativeTransitionInfo
{
    int32_t fullPathHash;
    int32_t userNameHash;
    int32_t transitionNameHash;
    float normalizedPosition;
    // Kept as a byte because a C++ bool holding anything but 0 or 1 is undefined to read;
    // FromNative turns it into a proper bool.
    uint8_t fromAnyState;
    int32_t kind;
};
// Four 4-byte fields, the flag with three bytes of padding and kind make 24 bytes on the native
// side. A field added to just one of the two records normally stops the build here.
static_assert(sizeof(NativeTransitionInfo) == sizeof(AnimatorTransitionInfo));

// Passes the size along, so the length comes from the string and not from a search for its
// terminator.
ScriptingString* NewText(const std::string& utf8)
{
    return script_runtime::NewStringFromUtf8(utf8.c_str(), utf8.size());
}
} // namespace

// The name may be given in any form that one of the three hashes was made from. It is hashed once
// and compared three times. Null and empty names hash to 0, so they match a record in which one of
// these hashes is 0.
bool AnimatorStateInfo::MatchesName(ScriptingString* name) const
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == stateHash || hash == pathHash;
}

// A null or empty tag hashes to 0 and so matches a state whose tagHash is 0.
bool AnimatorStateInfo::MatchesTag(ScriptingString* tag) const
{
    return Animator::StringToHash(tag) == tagHash;
}

// The record stores only an instance ID, so the object is looked up anew on each call and the
// record itself keeps no reference to the clip.
ScriptingObject* AnimatorClipInfo::get_clip() const
{
    return GetScriptingWrapperForInstanceID(clipInstanceID);
}

// Takes an untyped pointer because the native struct is local to these definitions. The caller
// must supply a full record of that layout, as its whole size is read.
AnimatorTransitionInfo AnimatorTransitionInfo::FromNative(const void* record)
{
    NativeTransitionInfo native;
    // Copying the bytes avoids any demand on the alignment or declared type of the source.
    std::memcpy(&native, record, sizeof(native));
    AnimatorTransitionInfo info{};
    info.fullPathHash = native.fullPathHash;
    info.userNameHash = native.userNameHash;
    info.transitionNameHash = native.transitionNameHash;
    info.normalizedPosition = native.normalizedPosition;
    // Any nonzero byte becomes true: 2, for instance, gives true, where a raw copy would put an
    // invalid value into the bool.
    info.fromAnyState = native.fromAnyState != 0;
    info.kind = native.kind;
    return info;
}

// Accepts the transition's own name or its full path. The user name is left out on purpose of the
// test and has its own method below; an empty name, hashing to 0, matches when either hash is 0.
bool AnimatorTransitionInfo::MatchesName(ScriptingString* name) const
{
    if (Animator::StringToHash(name) == transitionNameHash)
        return true;
    return Animator::StringToHash(name) == fullPathHash;
}

bool AnimatorTransitionInfo::MatchesUserName(ScriptingString* name) const
{
    return Animator::StringToHash(name) == userNameHash;
}

// The name becomes a UTF-8 string owned by the native record, so the result does not depend on the
// script string afterwards.
NativeSkeletonBone SkeletonBoneToNative(const SkeletonBone& bone)
{
    NativeSkeletonBone native;
    native.name = script_runtime::StringToUtf8(bone.name);
    // Guards the copy below, which starts at position and runs on through rotation and scale.
    // Those three fields must stay adjacent and in this order; the check covers their total size.
    static_assert(sizeof(native.values) ==
                  sizeof(bone.position) + sizeof(bone.rotation) + sizeof(bone.scale));
    std::memcpy(native.values, &bone.position, sizeof(native.values));
    native.transformModified = bone.transformModified;
    return native;
}

// The reverse of SkeletonBoneToNative: the name becomes a new script string, and one copy fills
// position, rotation and scale from the same value order.
SkeletonBone SkeletonBoneFromNative(const NativeSkeletonBone& native)
{
    SkeletonBone bone{};
    bone.name = NewText(native.name);
    std::memcpy(&bone.position, native.values, sizeof(native.values));
    bone.transformModified = native.transformModified;
    return bone;
}

// The braces fill the fields by position: bone name, human name, limit. Both names have the same
// type, so swapping them would still compile and silently exchange the two.
NativeHumanBone HumanBoneToNative(const HumanBone& bone)
{
    return {script_runtime::StringToUtf8(bone.m_BoneName), script_runtime::StringToUtf8(bone.m_HumanName),
            bone.limit};
}

// Allocates two new script strings, so converting a bone there and back gives equal texts in
// different string objects. The limit is carried over as a value.
HumanBone HumanBoneFromNative(const NativeHumanBone& native)
{
    return {NewText(native.boneName), NewText(native.humanName), native.limit};
}

// Field names and their order describe the records to scripts, so a field added to a struct needs
// an entry here as well. Most fields are private and read through getters.
void RegisterAnimatorRecords(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    // The obsolete mark follows get_pathHash directly because it applies to the method before it;
    // moved down a line it would mark get_fullPathHash.
    image.ValueType<AnimatorStateInfo>("OxlenEngine", "AnimatorStateInfo")
        .Field<&AnimatorStateInfo::stateHash>("stateHash", kPrivate)
        .Field<&AnimatorStateInfo::pathHash>("pathHash", kPrivate)
        .Field<&AnimatorStateInfo::fullPathHash>("fullPathHash", kPrivate)
        .Field<&AnimatorStateInfo::normalizedPosition>("normalizedPosition", kPrivate)
        .Field<&AnimatorStateInfo::length>("length", kPrivate)
        .Field<&AnimatorStateInfo::speed>("speed", kPrivate)
        .Field<&AnimatorStateInfo::speedFactor>("speedFactor", kPrivate)
        .Field<&AnimatorStateInfo::tagHash>("tagHash", kPrivate)
        .Field<&AnimatorStateInfo::loop>("loop", kPrivate)
        .Method<&AnimatorStateInfo::get_stateHash>("get_stateHash")
        .Method<&AnimatorStateInfo::get_pathHash>("get_pathHash")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute(AnimatorStateInfo::kPathHashDeprecation))
        .Method<&AnimatorStateInfo::get_fullPathHash>("get_fullPathHash")
        .Method<&AnimatorStateInfo::get_normalizedPosition>("get_normalizedPosition")
        .Method<&AnimatorStateInfo::get_length>("get_length")
        .Method<&AnimatorStateInfo::get_speed>("get_speed")
        .Method<&AnimatorStateInfo::get_speedFactor>("get_speedFactor")
        .Method<&AnimatorStateInfo::get_tagHash>("get_tagHash")
        .Method<&AnimatorStateInfo::get_loops>("get_loops")
        .Method<&AnimatorStateInfo::MatchesName>("MatchesName")
        .Method<&AnimatorStateInfo::MatchesTag>("MatchesTag");
    image.ValueType<AnimatorClipInfo>("OxlenEngine", "AnimatorClipInfo")
        .Field<&AnimatorClipInfo::clipInstanceID>("clipInstanceID", kPrivate)
        .Field<&AnimatorClipInfo::weight>("weight", kPrivate)
        .Method<&AnimatorClipInfo::get_clip>("get_clip")
        .Method<&AnimatorClipInfo::get_weight>("get_weight");
    image.ValueType<AnimatorTransitionInfo>("OxlenEngine", "AnimatorTransitionInfo")
        .Field<&AnimatorTransitionInfo::fullPathHash>("fullPathHash", kPrivate)
        .Field<&AnimatorTransitionInfo::userNameHash>("userNameHash", kPrivate)
        .Field<&AnimatorTransitionInfo::transitionNameHash>("transitionNameHash", kPrivate)
        .Field<&AnimatorTransitionInfo::normalizedPosition>("normalizedPosition", kPrivate)
        .Field<&AnimatorTransitionInfo::fromAnyState>("fromAnyState", kPrivate)
        .Field<&AnimatorTransitionInfo::kind>("kind", kPrivate)
        .Method<&AnimatorTransitionInfo::get_fullPathHash>("get_fullPathHash")
        .Method<&AnimatorTransitionInfo::get_userNameHash>("get_userNameHash")
        .Method<&AnimatorTransitionInfo::get_transitionNameHash>("get_transitionNameHash")
        .Method<&AnimatorTransitionInfo::get_normalizedPosition>("get_normalizedPosition")
        .Method<&AnimatorTransitionInfo::get_fromAnyState>("get_fromAnyState")
        .Method<&AnimatorTransitionInfo::get_isEntry>("get_isEntry")
        .Method<&AnimatorTransitionInfo::get_isExit>("get_isExit")
        .Method<&AnimatorTransitionInfo::MatchesName>("MatchesName")
        .Method<&AnimatorTransitionInfo::MatchesUserName>("MatchesUserName");
    // The fields use the default attributes and there are no accessors, so scripts work on the
    // fields themselves.
    image.ValueType<SkeletonBone>("OxlenEngine", "SkeletonBone")
        .Field<&SkeletonBone::name>("name")
        .Field<&SkeletonBone::position>("position")
        .Field<&SkeletonBone::rotation>("rotation")
        .Field<&SkeletonBone::scale>("scale")
        .Field<&SkeletonBone::transformModified>("transformModified");
    image.ValueType<HumanLimit>("OxlenEngine", "HumanLimit")
        .Field<&HumanLimit::m_Min>("m_Min", kPrivate)
        .Field<&HumanLimit::m_Max>("m_Max", kPrivate)
        .Field<&HumanLimit::m_Center>("m_Center", kPrivate)
        .Field<&HumanLimit::m_AxisLength>("m_AxisLength", kPrivate)
        .Field<&HumanLimit::m_UseDefaultValues>("m_UseDefaultValues", kPrivate);
    // Mixes both styles: the two names are private behind getters and setters, while limit is
    // registered as a field without accessors.
    image.ValueType<HumanBone>("OxlenEngine", "HumanBone")
        .Field<&HumanBone::m_BoneName>("m_BoneName", kPrivate)
        .Field<&HumanBone::m_HumanName>("m_HumanName", kPrivate)
        .Field<&HumanBone::limit>("limit")
        .Method<&HumanBone::get_boneName>("get_boneName")
        .Method<&HumanBone::set_boneName>("set_boneName")
        .Method<&HumanBone::get_humanName>("get_humanName")
        .Method<&HumanBone::set_humanName>("set_humanName");
}
} // namespace OxlenEngine
