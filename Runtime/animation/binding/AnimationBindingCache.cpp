/*
 * Turns the hashed bindings of animation curves into CurveTarget records, then reads and writes
 * values through those records. BindFloatCurve and BindObjectCurve send a binding either to a
 * registered handler or to a table of field offsets, which is built from a type tree on first use
 * and searched by attribute hash. The Get and Set functions switch on the kind stored in the
 * record, so they repeat none of that searching. Script tables last until the script domain
 * reloads, class tables as long as the cache. The shared cache exists only between the create and
 * destroy calls.
 */
#include "Runtime/animation/binding/AnimationBindingCache.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/files/ObjectTypeTree.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/serialization/typetree/TypeTreeIterator.h"

#include <algorithm>
#include <cstring>

namespace
{
AnimationBindingCache* s_BindingCache = nullptr;

// Set in a type tree offset that counts from the script instance instead of the native object.
// Table entries store the offset with this bit removed.
constexpr uint32_t kScriptFieldOffsetBit = 0x80000000u;
// A UInt8 node counts as a bool only when it carries this flag; without it the field is left out
// of the tables.
constexpr uint32_t kShownAsBoolMetaFlag = 1u << 8;
constexpr uint32_t kNotAnimatableMetaFlag = 1u << 23;
// The element-type code of a class type.
constexpr uint8_t kClassTypeKind = 0x12;

bool IsSetCurveValue(float value)
{
    return value > 0.001f || value < -0.001f;
}

// Classifies a node by its type name. Anything but a float or a bool is unbound here;
// engine-object fields of scripts are recognised separately in CollectFieldEntries.
int32_t FieldKindOfNode(const TypeTreeIterator& node)
{
    const uint32_t metaFlags = node.GetNode().m_MetaFlags;
    // Tested before the type, so a flagged float is still refused. The flag covers this node
    // alone: the walk goes on to its children, which are judged by their own flags.
    if ((metaFlags & kNotAnimatableMetaFlag) != 0)
        return kCurveTargetUnbound;
    const char* type = node.GetType();
    if (std::strcmp(type, "float") == 0)
        return kCurveTargetFloat;
    if (std::strcmp(type, "bool") == 0 ||
        (std::strcmp(type, "UInt8") == 0 && (metaFlags & kShownAsBoolMetaFlag) != 0))
        return kCurveTargetBool;
    return kCurveTargetUnbound;
}

// The engine class an engine-object field of the script class holds; -1 when the field is none.
int32_t ReferencedClassOfScriptField(ScriptingClass* scriptClass, const char* name, int32_t& offset)
{
    // A null at any step of the chain class, field, type ends in -1, so a name the script class
    // does not have is simply skipped.
    ScriptingField* field = scriptClass != nullptr ? ScriptingClassFindField(scriptClass, name) : nullptr;
    ScriptingType* type = field != nullptr ? ScriptingFieldGetType(field) : nullptr;
    if (type == nullptr || ScriptingTypeGetKind(type) != kClassTypeKind)
        return -1;
    const int32_t classID = FindEngineClassIDForScriptClass(ScriptingClassFromType(type));
    offset = ScriptingFieldGetOffset(field);
    // Fields whose class maps to no engine class, to class 0 or to MonoBehaviour are refused, as
    // are negative offsets. The offset output means something only when the answer is not -1.
    if (classID == -1 || classID == 0 || classID == ClassID::MonoBehaviour || offset < 0)
        return -1;
    return classID;
}

// Walks every node below the root depth first with the running CRC of its dotted path.
void CollectFieldEntries(const TypeTreeIterator& parent, uint32_t parentCrc, bool topLevel,
                         ScriptingClass* scriptClass, std::vector<FieldBindingEntry>& entries)
{
    for (TypeTreeIterator node = parent.Children(); !node.IsEnd(); node = node.Next())
    {
        // The CRC stays unfinished here so the children can extend it; CRC32Done is applied only
        // to the copy stored in an entry. For a node x below m_Size, the stored hash is that of
        // "m_Size.x".
        const uint32_t crc = ContinueBindingHash(parentCrc, '.', node.GetName());
        const uint32_t offset = node.GetByteOffset();
        const bool scriptField = (offset & kScriptFieldOffsetBit) != 0;
        const int32_t kind = FieldKindOfNode(node);
        // Without a script class the table is for a native component and takes only offsets into
        // the native object; with one it takes only offsets into the script instance. Mixing them
        // would add an offset to the wrong base in LookUpField.
        if (scriptClass == nullptr)
        {
            if (!scriptField && kind != kCurveTargetUnbound)
                entries.push_back({CRC32Done(crc), offset, kind, -1});
        }
        else if (scriptField)
        {
            int32_t fieldOffset = -1;
            if (kind != kCurveTargetUnbound && offset != TypeTree::kNoByteOffset)
                entries.push_back({CRC32Done(crc), offset & ~kScriptFieldOffsetBit, kind, -1});
            else if (topLevel)
            {
                // Engine-object fields are looked up by name in the script class itself, which
                // works only for fields declared at the top level; a nested name would be searched
                // for in the wrong class. The offset comes from the scripting field, not from the
                // tree.
                const int32_t classID =
                    ReferencedClassOfScriptField(scriptClass, node.GetName(), fieldOffset);
                if (classID != -1)
                    entries.push_back({CRC32Done(crc), static_cast<uint32_t>(fieldOffset),
                                       kCurveTargetScriptObject, classID});
            }
        }
        // Descends even when the node itself gave an entry or was refused, since a struct is
        // unbound but its floats may be bindable.
        CollectFieldEntries(node, crc, false, scriptClass, entries);
    }
}

// Builds the table from one live object; the offsets are then reused for other objects looked up
// under the same class ID or script class.
std::unique_ptr<FieldBindingTable> BuildFieldTable(Object& component, int32_t classID,
                                                   ScriptingClass* scriptClass)
{
    auto table = std::make_unique<FieldBindingTable>();
    table->classID = classID;
    table->scriptClass = scriptClass;
    TypeTree tree;
    GenerateObjectTypeTree(component, tree, kNoTransferOptions);
    CollectFieldEntries(tree.Root(), CRC32Begin(), true, scriptClass, table->entries);
    // Find does a binary search, so the entries must be in attribute order. The sort is stable, so
    // of two entries with the same hash the one met first in the walk stays first, and that is the
    // one Find returns.
    std::stable_sort(table->entries.begin(), table->entries.end(),
                     [](const FieldBindingEntry& a, const FieldBindingEntry& b)
                     { return a.attribute < b.attribute; });
    return table;
}

// Registered for script domain reloads. It reads the global again on each call and does nothing
// when there is no cache.
void FreeScriptTablesOfCache()
{
    if (s_BindingCache != nullptr)
        s_BindingCache->FreeScriptTables();
}

// Undoes a partly filled record after a failed binding.
void ClearTarget(CurveTarget& target)
{
    target.address = nullptr;
    target.kind = kCurveTargetUnbound;
    target.target = nullptr;
}

// Finds the binding's attribute in the table and fills the record with base plus offset. The base
// must match the table: the native object for a class table, the script instance for a script
// table.
int32_t LookUpField(const FieldBindingTable& table, const CurveBinding& binding, unsigned char* base,
                    Object& component, CurveTarget& target)
{
    const FieldBindingEntry* entry = table.Find(binding.attribute);
    if (entry == nullptr)
    {
        target.kind = kCurveTargetUnbound;
        return kCurveNotBound;
    }
    target.address = base + entry->offset;
    target.kind = entry->kind;
    target.handler = nullptr;
    target.target = &component;
    // The field's kind must suit the curve's: float curves take bool and float fields, object
    // curves take only engine-object fields and answer the class ID those fields hold. A mismatch,
    // such as an object curve on a float field, falls through and the record is cleared.
    if (binding.isObjectCurve == 0 && entry->kind == kCurveTargetBool)
        return kCurveBoundToBool;
    if (binding.isObjectCurve == 0 && entry->kind == kCurveTargetFloat)
        return kCurveBoundToFloat;
    if (binding.isObjectCurve != 0 && entry->kind == kCurveTargetScriptObject)
        return entry->referencedClassID;
    ClearTarget(target);
    return kCurveNotBound;
}

// The game object's script behaviour running the binding's script (which must be a MonoScript).
MonoBehaviour* FindScriptBehaviour(GameObject& gameObject, int32_t scriptID)
{
    Object* script = DereferencePPtr(scriptID);
    if (script == nullptr || !IsDerivedFrom(script->GetClassID(), ClassID::MonoScript))
        return nullptr;
    // The first matching component wins, so when the same script is on the object twice, the later
    // copy is not bound.
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        auto* behaviour = DynamicCast<MonoBehaviour>(&gameObject.GetComponentAtIndex(i));
        if (behaviour != nullptr && behaviour->GetScriptInstanceID() == scriptID)
            return behaviour;
    }
    return nullptr;
}

