#include "Runtime/objects/cloning/CloneObject.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/cloning/ComponentListAssignment.h"
#include "Runtime/objects/cloning/ObjectDataCopier.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/loading/PostLoadQueue.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/script/ScriptTypeService.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"

namespace
{
constexpr const char* kCloneSuffix = "(Clone)";

// A new object of the source's class, registered under the lock the caller holds, recorded in the table. A
// script behaviour's copy takes its source's script now, so that the script's fields are there when the data
// is copied.
Object* ProduceCopy(const Object& source, CloneRemapTable& table)
{
    Object* copy = ProduceObject(source.GetClassID(), 0, kMemBaseObject, kCreateObjectRegistryLocked);
    if (copy == nullptr)
        return nullptr;
    table.push_back({source.GetInstanceID(), copy->GetInstanceID()});
    if (source.IsScriptBehaviour())
    {
        if (ScriptTypeService* scripts = ServiceSlot<ScriptTypeService>::Get())
            scripts->SetupClonedBehaviour(*copy, source);
    }
    return copy;
}

// Copies the game object, its components and its transform's subtree; answers the copy's transform (null
// when the source has none).
Transform* ProduceHierarchyCopy(const GameObject& source, CloneRemapTable& table)
{
    GameObject* copy = static_cast<GameObject*>(ProduceCopy(source, table));
    if (copy == nullptr)
        return nullptr;
    copy->CopyFieldsForClone(source);

    GameObject::ComponentList entries(kMemTempAlloc);
    entries.reserve(source.GetComponentCount());
    Transform* copyTransform = nullptr;
    for (const GameObject::ComponentPair& entry : source.GetComponentList())
    {
        Component* componentCopy = entry.component != nullptr
                                       ? static_cast<Component*>(ProduceCopy(*entry.component, table))
                                       : nullptr;
        if (componentCopy != nullptr)
        {
            componentCopy->SetGameObjectInternal(copy);
            if (copyTransform == nullptr)
                copyTransform = DynamicCast<Transform>(componentCopy);
        }
        entries.push_back({entry.classID, componentCopy});
    }
    ComponentListAssignment assignment(entries);
    copy->Transfer(assignment);

    const Transform* sourceTransform = source.GetTransformComponent();
    if (copyTransform == nullptr || sourceTransform == nullptr)
        return copyTransform;
    copyTransform->CopyLocalValues(*sourceTransform);
    copyTransform->ClearChildrenInternal();
    for (size_t i = 0; i < sourceTransform->GetChildCount(); ++i)
    {
        GameObject* childObject = sourceTransform->GetChild(i).GetGameObject();
        Transform* childCopy = childObject != nullptr ? ProduceHierarchyCopy(*childObject, table) : nullptr;
        if (childCopy == nullptr)
            continue;
        childCopy->SetParentInternal(copyTransform);
        copyTransform->AppendChildInternal(childCopy);
    }
    return copyTransform;
}

// The game object whose hierarchy a clone of the object copies; null for objects copied alone.
GameObject* HierarchyRootOf(Object& source)
{
    if (GameObject* gameObject = DynamicCast<GameObject>(&source))
        return gameObject;
    if (Component* component = DynamicCast<Component>(&source))
        return component->GetGameObject();
    return nullptr;
}

void CollectAndProduceClones(Object& source, CloneRemapTable& table)
{
    ObjectRegistryLock lock;
    if (GameObject* root = HierarchyRootOf(source))
        ProduceHierarchyCopy(*root, table);
    else
        ProduceCopy(source, table);
    SortCloneRemapTable(table);
}

// Game objects and plain transforms were copied field by field; every other copy takes its source's data
// through the stream. A transform read from the stream would take its source's parent, which lies outside
// the copy for the root, so the parent set while producing the copies is kept.
void CopyClonedData(const CloneRemapTable& table)
{
    ObjectDataCopier* copier = ServiceSlot<ObjectDataCopier>::Get();
    if (copier == nullptr)
    {
        // Serialization installs the copier at start-up; without it the copies keep their default data.
        ErrorString(
            "Instantiate: no object data copier is installed; components are copied without their data.");
        return;
    }
    for (const CloneRemapPair& pair : table)
    {
        Object* source = DereferencePPtr(pair.source);
        Object* copy = DereferencePPtr(pair.copy);
        if (source == nullptr || copy == nullptr)
            continue;
        int32_t classID = source->GetClassID();
        if (classID == GameObject::kClassID || classID == Transform::kClassID)
            continue;
        Transform* transform = DynamicCast<Transform>(copy);
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        copier->CopyObjectData(*source, *copy, table);
        if (transform != nullptr)
            transform->SetParentInternal(parent);
    }
}

void AppendCloneSuffix(Object& object)
{
    EngineTempString name(object.GetName());
    name += kCloneSuffix;
    object.SetName(name.c_str());
}

// The transform a placed clone moves: a component's game object's, a game object's own.
Transform* PlacedTransformOf(Object& object)
{
    if (GameObject* gameObject = DynamicCast<GameObject>(&object))
        return gameObject->GetTransformComponent();
    if (Component* component = DynamicCast<Component>(&object))
        return component->GetGameObject() != nullptr ? component->GetGameObject()->GetTransformComponent()
                                                     : nullptr;
    return nullptr;
}
} // namespace

Object* CloneObjectImpl(Object& source, CloneRemapTable& table)
{
    CollectAndProduceClones(source, table);
    CopyClonedData(table);
    int32_t copyID = RemapClonedInstanceID(table, source.GetInstanceID());
    return copyID != source.GetInstanceID() ? DereferencePPtr(copyID) : nullptr;
}

void AwakeClonedObjects(const CloneRemapTable& table)
{
    PostLoadQueueFactory* factory = ServiceSlot<PostLoadQueueFactory>::Get();
    PostLoadQueue* queue = factory != nullptr ? factory->CreateQueue(kMemTempAlloc) : nullptr;
    for (const CloneRemapPair& pair : table)
    {
        Object* copy = DereferencePPtr(pair.copy);
        if (copy == nullptr)
            continue;
        copy->SetHideFlags(0);
        if (queue != nullptr)
            queue->Add(*copy);
    }
    if (queue != nullptr)
    {
        queue->AwakeAllInScriptOrder(kAwakeCloned, false);
        factory->DestroyQueue(queue);
        return;
    }
    for (const CloneRemapPair& pair : table)
    {
        if (Object* copy = DereferencePPtr(pair.copy))
            copy->AwakeFromLoad(kAwakeCloned);
    }
}

Object* CloneObject(Object& source)
{
    CloneRemapTable table = MakeCloneRemapTable();
    Object* copy = CloneObjectImpl(source, table);
    if (copy == nullptr)
        return nullptr;
    AppendCloneSuffix(*copy);
    AwakeClonedObjects(table);
    return copy;
}

Object* CloneObject(Object& source, const Vector3f& position, const Quaternionf& rotation)
{
    CloneRemapTable table = MakeCloneRemapTable();
    Object* copy = CloneObjectImpl(source, table);
    if (copy == nullptr)
        return nullptr;
    AppendCloneSuffix(*copy);
    if (Transform* transform = PlacedTransformOf(*copy))
    {
        if (DynamicCast<RectTransform>(transform) != nullptr)
            transform->AwakeFromLoad(kAwakePlain);
        transform->SetPosition(position);
        transform->SetRotation(rotation);
    }
    AwakeClonedObjects(table);
    return copy;
}
