/*
 * Binds curves keyed by path, class and attribute name to records that a float can then be written
 * through. BindLegacyCurves finds the object for each live key and passes it to
 * ResolveLegacyCurveTarget, which tries the resolver for the class and, except for materials,
 * falls back to the type tree. The result is an address and a kind word whose upper bits may carry
 * a property ID, component or blend shape index. SetLegacyCurveFloat unpacks the same word, so the
 * packing here and the unpacking there must change together.
 */
#include "Runtime/animation/binding/LegacyCurveBinding.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/serialization/typetree/TypeTreeIterator.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <cstdlib>
#include <string>
#include <unordered_set>

namespace
{
constexpr uint32_t kBoolShownMetaFlag = 1u << 8;
// Marks a type tree offset that counts from the script instance and not from the component.
constexpr uint32_t kScriptDataOffsetBit = 0x80000000u;

// Values within 0.001 of zero count as off, so 0.0005 clears a bool field and -0.5 sets it.
bool IsNonZeroCurveValue(float value)
{
    return value > 0.001f || value < -0.001f;
}

// "[N]." selects slot N; the property name runs to the next "."; the letter after it picks the component.
bool ResolveMaterialAttribute(std::string_view attribute, void*& address, int32_t& kindWord)
{
    size_t slot = 0;
    std::string_view rest = attribute;
    if (!attribute.empty() && attribute.front() == '[')
    {
        const size_t dot = attribute.find('.');
        if (dot == std::string_view::npos)
            return false;
        // Parses the digits after the bracket, stopping at "]". Negative numbers become slot 0,
        // and so does text that is not a number.
        slot = static_cast<size_t>(
            std::max(0L, std::strtol(std::string(attribute.substr(1)).c_str(), nullptr, 10)));
        rest = attribute.substr(dot + 1);
    }
    // With no further dot the whole rest is the name and the curve drives a plain float.
    // Otherwise, for "[2]._Color.g", the slot is 2, the name "_Color" and the component 1.
    const size_t dot = rest.find('.');
    const std::string name(rest.substr(0, dot));
    int32_t kind = kLegacyCurveMaterialFloat;
    int32_t component = 0;
    if (dot != std::string_view::npos)
    {
        // A name that ends in a dot gives '\0' here and is refused by the default case.
        const char letter = dot + 1 < rest.size() ? rest[dot + 1] : '\0';
        const char last = attribute.back();
        kind = kLegacyCurveMaterialComponent;
        switch (letter)
        {
        case 'r':
            // Unlike the other letters, 'r' counts only as the last character, so a longer word
            // beginning with r is refused.
            if (dot + 2 != rest.size())
                return false;
            component = 0;
            break;
        case 'x':
            component = 0;
            break;
        case 'y':
        case 'g':
            component = 1;
            break;
        case 'z':
        case 'b':
            component = 2;
            break;
        case 'w':
        case 'a':
            component = 3;
            break;
        case 's':
            kind = kLegacyCurveMaterialScaleOffset;
            // Scale and offset share one set of four components: scale x and y are 0 and 1, offset
            // x and y are 2 and 3. Only the attribute's last character decides between them, and
            // anything but 'x' counts as y.
            component = last == 'x' ? 0 : 1;
            break;
        case 'o':
            kind = kLegacyCurveMaterialScaleOffset;
            component = last == 'x' ? 2 : 3;
            break;
        default:
            return false;
        }
    }
    const int32_t propertyID = GetFastPropertyID(name.c_str());
    // The address field carries the slot number as an integer, not a pointer; it must never be
    // dereferenced. SetLegacyCurveFloat casts it back.
    address = reinterpret_cast<void*>(slot);
    // The kind takes the low 4 bits, the property ID the next 24 and the component the top 4.
    // Property 5 with component 1 adds 0x10000050 to the kind. IDs are cut to 24 bits.
    kindWord = kind | static_cast<int32_t>((static_cast<uint32_t>(propertyID) & 0xFFFFFFu) << 4) |
               static_cast<int32_t>(static_cast<uint32_t>(component) << 28);
    return true;
}

bool ResolveBlendShape(Object& target, std::string_view attribute, void*& address, int32_t& kindWord)
{
    constexpr std::string_view kPrefix = "blendShape.";
    if (!attribute.starts_with(kPrefix))
        return false;
    // A channel can be resolved only against a mesh, so a target of another class or a renderer
    // without a mesh fails. The index belongs to the mesh assigned at this moment.
    auto* renderer = DynamicCast<SkinnedMeshRenderer>(&target);
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr)
        return false;
    const int32_t index =
        mesh->GetBlendShapeData().GetChannelIndex(std::string(attribute.substr(kPrefix.size())).c_str());
    if (index < 0)
        return false;
    address = renderer;
    // The index sits above the 4 kind bits: channel 3 adds 0x30, and SetLegacyCurveFloat gets 3
    // back by shifting right by 4.
    kindWord = kLegacyCurveBlendShape | (index << 4);
    return true;
}

