/*
 * Hands out ready-made copies of shots and drops and takes them back for reuse. In both pools
 * Setup publishes the instance and fills the lists, and the static operations then work through
 * that instance. The shot pool lists only its free copies, so a shot is out of its sight until
 * Despawn returns it. The drop pool also lists the active ones, which lets it reuse the oldest and
 * call them all back at once.
 */
#include "game/field/FieldPools.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ShotTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
using ObjectList = ScriptingList<api::GameObject*>;

// A copy of the prefab at the place, as a game object.
api::GameObject* PlacedCopy(api::GameObject* prefab, api::Vector3 position, api::Quaternion rotation)
{
    return api::CastTo<api::GameObject>(api::Object::InstantiatePlaced(prefab, position, rotation));
}

// A new inactive copy of the prefab below the pool, where the prefab stands.
api::GameObject* StoredCopy(api::MonoBehaviour* pool, api::GameObject* prefab)
{
    api::Transform* source = Required(prefab)->get_transform();
    api::GameObject* copy = PlacedCopy(prefab, source->get_position(), source->get_rotation());
    // ReleaseAll finds the drops again as children of the pool, so the copies have to be parented
    // here.
    Required(copy)->get_transform()->set_parent(pool->get_transform());
    copy->SetActive(false);
    return copy;
}

// The list's first object, taken out of it, given the place and activated.
api::GameObject* TakeFirst(ObjectList* list, api::Vector3 position, api::Quaternion rotation)
{
    // The list must not be empty; both Spawn operations check the count first. Taking from the
    // front while returns go to the end means the copy that has waited longest is used first.
    api::GameObject* item = (*list)[0];
    list->RemoveAt(0);
    api::Transform* transform = Required(item)->get_transform();
    // Placed before it is activated, so the object does not become active at its previous spot.
    // Its parent is left as it was.
    transform->set_position(position);
    transform->set_rotation(rotation);
    item->SetActive(true);
    return item;
}

bool Contains(ObjectList* list, api::GameObject* item)
{
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if ((*list)[i] == item)
            return true;
    return false;
}
} // namespace

void ShotPool::Construct()
{
    copiesPerKind = 15;
}

void ShotPool::Setup()
{
    Instance = this;
    const int32_t kinds = entries != nullptr ? entries->GetCount() : 0;
    // Both arrays run parallel to entries: one index means the same kind in all three. Entries
    // must therefore not be reordered after Setup. With no entries list both arrays are empty.
    prefabs = NewArray<api::GameObject*>(static_cast<uint64_t>(kinds));
    pools = NewArray<ObjectList*>(static_cast<uint64_t>(kinds));
    for (int32_t index = 0; index < kinds; ++index)
    {
        ShotPoolEntry* entry = Required((*entries)[index]);
        auto* list = script_runtime::New<ObjectList>();
        for (int32_t copy = 0; copy < copiesPerKind; ++copy)
            list->Add(StoredCopy(this, entry->prefab));
        (*pools)[static_cast<uint64_t>(index)] = list;
        (*prefabs)[static_cast<uint64_t>(index)] = entry->prefab;
    }
}

int32_t ShotPool::EntryIndexOf(int32_t kind)
{
    // The loop is bounded by pools, so before Setup has run a lookup ends in the error line and
    // -1. With keys 3, 7, 7 the kind 7 gives index 1, since the first match wins.
    for (int32_t index = 0; pools != nullptr && index < static_cast<int32_t>(pools->length); ++index)
        if ((*entries)[index]->key == kind)
            return index;
    LogErrorLine(std::string(ShotTexts::kUnknownKindError) + std::to_string(kind));
    return -1;
}

api::GameObject* ShotPool::Spawn(int32_t kind, api::Vector3 position, api::Quaternion rotation)
{
    if (Instance == nullptr)
        return nullptr;
    const int32_t index = Instance->EntryIndexOf(kind);
    if (index < 0)
        return nullptr;
    ObjectList* list = (*Instance->pools)[static_cast<uint64_t>(index)];
    // With 15 copies per kind, a sixteenth shot in flight is made new. Despawn accepts it like the
    // others, so the list can grow to 16.
    if (list->GetCount() == 0)
        return PlacedCopy((*Instance->prefabs)[static_cast<uint64_t>(index)], position, rotation);
    return TakeFirst(list, position, rotation);
}

void ShotPool::Despawn(int32_t kind, api::GameObject* item)
{
    if (Instance == nullptr)
        return;
    // The kind has to be the one the object was spawned with; nothing here compares the object
    // with the prefab. For an unknown kind the object stays active and where it is.
    const int32_t index = Instance->EntryIndexOf(kind);
    if (index < 0)
        return;
    ObjectList* list = (*Instance->pools)[static_cast<uint64_t>(index)];
    // A second listing of the same object would let two later Spawn calls hand it out twice.
    if (Contains(list, item))
        return;
    list->Add(item);
    Required(item)->SetActive(false);
    item->get_transform()->set_parent(Instance->get_transform());
}