int32_t BindScriptField(AnimationBindingCache& cache, const CurveBinding& binding, GameObject& gameObject,
                        CurveTarget& target)
{
    MonoBehaviour* behaviour = FindScriptBehaviour(gameObject, binding.script);
    ScriptingObject* instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    // Covers both a missing behaviour and a behaviour with no script instance, as the instance
    // address is the base of the field offsets.
    if (instance == nullptr)
        return kCurveNotBound;
    const FieldBindingTable& table = cache.GetScriptTable(*behaviour);
    return LookUpField(table, binding, reinterpret_cast<unsigned char*>(instance), *behaviour, target);
}

// Binds through the handler registered for the custom type. The component is found by script for
// MonoBehaviour bindings and by class otherwise.
int32_t BindCustom(AnimationBindingCache& cache, const CurveBinding& binding, GameObject& gameObject,
                   CurveTarget& target)
{
    Object* component = binding.classID == ClassID::MonoBehaviour
                            ? FindScriptBehaviour(gameObject, binding.script)
                            : gameObject.FindComponentDerived(binding.classID);
    IAnimationBinding* handler = cache.GetHandler(binding.customType);
    if (component == nullptr || handler == nullptr)
        return kCurveNotBound;
    // The record is filled before BindTarget is called, so the handler can overwrite any part of
    // it, such as the address or its own data.
    target.address = nullptr;
    target.handlerData = 0;
    target.kind = binding.customType;
    target.handler = handler;
    target.target = component;
    const int32_t result = handler->BindTarget(*component, binding, target);
    if (result == kCurveNotBound)
        ClearTarget(target);
    return result;
}

