#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/tags/SortingLayerEntry.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

// The project's vocabulary of game-object tags, the 32 named layers and the ordered sorting layers (the
// global manager of slot 2). Game objects store a tag number and a layer index, renderers a sorting-layer
// unique id; the manager translates in both directions.
//
// Built-in tags are 0 "Untagged", 1 "Respawn", 2 "Finish", 3 "EditorOnly", 5 "MainCamera", 6 "Player" and
// 7 "GameController"; user tags are numbered from 20000. Layers 0..7 are built in (0 "Default",
// 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; 3, 6 and 7 unnamed), 8..31 belong to the user.
// A sorting layer's value is its position relative to the entry with id 0.
//
// Construction sets no defaults: they come from Reset or a read, and every read starts from them.
// Lookups answer references to stored texts, valid until the next reset, read or destruction.
class TagManager : public GlobalGameManager
{
    OXLEN_CLASS(TagManager, GlobalGameManager)

public:
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t kFirstUserLayer = 8;
    static constexpr uint32_t kFirstUserTag = 20000;
    static constexpr uint32_t kLastStoredUserTag = 30000;
    // Passed with the stored tag and layer lists; the player stores it and nothing reads it.
    static constexpr uint32_t kNameListMetaFlags = 0x800;

    TagManager(MemoryLabel label, ObjectCreationMode mode);
    ~TagManager() override;

    void Reset() override { ResetToDefaults(); }
    bool IgnoreInUnusedAssetScan() const override { return true; }

    // The name's first registration wins in each map; later ones are logged.
    void RegisterTag(uint32_t number, std::string_view name);
    // A layer name keeps its first index and a layer its first name; later ones are logged. An index
    // outside 0..31 is reported and registers nothing.
    void RegisterLayer(int32_t index, std::string_view name);

    // -1 for a name that is not registered.
    int32_t GetTagNumberFromName(std::string_view name) const;
    // The empty text for a number that is not registered.
    const EngineString& GetTagNameFromNumber(uint32_t number) const;
    // -1 for a name that is not registered.
    int32_t GetLayerFromName(std::string_view name) const;
    // Reports "Layer index out of bounds" and answers the empty text outside 0..31.
    const EngineString& GetLayerName(int32_t index) const;

    // The id of the first sorting layer with exactly this name; 0 for an empty name or when none has it.
    uint32_t GetSortingLayerUniqueIDFromName(std::string_view name) const;
    // The position of the first layer with the id minus the default layer's; 0 for id 0 or an unknown id.
    int32_t GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const;
    // True for id 0 and for the id of any layer.
    bool IsSortingLayerUniqueIDValid(uint32_t uniqueID) const;
    const dynamic_array<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int32_t GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }

    // Empties the maps and names, leaves the one sorting layer "Default" (id 0), then registers the built-in
    // tags and layers.
    void ResetToDefaults();
    // Puts {"Default", 0} at the front of the sorting layers when no layer has id 0.
    void EnsureDefaultSortingLayer();

    // Version 2: "tags" (the user tags numbered 20000..30000, in number order), "layers" (all 32 names),
    // "m_SortingLayers". A read starts from the defaults, registers the stored user tags from 20000 in list
    // order (skipping empty names) and the stored user layers 8..31 (never 0..7), takes the sorting layers
    // as stored and makes sure "Default" is among them. Version-1 data names each layer in a field of its
    // own ("Builtin Layer <i>" for 0..7, "User Layer <i>" for 8..31).
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.SetVersion(2);
        if constexpr (TransferFunction::IsReading())
            TransferRead(transfer);
        else
            TransferStored(transfer);
    }

private:
    // Orders texts by their bytes and finds them by any text view.
    struct NameLess
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a < b; }
    };
    // The maps' nodes live as long as the engine's vocabulary: label Permanent.
    template <typename Key, typename Value>
    using PermanentAllocator = StaticLabelAllocator<std::pair<const Key, Value>, kMemPermanent>;
    using TagNameMap = std::map<EngineString, uint32_t, NameLess, PermanentAllocator<EngineString, uint32_t>>;
    using TagNumberMap =
        std::map<uint32_t, EngineString, std::less<uint32_t>, PermanentAllocator<uint32_t, EngineString>>;
    using LayerNameMap = std::map<EngineString, int32_t, NameLess, PermanentAllocator<EngineString, int32_t>>;

    template <typename TransferFunction> void TransferStored(TransferFunction& transfer)
    {
        dynamic_array<EngineString> tags(kMemTempAlloc);
        if constexpr (TransferFunction::IsWriting())
            CollectStoredUserTags(tags);
        transfer.Transfer(tags, "tags", kNameListMetaFlags);
        dynamic_array<EngineString> layers(kMemTempAlloc);
        layers.assign(m_LayerNames.begin(), m_LayerNames.end());
        transfer.Transfer(layers, "layers", kNameListMetaFlags);
        transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    }

    // Each field is taken only when the data holds it (the type-tree-guided read may find it absent).
    template <typename TransferFunction> void TransferRead(TransferFunction& transfer)
    {
        ResetToDefaults();

        dynamic_array<EngineString> tags(kMemTempAlloc);
        transfer.Transfer(tags, "tags", kNameListMetaFlags);
        if (transfer.WasLastFieldRead())
            RegisterUserTags(tags);

        if (transfer.IsOldVersion(1))
        {
            for (int32_t index = 0; index < kLayerCount; ++index)
            {
                EngineString name = m_LayerNames[index];
                transfer.Transfer(name, GetVersion1LayerFieldName(index).data());
                if (index >= kFirstUserLayer && transfer.WasLastFieldRead())
                    RegisterLayer(index, name);
            }
        }
        else
        {
            dynamic_array<EngineString> layers(kMemTempAlloc);
            layers.assign(m_LayerNames.begin(), m_LayerNames.end());
            transfer.Transfer(layers, "layers", kNameListMetaFlags);
            if (transfer.WasLastFieldRead())
                RegisterUserLayers(layers);
        }

        transfer.Transfer(m_SortingLayers, "m_SortingLayers");
        EnsureDefaultSortingLayer();
        m_DefaultSortingLayerIndex = FindSortingLayerIndex(0);
    }

    // "Builtin Layer <index>" below 8, "User Layer <index>" from 8.
    static std::array<char, 32> GetVersion1LayerFieldName(int32_t index);

    void CollectStoredUserTags(dynamic_array<EngineString>& tags) const;
    void RegisterUserTags(const dynamic_array<EngineString>& tags);
    // Layers 8..31 from the stored list, as far as it reaches.
    void RegisterUserLayers(const dynamic_array<EngineString>& layers);
    // The position of the first sorting layer with the id; -1 when none has it.
    int32_t FindSortingLayerIndex(uint32_t uniqueID) const;
    void ReportAlreadyRegistered(const char* what, std::string_view name) const;

    TagNameMap* m_TagNames;
    TagNumberMap* m_TagNumbers;
    LayerNameMap* m_LayerNumbers;
    std::array<EngineString, kLayerCount> m_LayerNames;
    dynamic_array<SortingLayerEntry> m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex = 0;
};

// The tag manager of the managers table (slot 2).
TagManager& GetTagManager();

void RegisterTagManagerClass();
