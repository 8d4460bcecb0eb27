/*
 * Keeps tags in two maps, one per direction, layers in a name map plus an array by index, and
 * sorting layers in an ordered list. Registration keeps whatever came first, so ResetToDefaults
 * empties everything before it registers the built-ins, and a read adds the user's entries after
 * that. Sorting values are computed from m_DefaultSortingLayerIndex, which has to follow the
 * list's entry with id 0.
 */
#include "Runtime/objects/tags/TagManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"

#include <algorithm>
#include <cstdio>

namespace
{
struct BuiltinTag
{
    uint32_t number;
    const char* name;
};

// In the order of registration.
constexpr BuiltinTag kBuiltinTags[] = {
    {0, "Untagged"},   {1, "Respawn"},        {2, "Finish"}, {3, "EditorOnly"},
    {5, "MainCamera"}, {7, "GameController"}, {6, "Player"},
};

struct BuiltinLayer
{
    int32_t index;
    const char* name;
};

constexpr BuiltinLayer kBuiltinLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
};

const EngineString& EmptyText()
{
    // Static because the lookups return a reference to it, which has to outlive the call.
    static const EngineString empty;
    return empty;
}
} // namespace

// The maps start out empty and belong to this object; the destructor deletes them with the same
// label.
TagManager::TagManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_TagNames(OXLEN_NEW(TagNameMap, kMemResource)),
      m_TagNumbers(OXLEN_NEW(TagNumberMap, kMemResource)),
      m_LayerNumbers(OXLEN_NEW(LayerNameMap, kMemResource))
{
}

TagManager::~TagManager()
{
    OXLEN_DELETE(m_TagNames, kMemResource);
    OXLEN_DELETE(m_TagNumbers, kMemResource);
    OXLEN_DELETE(m_LayerNumbers, kMemResource);
}

void TagManager::ReportAlreadyRegistered(const char* what, std::string_view name) const
{
    EngineString message(what);
    message.append(name);
    message += " already registered";
    LogStringObject(message.c_str(), GetInstanceID());
}

// The two maps are filled independently. Registering 20000 as "Player" after the built-ins leaves
// the name mapped to 6, yet number 20000 still answers "Player".
void TagManager::RegisterTag(uint32_t number, std::string_view name)
{
    if (!m_TagNames->emplace(EngineString(name), number).second && !name.empty())
        ReportAlreadyRegistered("Default GameObject Tag: ", name);
    if (!m_TagNumbers->emplace(number, EngineString(name)).second)
        ReportAlreadyRegistered("Default GameObject Tag for name: ", name);
}

void TagManager::RegisterLayer(int32_t index, std::string_view name)
{
    // The cast turns a negative index into a huge unsigned value, so one comparison rejects both
    // -1 and 32.
    if (static_cast<uint32_t>(index) >= kLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return;
    }
    // Unnamed layers from a stored list arrive here as empty names: the first takes the map entry
    // and later ones are dropped without a report.
    if (!m_LayerNumbers->emplace(EngineString(name), index).second && !name.empty())
        ReportAlreadyRegistered("Default GameObject BitMask: ", name);
    // The name map was already filled above, so registering "Foo" for layer 0 maps "Foo" to 0
    // while the layer keeps the name "Default".
    if (!m_LayerNames[index].empty())
        ReportAlreadyRegistered("Default GameObject BitMask for name: ", name);
    else
        m_LayerNames[index] = name;
}

int32_t TagManager::GetTagNumberFromName(std::string_view name) const
{
    TagNameMap::const_iterator found = m_TagNames->find(name);
    return found != m_TagNames->end() ? static_cast<int32_t>(found->second) : -1;
}

const EngineString& TagManager::GetTagNameFromNumber(uint32_t number) const
{
    TagNumberMap::const_iterator found = m_TagNumbers->find(number);
    return found != m_TagNumbers->end() ? found->second : EmptyText();
}

int32_t TagManager::GetLayerFromName(std::string_view name) const
{
    LayerNameMap::const_iterator found = m_LayerNumbers->find(name);
    return found != m_LayerNumbers->end() ? found->second : -1;
}