// Resolves any other attribute as a path in the target's type tree. Only float, bool, and material
// or sprite reference fields are accepted.
bool ResolveTypeTreeField(LegacyTypeTreeCache& cache, Object& target, std::string_view attribute,
                          void*& address, int32_t& kindWord)
{
    // Declared here so that it outlives the reference returned by GetTree, should the tree be
    // built in it.
    TypeTree scratch;
    const TypeTree& tree = cache.GetTree(target, scratch);
    const TypeTreeIterator field = FindTypeTreeNodeByPath(tree.Root(), std::string(attribute).c_str());
    if (field.IsEnd() || field.GetByteOffset() == TypeTree::kNoByteOffset)
        return false;
    const std::string_view type = field.GetType();
    int32_t kind = kLegacyCurveUnbound;
    if (type == "float")
        kind = kLegacyCurveFloatField;
    else if (type == "bool" || (type == "UInt8" && (field.GetNode().m_MetaFlags & kBoolShownMetaFlag) != 0))
        kind = kLegacyCurveBoolField;
    else if (type == "PPtr<Material>")
        kind = kLegacyCurveMaterialReference;
    else if (type == "PPtr<Sprite>")
        kind = kLegacyCurveSpriteReference;
    else
        return false;
    const uint32_t offset = field.GetByteOffset();
    unsigned char* base = reinterpret_cast<unsigned char*>(&target);
    // Script fields live in the script instance, so the base is swapped before the offset is
    // added: 0x80000010 means 0x10 bytes into the instance. A behaviour without an instance cannot
    // be bound.
    if ((offset & kScriptDataOffsetBit) != 0)
    {
        auto* behaviour = DynamicCast<MonoBehaviour>(&target);
        base = behaviour != nullptr ? reinterpret_cast<unsigned char*>(behaviour->GetInstance()) : nullptr;
        if (base == nullptr)
            return false;
    }
    address = base + (offset & ~kScriptDataOffsetBit);
    kindWord = kind;
    return true;
}

// The component of the key's class on the game object (the game object itself for class 1, its renderer
// for a material key, the behaviour running the key's script for class 114).
Object* FindCurveTargetObject(GameObject& gameObject, const LegacyCurveKey& key)
{
    if (key.classID == ClassID::GameObject)
        return &gameObject;
    // Materials are not components, so the renderer stands in for them and the slot is taken from
    // the attribute.
    if (key.classID == ClassID::Material)
        return gameObject.FindComponentDerived(ClassID::Renderer);
    if (key.classID == ClassID::MonoBehaviour)
    {
        for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            auto* behaviour = DynamicCast<MonoBehaviour>(&gameObject.GetComponentAtIndex(i));
            if (behaviour != nullptr && behaviour->GetScriptInstanceID() == key.scriptID)
                return behaviour;
        }
        return nullptr;
    }
    return gameObject.FindComponentDerived(key.classID);
}