void DropPool::Construct()
{
    copies = 80;
}

void DropPool::Setup()
{
    Instance = this;
    free = script_runtime::New<ObjectList>();
    active = script_runtime::New<ObjectList>();
    for (int32_t copy = 0; copy < copies; ++copy)
        free->Add(StoredCopy(this, prefab));
}

api::GameObject* DropPool::Spawn(api::Vector3 position, api::Quaternion rotation)
{
    if (Instance == nullptr)
        return nullptr;
    // Destroyed entries are dropped only once the free list is empty, and only from the front up
    // to the first living drop. That is enough for the reuse below, which takes just the front
    // entry.
    ObjectList* free = Instance->free;
    ObjectList* active = Instance->active;
    // A drop destroyed while handed out (collected) cannot be used again.
    while (free->GetCount() == 0 && active->GetCount() > 0 && !api::Object::op_Implicit((*active)[0]))
        active->RemoveAt(0);
    api::GameObject* item = nullptr;
    // With 80 copies all active, the next call moves the oldest drop to the new place. A new copy
    // is made only when neither list has anything left, as when every drop was destroyed.
    if (free->GetCount() == 0 && active->GetCount() == 0)
        item = PlacedCopy(Instance->prefab, position, rotation);
    else if (free->GetCount() == 0)
        item = TakeFirst(active, position, rotation);
    else
        item = TakeFirst(free, position, rotation);
    // Appending keeps the list oldest first; a reused drop thereby becomes the newest.
    active->Add(item);
    return item;
}

void DropPool::ReleaseAll()
{
    if (Instance == nullptr)
        return;
    ObjectList* active = Instance->active;
    ObjectList* free = Instance->free;
    api::Transform* pool = Instance->get_transform();
    // This count can include drops that were destroyed while active, because they are skipped only
    // in the loop below.
    LogLine(std::string(ShotTexts::kReleaseLog) + std::to_string(active->GetCount()));
    for (int32_t i = 0; i < active->GetCount(); ++i)
        if (api::Object::op_Implicit((*active)[i]))
            (*active)[i]->get_transform()->set_parent(pool);
    active->Clear();
    // The free list is rebuilt from the pool's children, which include the copies that were
    // already free. Without clearing it first they would be listed twice.
    free->Clear();
    // Each child is taken for a drop, so nothing else may be placed under the pool's object.
    for (int32_t i = 0; i < pool->get_childCount(); ++i)
    {
        api::GameObject* child = pool->GetChild(i)->get_gameObject();
        child->SetActive(false);
        free->Add(child);
    }
    LogLine(std::string(ShotTexts::kReleasedLog) + std::to_string(free->GetCount()));
}

void RegisterFieldPools(script_runtime::ImageBuilder& image)
{
    image.Class<ShotPoolEntry, ScriptingObject>("", "ShotPoolEntry")
        .Flags(kTypeAttributeSerializable)
        .Field<&ShotPoolEntry::key>("key")
        .Field<&ShotPoolEntry::prefab>("prefab");
    // Setup is registered under two names, so a call to either Start or Setup builds the pool.
    image.Class<ShotPool, api::MonoBehaviour>("", "ShotPool")
        .Constructor<&ShotPool::Construct>()
        .StaticField("Instance", &ShotPool::Instance)
        .Field<&ShotPool::copiesPerKind>("copiesPerKind")
        .Field<&ShotPool::entries>("entries")
        .Field<&ShotPool::prefabs>("prefabs")
        .Field<&ShotPool::pools>("pools")
        .Method<&ShotPool::Setup>("Start")
        .Method<&ShotPool::Setup>("Setup")
        .Method<&ShotPool::Spawn>("Spawn")
        .Method<&ShotPool::Despawn>("Despawn");
    image.Class<DropPool, api::MonoBehaviour>("", "DropPool")
        .Constructor<&DropPool::Construct>()
        .StaticField("Instance", &DropPool::Instance)
        .Field<&DropPool::copies>("copies")
        .Field<&DropPool::prefab>("prefab")
        .Field<&DropPool::free>("free")
        .Field<&DropPool::active>("active")
        .Method<&DropPool::Setup>("Start")
        .Method<&DropPool::Setup>("Setup")
        .Method<&DropPool::OnDestroy>("OnDestroy")
        .Method<&DropPool::Spawn>("Spawn")
        .Method<&DropPool::ReleaseAll>("ReleaseAll");
    // Until a pool's Setup runs, the null instance makes its static operations return without
    // effect.
    ShotPool::InitializeStatics();
    DropPool::InitializeStatics();
}
} // namespace Morrowcart
