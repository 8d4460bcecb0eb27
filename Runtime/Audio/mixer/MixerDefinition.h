#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A mixer asset's definition, read from its blob: the group tree, the effect chains, the snapshots of every
// mixer value and the exposed parameters. The blob's offset pointers are signed 64-bit offsets from their own
// position, each followed by an 8-byte slot this reader leaves alone.
//
// Blob positions: 0 group count (u32), 8 groups, 24 group ids, 40 effect count (u32), 48 effects, 80
// side-chain buffer count (u32), 88 snapshot count (u32), 96 snapshots, 136 group names, 184 plugin effect
// names, 200 exposed parameter count (u32), 224 exposed parameter value indices.
struct MixerGroupEntry
{
    // -1 for the master group (group 0); parents come before their children.
    int32_t parent = -1;
    uint32_t volumeIndex = 0;
    uint32_t pitchIndex = 0;
    bool mute = false;
    bool solo = false;
    bool bypassEffects = false;
};

// Effect types: -5 ducking, -4 receive, -3 send, -2 embedded fader, other negatives the kit's built-in type
// 1, 1 to 999 the kit's built-in type, 1000 + k the k-th plugin effect name, 0 none.
struct MixerEffectEntry
{
    int32_t type = 0;
    uint32_t group = 0;
    int32_t sendTarget = -1;
    int32_t wetIndex = -1;
    int32_t linkedIndex = -1;
    bool bypass = false;
    std::vector<uint32_t> parameterIndices;
};

struct MixerSnapshotEntry
{
    std::vector<float> values;
    int32_t transitionType = 0;
    std::vector<int32_t> overrideTypes;
    std::vector<uint32_t> overrideIndices;
};

struct MixerGroupID
{
    uint32_t words[4] = {};
};

inline constexpr int32_t kMixerEffectDucking = -5;
inline constexpr int32_t kMixerEffectReceive = -4;
inline constexpr int32_t kMixerEffectSend = -3;
inline constexpr int32_t kMixerEffectEmbeddedFader = -2;
inline constexpr int32_t kMixerEffectFirstPlugin = 1000;

struct MixerDefinition
{
    std::vector<MixerGroupEntry> groups;
    std::vector<MixerGroupID> groupIDs;
    std::vector<std::string> groupNames;
    std::vector<MixerEffectEntry> effects;
    uint32_t sideChainBufferCount = 0;
    std::vector<MixerSnapshotEntry> snapshots;
    std::vector<std::string> pluginEffectNames;
    std::vector<uint32_t> exposedValueIndices;

    // The number of mixer values: the first snapshot's count.
    size_t ValueCount() const { return snapshots.empty() ? 0 : snapshots[0].values.size(); }
};

// Reads the blob; false (the definition left empty) when an offset, a count, an index or a name leaves the
// blob or its tables: a group tree without its master or with a parent after its child, a value index past
// the value count, a snapshot with another count of values, an effect naming a group, target, link or plugin
// name that does not exist.
bool ReadMixerDefinition(const uint8_t* bytes, size_t size, MixerDefinition& definition);
