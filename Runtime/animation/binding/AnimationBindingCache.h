#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/objects/modules/AnimationInterface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class MonoBehaviour;
class Transform;

// One animatable field of a class or script class: float and bool fields of native components, float, bool
// and engine-object fields of script instances.
struct FieldBindingEntry
{
    uint32_t attribute = 0;
    // From the native object, or for script tables from the script instance.
    uint32_t offset = 0;
    int32_t kind = kCurveTargetUnbound;
    // The class of the objects a kCurveTargetScriptObject field holds; -1 for the others.
    int32_t referencedClassID = -1;
};

// The animatable fields of one class ID or one script class, sorted by attribute hash.
struct FieldBindingTable
{
    ScriptingClass* scriptClass = nullptr;
    int32_t classID = 0;
    std::vector<FieldBindingEntry> entries;

    const FieldBindingEntry* Find(uint32_t attribute) const;
};

// Resolves the hashed bindings of clips for one target to records the per-frame writer reads and writes
// without any lookup. Class tables are built from type trees on first use and kept until the library stops;
// script tables are dropped whenever the script domain reloads.
class AnimationBindingCache
{
public:
    static constexpr int32_t kClassTableCount = 321;
    static constexpr int32_t kCustomTypeCount = 25;

    AnimationBindingCache();
    ~AnimationBindingCache();
    AnimationBindingCache(const AnimationBindingCache&) = delete;
    AnimationBindingCache& operator=(const AnimationBindingCache&) = delete;

    struct Registration
    {
        int32_t classID;
        int32_t customType;
    };
    // A custom type outside 0 to 24 is not registered.
    void RegisterAnimationBinding(int32_t classID, int32_t customType, IAnimationBinding* handler);
    // Forgets the handler before its class frees it.
    void UnregisterAnimationBinding(int32_t classID, int32_t customType);
    IAnimationBinding* GetHandler(int32_t customType) const;
    const std::vector<Registration>& GetRegistrations() const { return m_Registrations; }

    // The table of the component's class ID (below kClassTableCount), built from the component on first use.
    const FieldBindingTable& GetClassTable(int32_t classID, Object& component);
    // The table of the behaviour's script class, built from the behaviour on first use.
    const FieldBindingTable& GetScriptTable(MonoBehaviour& behaviour);
    size_t GetScriptTableCount() const { return m_ScriptTables.size(); }
    void FreeScriptTables();

    uint32_t GetIsActiveAttribute() const { return m_IsActiveAttribute; }

private:
    std::vector<Registration> m_Registrations;
    std::array<IAnimationBinding*, kCustomTypeCount> m_Handlers = {};
    std::array<std::unique_ptr<FieldBindingTable>, kClassTableCount> m_ClassTables;
    std::vector<std::unique_ptr<FieldBindingTable>> m_ScriptTables;
    uint32_t m_IsActiveAttribute = 0;
};

// Binds a float curve under the transform found for the binding's path; the caller clears the target's kind
// and target first. Answers kCurveNotBound, kCurveBoundToBool or kCurveBoundToFloat (a custom binding
// answers what its handler does).
int32_t BindFloatCurve(AnimationBindingCache& cache, const CurveBinding& binding, Transform& bound,
                       CurveTarget& target);
// Binds an object curve: custom and script bindings only; answers the referenced objects' class ID.
int32_t BindObjectCurve(AnimationBindingCache& cache, const CurveBinding& binding, Transform& bound,
                        CurveTarget& target);

float GetCurveFloat(const CurveTarget& target);
// Answers whether the stored value changed (custom bindings and the active flag report no change).
bool SetCurveFloat(const CurveTarget& target, float value);
int32_t GetCurveObject(const CurveTarget& target);
bool SetCurveObject(const CurveTarget& target, int32_t instanceID);

// The CRC-32 of the path continued from a running (not complemented) CRC: "/" or "." before the name unless
// the running CRC is the initial one.
uint32_t ContinueBindingHash(uint32_t running, char separator, const char* name);

// The process-wide cache; null while the animation library is stopped.
AnimationBindingCache* GetAnimationBindingCache();
void CreateAnimationBindingCache();
void DestroyAnimationBindingCache();