void CollectAnimatedRoots(Transform& transform, const std::unordered_set<const Transform*>& marked,
                          std::vector<Transform*>& animatedRoots)
{
    // Stops at the first marked transform on each branch. If A and A/B/C are both marked, only A
    // is listed, so no listed root lies below another.
    if (marked.contains(&transform))
    {
        animatedRoots.push_back(&transform);
        return;
    }
    for (size_t i = 0; i < transform.GetChildCount(); ++i)
        CollectAnimatedRoots(transform.GetChild(i), marked, animatedRoots);
}
} // namespace

// Resolves one attribute on a target already found. The target must really be of the given class,
// as the Transform case casts without a check; for a material key it is the renderer. On failure
// the address is null and the kind unbound.
bool ResolveLegacyCurveTarget(LegacyTypeTreeCache& cache, int32_t classID, Object& target,
                              std::string_view attribute, void*& address, int32_t& kindWord)
{
    address = nullptr;
    kindWord = kLegacyCurveUnbound;
    bool found = false;
    if (classID == ClassID::GameObject && attribute == "m_IsActive")
    {
        address = &target;
        kindWord = kLegacyCurveActive;
        found = true;
    }
    else if (classID == ClassID::Transform)
    {
        auto& transform = static_cast<Transform&>(target);
        if (attribute == "m_LocalPosition")
        {
            // The record points straight at the transform's stored value. SetLegacyCurveFloat has
            // no case for the position, scale and rotation kinds and answers false for them.
            address = const_cast<Vector3f*>(&transform.GetLocalPosition());
            kindWord = kLegacyCurvePosition;
        }
        else if (attribute == "m_LocalScale")
        {
            address = const_cast<Vector3f*>(&transform.GetLocalScale());
            kindWord = kLegacyCurveScale;
        }
        else if (attribute == "m_LocalRotation")
        {
            address = const_cast<Quaternionf*>(&transform.GetLocalRotation());
            kindWord = kLegacyCurveRotation;
        }
        found = kindWord != kLegacyCurveUnbound;
    }
    else if (classID == ClassID::Material)
    {
        if (!ResolveMaterialAttribute(attribute, address, kindWord))
        {
            address = nullptr;
            kindWord = kLegacyCurveUnbound;
        }
        // Returns without trying the type tree, because the target here is a renderer and the
        // attribute names a material property, not one of its fields.
        return kindWord != kLegacyCurveUnbound;
    }
    else if (classID == ClassID::SkinnedMeshRenderer)
        found = ResolveBlendShape(target, attribute, address, kindWord);
    // Also reached by Transform attributes other than the three above and by skinned mesh
    // attributes that name no blend shape.
    if (!found && !ResolveTypeTreeField(cache, target, attribute, address, kindWord))
    {
        address = nullptr;
        kindWord = kLegacyCurveUnbound;
    }
    return kindWord != kLegacyCurveUnbound;
}