const EngineString& TagManager::GetLayerName(int32_t index) const
{
    if (static_cast<uint32_t>(index) >= kLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return EmptyText();
    }
    return m_LayerNames[index];
}

uint32_t TagManager::GetSortingLayerUniqueIDFromName(std::string_view name) const
{
    if (name.empty())
        return 0;
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (std::string_view(entry.name) == name)
            return entry.uniqueID;
    }
    return 0;
}

int32_t TagManager::FindSortingLayerIndex(uint32_t uniqueID) const
{
    for (size_t index = 0; index < m_SortingLayers.size(); ++index)
    {
        if (m_SortingLayers[index].uniqueID == uniqueID)
            return static_cast<int32_t>(index);
    }
    return -1;
}

int32_t TagManager::GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    const int32_t index = FindSortingLayerIndex(uniqueID);
    // With stored ids 7, 0, 9 the default index is 1, so id 7 gives -1 and id 9 gives 1. Layers
    // ahead of the default therefore get negative values.
    return index >= 0 ? index - m_DefaultSortingLayerIndex : 0;
}

bool TagManager::IsSortingLayerUniqueIDValid(uint32_t uniqueID) const
{
    return uniqueID == 0 || FindSortingLayerIndex(uniqueID) >= 0;
}

void TagManager::ResetToDefaults()
{
    // Old entries have to go first: registration never overwrites, so leftovers would win over the
    // built-ins and be logged as duplicates.
    m_TagNames->clear();
    m_TagNumbers->clear();
    m_LayerNumbers->clear();
    for (EngineString& name : m_LayerNames)
        name.clear();

    m_SortingLayers.clear();
    SortingLayerEntry defaultLayer;
    defaultLayer.name = "Default";
    defaultLayer.uniqueID = 0;
    m_SortingLayers.push_back(defaultLayer);
    m_DefaultSortingLayerIndex = 0;

    for (const BuiltinTag& tag : kBuiltinTags)
        RegisterTag(tag.number, tag.name);
    for (const BuiltinLayer& layer : kBuiltinLayers)
        RegisterLayer(layer.index, layer.name);
}

void TagManager::EnsureDefaultSortingLayer()
{
    if (FindSortingLayerIndex(0) >= 0)
        return;
    SortingLayerEntry defaultLayer;
    defaultLayer.name = "Default";
    defaultLayer.uniqueID = 0;
    // Shifts the other layers back by one, which is why a read computes the default index after
    // this call.
    m_SortingLayers.insert(m_SortingLayers.begin(), defaultLayer);
}

std::array<char, 32> TagManager::GetVersion1LayerFieldName(int32_t index)
{
    std::array<char, 32> name{};
    std::snprintf(name.data(), name.size(), index < kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d",
                  index);
    return name;
}

void TagManager::CollectStoredUserTags(dynamic_array<EngineString>& tags) const
{
    // The map is ordered by number, so the walk starts at the first user tag and stops once past
    // the stored range; the built-in tags lie below it.
    for (TagNumberMap::const_iterator tag = m_TagNumbers->lower_bound(kFirstUserTag);
         tag != m_TagNumbers->end() && tag->first <= kLastStoredUserTag; ++tag)
        tags.push_back(tag->second);
}

void TagManager::RegisterUserTags(const dynamic_array<EngineString>& tags)
{
    uint32_t number = kFirstUserTag;
    for (const EngineString& name : tags)
    {
        // The number advances only for non-empty names: "A", "", "B" become 20000 and 20001, so
        // gaps in the list close up. A duplicate name still uses up a number.
        if (!name.empty())
            RegisterTag(number++, name);
    }
}

void TagManager::RegisterUserLayers(const dynamic_array<EngineString>& layers)
{
    // A list longer than 32 is cut off; a shorter one leaves the remaining layers as the reset
    // made them.
    const int32_t storedCount = static_cast<int32_t>(std::min<size_t>(layers.size(), kLayerCount));
    for (int32_t index = kFirstUserLayer; index < storedCount; ++index)
        RegisterLayer(index, layers[index]);
}

TagManager& GetTagManager()
{
    return static_cast<TagManager&>(GetManagerFromTable(kTagManagerSlot));
}

void RegisterTagManagerClass()
{
    RegisterClassOf<TagManager>();
}