int32_t BindComponentField(AnimationBindingCache& cache, const CurveBinding& binding, GameObject& gameObject,
                           CurveTarget& target)
{
    Component* component = gameObject.FindComponentDerived(binding.classID);
    // The class ID indexes a fixed array in GetClassTable, so IDs from kClassTableCount upwards
    // are turned away here.
    if (component == nullptr || binding.classID >= AnimationBindingCache::kClassTableCount)
        return kCurveNotBound;
    const FieldBindingTable& table = cache.GetClassTable(binding.classID, *component);
    return LookUpField(table, binding, reinterpret_cast<unsigned char*>(component), *component, target);
}
} // namespace

// Binary search for the first entry with the hash; null when there is none. The pointer refers
// into the entries vector and is valid as long as the table.
const FieldBindingEntry* FieldBindingTable::Find(uint32_t attribute) const
{
    const auto found = std::lower_bound(entries.begin(), entries.end(), attribute,
                                        [](const FieldBindingEntry& entry, uint32_t wanted)
                                        { return entry.attribute < wanted; });
    return found != entries.end() && found->attribute == attribute ? &*found : nullptr;
}

// The initial CRC makes ContinueBindingHash leave out the separator, so this is the hash of plain
// "m_IsActive". It is computed once and compared with each game object binding.
AnimationBindingCache::AnimationBindingCache()
    : m_IsActiveAttribute(CRC32Done(ContinueBindingHash(CRC32Begin(), '.', "m_IsActive")))
{
}

// The tables are freed through their unique_ptrs. Handlers are held as raw pointers and are not
// deleted, so they belong to whoever registered them.
AnimationBindingCache::~AnimationBindingCache() = default;