void BindLegacyCurves(LegacyTypeTreeCache& cache, const LegacyCurveKeySet& keys, Transform& root,
                      std::vector<LegacyCurveTarget>& targets, std::vector<Transform*>& animatedRoots,
                      int32_t& channelMask)
{
    // There is one record per key, placed at the bucket's index. Keys that fail to resolve keep
    // their default record, so the indices of the others do not shift.
    targets.assign(keys.GetKeyCount(), LegacyCurveTarget{});
    animatedRoots.clear();
    channelMask = 0;
    std::unordered_set<const Transform*> marked;
    for (const LegacyCurveKeySet::Bucket& bucket : keys.GetBuckets())
    {
        if (!LegacyCurveKeySet::IsLive(bucket))
            continue;
        const LegacyCurveKey& key = bucket.key;
        LegacyCurveTarget& record = targets[static_cast<size_t>(bucket.index)];
        // An empty path means the root itself.
        Transform* transform = key.path.empty() ? &root : root.Find(std::string(key.path).c_str(), false);
        GameObject* gameObject = transform != nullptr ? transform->GetGameObject() : nullptr;
        Object* target = gameObject != nullptr ? FindCurveTargetObject(*gameObject, key) : nullptr;
        if (target == nullptr)
            continue;
        void* address = nullptr;
        int32_t kindWord = 0;
        if (!ResolveLegacyCurveTarget(cache, key.classID, *target, key.attribute, address, kindWord))
            continue;
        if (key.classID == ClassID::Transform)
        {
            // Any resolved Transform attribute marks its transform, but only the three whole
            // channels set a bit in the mask. The mask is shared by all keys and does not tell
            // which transform has which channel.
            marked.insert(transform);
            if (key.attribute == "m_LocalRotation")
                channelMask |= kAnimatedRotation;
            else if (key.attribute == "m_LocalPosition")
                channelMask |= kAnimatedPosition;
            else if (key.attribute == "m_LocalScale")
                channelMask |= kAnimatedScale;
        }
        record.targetInstanceID = target->GetInstanceID();
        record.targetAddress = address;
        record.kind = kindWord;
        record.targetObject = target;
    }
    // Runs after all keys are bound, since whether a transform is topmost depends on the full set
    // of marks.
    if (!marked.empty())
        CollectAnimatedRoots(root, marked, animatedRoots);
}

// Writes one value through a bound record and answers whether it was written. Kinds that take no
// single float, such as vectors and references, and unbound records answer false.
bool SetLegacyCurveFloat(const LegacyCurveTarget& target, float value)
{
    const int32_t kind = LegacyCurveKindOf(target.kind);
    switch (kind)
    {
    case kLegacyCurveFloatField:
        *static_cast<float*>(target.targetAddress) = value;
        return true;
    case kLegacyCurveBoolField:
        *static_cast<unsigned char*>(target.targetAddress) = IsNonZeroCurveValue(value) ? 1 : 0;
        return true;
    case kLegacyCurveBlendShape:
        // The cast to unsigned keeps the shift from copying a sign bit into the channel index.
        static_cast<SkinnedMeshRenderer*>(target.targetObject)
            ->SetBlendShapeWeight(static_cast<uint32_t>(target.kind) >> 4, value);
        return true;
    case kLegacyCurveActive:
        static_cast<GameObject*>(target.targetObject)->SetActive(IsNonZeroCurveValue(value));
        return true;
    case kLegacyCurveMaterialFloat:
    case kLegacyCurveMaterialComponent:
    case kLegacyCurveMaterialScaleOffset:
    {
        auto* renderer = static_cast<Renderer*>(target.targetObject);
        const auto slot = static_cast<int32_t>(reinterpret_cast<intptr_t>(target.targetAddress));
        // Checked on each write because the renderer's material count can change after binding.
        if (slot >= renderer->GetMaterialCount())
            return false;
        // Asks the renderer for its instantiated material in that slot, and the property is set on
        // that one. An empty slot or an object that is no material gives false.
        auto* material = DynamicCast<Material>(DereferencePPtr(renderer->GetInstantiatedMaterial(slot)));
        if (material == nullptr)
            return false;
        // Mirrors the packing in ResolveMaterialAttribute: after the shift, the mask drops the
        // component bits above the 24-bit property ID.
        const auto propertyID = static_cast<int32_t>((static_cast<uint32_t>(target.kind) >> 4) & 0xFFFFFFu);
        const auto component = static_cast<int32_t>(static_cast<uint32_t>(target.kind) >> 28);
        if (kind == kLegacyCurveMaterialFloat)
            material->SetFloat(propertyID, value);
        else if (kind == kLegacyCurveMaterialComponent)
            material->SetColorComponent(propertyID, component, value);
        else
            material->SetTextureScaleOffsetComponent(propertyID, component, value);
        return true;
    }
    default:
        return false;
    }
}