void AnimationBindingCache::RegisterAnimationBinding(int32_t classID, int32_t customType,
                                                     IAnimationBinding* handler)
{
    if (customType < 0 || customType >= kCustomTypeCount)
        return;
    m_Registrations.push_back({classID, customType});
    // Slots are keyed by custom type alone: a second registration for the same type replaces the
    // handler, while the registration list keeps both pairs.
    m_Handlers[static_cast<size_t>(customType)] = handler;
}

void AnimationBindingCache::UnregisterAnimationBinding(int32_t classID, int32_t customType)
{
    if (customType < 0 || customType >= kCustomTypeCount)
        return;
    std::erase_if(m_Registrations, [&](const Registration& registration)
                  { return registration.classID == classID && registration.customType == customType; });
    // With the slot empty, GetHandler answers null and BindCustom reports new bindings of this
    // type as not bound. Records bound earlier still hold the handler's pointer.
    m_Handlers[static_cast<size_t>(customType)] = nullptr;
}

IAnimationBinding* AnimationBindingCache::GetHandler(int32_t customType) const
{
    if (customType < 0 || customType >= kCustomTypeCount)
        return nullptr;
    return m_Handlers[static_cast<size_t>(customType)];
}

// The class ID is used as an index without a check, so the caller must keep it within 0 to
// kClassTableCount - 1, as BindComponentField does for the upper end.
const FieldBindingTable& AnimationBindingCache::GetClassTable(int32_t classID, Object& component)
{
    std::unique_ptr<FieldBindingTable>& table = m_ClassTables[static_cast<size_t>(classID)];
    if (table == nullptr)
        table = BuildFieldTable(component, classID, nullptr);
    return *table;
}

const FieldBindingTable& AnimationBindingCache::GetScriptTable(MonoBehaviour& behaviour)
{
    ScriptingClass* scriptClass = behaviour.GetScriptClass();
    for (const std::unique_ptr<FieldBindingTable>& table : m_ScriptTables)
        if (table->scriptClass == scriptClass)
            return *table;
    // The vector holds pointers, so growing it moves no table and references handed out earlier
    // stay valid until FreeScriptTables.
    m_ScriptTables.push_back(BuildFieldTable(behaviour, ClassID::MonoBehaviour, scriptClass));
    return *m_ScriptTables.back();
}

void AnimationBindingCache::FreeScriptTables()
{
    // Tables are keyed by ScriptingClass pointers and hold offsets into script instances, both of
    // which belong to the script domain being replaced.
    m_ScriptTables.clear();
}

int32_t BindFloatCurve(AnimationBindingCache& cache, const CurveBinding& binding, Transform& bound,
                       CurveTarget& target)
{
    GameObject* gameObject = bound.GetGameObject();
    if (gameObject == nullptr)
        return kCurveNotBound;
    // Custom types come first, so a handler can take over a binding of any class, including those
    // treated specially below.
    if (binding.customType != 0)
        return BindCustom(cache, binding, *gameObject, target);
    if (binding.classID == ClassID::MonoBehaviour)
        return BindScriptField(cache, binding, *gameObject, target);
    // Reported as a float, but the record is left as the caller cleared it; no address is stored
    // for these curves.
    if (binding.classID == ClassID::Animator)
        return kCurveBoundToFloat;
    if (binding.classID == ClassID::GameObject)
    {
        // The active flag is the only game object attribute that binds, and a binding whose path
        // is 0 is refused.
        if (binding.attribute != cache.GetIsActiveAttribute() || binding.path == 0)
            return kCurveNotBound;
        target.address = nullptr;
        target.kind = kCurveTargetActiveFlag;
        target.handler = nullptr;
        target.target = gameObject;
        return kCurveBoundToBool;
    }
    return BindComponentField(cache, binding, *gameObject, target);
}

int32_t BindObjectCurve(AnimationBindingCache& cache, const CurveBinding& binding, Transform& bound,
                        CurveTarget& target)
{
    GameObject* gameObject = bound.GetGameObject();
    if (gameObject == nullptr)
        return kCurveNotBound;
    if (binding.customType != 0)
        return BindCustom(cache, binding, *gameObject, target);
    if (binding.classID == ClassID::MonoBehaviour)
        return BindScriptField(cache, binding, *gameObject, target);
    // Class tables hold no object fields, so an object curve on a native component binds only
    // through a custom handler.
    return kCurveNotBound;
}

float GetCurveFloat(const CurveTarget& target)
{
    switch (target.kind)
    {
    case kCurveTargetFloat:
        return *static_cast<const float*>(target.address);
    case kCurveTargetBool:
        return *static_cast<const uint8_t*>(target.address) != 0 ? 1.0f : 0.0f;
    case kCurveTargetActiveFlag:
        return static_cast<const GameObject*>(target.target)->IsSelfActive() ? 1.0f : 0.0f;
    default:
        // Kinds with a handler are read through it; a record without one reads as 0, so an unbound
        // curve yields a plain value.
        return target.handler != nullptr ? target.handler->GetFloatValue(target) : 0.0f;
    }
}

bool SetCurveFloat(const CurveTarget& target, float value)
{
    switch (target.kind)
    {
    case kCurveTargetFloat:
    {
        float& stored = *static_cast<float*>(target.address);
        // An exact comparison, so any difference in value counts as a change, and writing NaN
        // always does.
        const bool changed = stored != value;
        stored = value;
        return changed;
    }
    case kCurveTargetBool:
    {
        uint8_t& stored = *static_cast<uint8_t*>(target.address);
        const uint8_t written = IsSetCurveValue(value) ? 1 : 0;
        const bool changed = stored != written;
        stored = written;
        return changed;
    }
    case kCurveTargetActiveFlag:
        // Goes through SetActive and not a plain write, as the record for this kind has no
        // address.
        static_cast<GameObject*>(target.target)->SetActive(IsSetCurveValue(value));
        return false;
    default:
        if (target.handler != nullptr)
            target.handler->SetFloatValue(target, value);
        return false;
    }
}

int32_t GetCurveObject(const CurveTarget& target)
{
    if (target.kind == kCurveTargetScriptObject)
    {
        // The field in the script instance holds a pointer to the wrapper object, so it is read as
        // a pointer and turned into an instance ID; an empty field gives 0.
        ScriptingObject* held = *static_cast<ScriptingObject* const*>(target.address);
        return held != nullptr ? ScriptingObjectGetInstanceID(held) : 0;
    }
    return target.handler != nullptr ? target.handler->GetPPtrValue(target) : 0;
}

bool SetCurveObject(const CurveTarget& target, int32_t instanceID)
{
    if (target.kind == kCurveTargetScriptObject)
    {
        ScriptingObject*& held = *static_cast<ScriptingObject**>(target.address);
        ScriptingObject* wrapper = GetScriptingWrapperForInstanceID(instanceID);
        // Compares wrapper pointers, not instance IDs.
        const bool changed = held != wrapper;
        held = wrapper;
        return changed;
    }
    if (target.handler != nullptr)
        target.handler->SetPPtrValue(target, instanceID);
    return false;
}

uint32_t ContinueBindingHash(uint32_t running, char separator, const char* name)
{
    // Only a running CRC that has already taken in a name gets a separator: from the initial
    // value, "a" then "b" with '.' gives the CRC of "a.b", not ".a.b".
    if (running != CRC32Begin())
        running = CRC32Update(running, &separator, 1);
    return CRC32Update(running, name, std::strlen(name));
}

AnimationBindingCache* GetAnimationBindingCache()
{
    return s_BindingCache;
}

void CreateAnimationBindingCache()
{
    // A second call keeps the existing cache with its handlers and tables, and does not register
    // the reload callback twice.
    if (s_BindingCache != nullptr)
        return;
    s_BindingCache = OXLEN_NEW(AnimationBindingCache, kMemAnimation);
    GetGlobalCallbacks().Register(kScriptDomainReloadCallbacks, &FreeScriptTablesOfCache);
}

void DestroyAnimationBindingCache()
{
    if (s_BindingCache == nullptr)
        return;
    // The callback is removed before the cache is deleted, and the pointer is set to null
    // afterwards, so a reload cannot reach freed tables.
    GetGlobalCallbacks().Unregister(kScriptDomainReloadCallbacks, &FreeScriptTablesOfCache);
    OXLEN_DELETE(s_BindingCache, kMemAnimation);
    s_BindingCache = nullptr;
}
