/*
 * Turns a mixer's binary blob into a MixerDefinition or refuses it whole. Groups, snapshots and
 * effects are read in turn, then the names and indices that depend on them, all into a local
 * definition that is handed out once IndicesHold accepts it. BlobReader checks each access against
 * the blob's size and remembers a failure, so callers can read several fields and test once.
 * Pointers in the blob are signed 64-bit offsets counted from the position of the offset itself.
 */
#include "Runtime/Audio/mixer/MixerDefinition.h"

#include <algorithm>
#include <cstring>

namespace
{
// Record sizes within the blob, used as strides; they do not depend on the layout of the C++ entry
// structs.
constexpr size_t kGroupEntrySize = 16;
constexpr size_t kEffectEntrySize = 48;
constexpr size_t kSnapshotEntrySize = 64;
constexpr size_t kGroupIDSize = 16;
// The last field read is the offset of the exposed parameter indices at 224.
constexpr size_t kSmallestBlob = 232;

// Reads the blob's little-endian numbers within its bounds; a read outside marks the whole read as failed.
class BlobReader
{
public:
    // Keeps the pointer without copying, so the bytes must outlive the reader.
    BlobReader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    // Once set, the flag is not cleared, so one test after a run of reads covers them all.
    bool Failed() const { return m_Failed; }

    template <typename T> T Read(size_t at)
    {
        T value{};
        // Compares against the room left instead of adding to the position, which could wrap. In a
        // blob of 232 bytes, a four-byte read at 230 finds 2 left and fails with a zero value.
        if (at > m_Size || m_Size - at < sizeof(T))
        {
            m_Failed = true;
            return value;
        }
        // Copied bytewise because a field may sit at an address not aligned for its type.
        std::memcpy(&value, m_Bytes + at, sizeof(T));
        return value;
    }

    // The position an offset pointer at the position names when count entries of the size fit from there;
    // 0 (and failed) otherwise. No entries need no room.
    size_t Target(size_t at, size_t count, size_t entrySize)
    {
        const auto offset = Read<int64_t>(at);
        if (m_Failed || count == 0)
            return 0;
        const auto position = static_cast<int64_t>(at);
        // Adding 1 before negating keeps the smallest int64 from overflowing. From position 8, an
        // offset of -8 reaches the blob's start and passes, while -9 is refused.
        if ((offset < 0 && -(offset + 1) >= position) ||
            (offset > 0 && offset > static_cast<int64_t>(m_Size)))
        {
            m_Failed = true;
            return 0;
        }
        const auto target = static_cast<size_t>(position + offset);
        // Dividing the room avoids overflow in count times size: 32 bytes left hold two 16-byte
        // entries, so a count of 3 fails.
        if (target > m_Size || (m_Size - target) / entrySize < count)
        {
            m_Failed = true;
            return 0;
        }
        return target;
    }

    // count NUL-terminated names from the position an offset pointer names.
    std::vector<std::string> Names(size_t at, size_t count)
    {
        std::vector<std::string> names;
        // An entry size of 1 checks only the least room possible, one terminator per name; the
        // loop finds out whether the names really fit.
        size_t position = Target(at, count, 1);
        for (size_t index = 0; index < count && !m_Failed; ++index)
        {
            const void* end = std::memchr(m_Bytes + position, 0, m_Size - position);
            if (end == nullptr)
            {
                m_Failed = true;
                break;
            }
            const size_t length = static_cast<const uint8_t*>(end) - (m_Bytes + position);
            names.emplace_back(reinterpret_cast<const char*>(m_Bytes + position), length);
            // Steps over the terminator: a one-letter name at 100 puts the next name at 102.
            position += length + 1;
        }
        return names;
    }

    // As many NUL-terminated names as the blob holds from the position an offset pointer names, up to the
    // count; fewer is no failure.
    std::vector<std::string> NamesUpTo(size_t at, size_t count)
    {
        std::vector<std::string> names;
        const auto offset = Read<int64_t>(at);
        if (m_Failed || count == 0)
            return names;
        const auto target = static_cast<int64_t>(at) + offset;
        // A target outside the blob gives an empty list and leaves the failed flag alone;
        // IndicesHold later decides whether the names found are enough.
        if (offset < -static_cast<int64_t>(at) || offset > static_cast<int64_t>(m_Size) ||
            target >= static_cast<int64_t>(m_Size))
            return names;
        auto position = static_cast<size_t>(target);
        while (names.size() < count && position < m_Size)
        {
            const void* end = std::memchr(m_Bytes + position, 0, m_Size - position);
            if (end == nullptr)
                break;
            const size_t length = static_cast<const uint8_t*>(end) - (m_Bytes + position);
            names.emplace_back(reinterpret_cast<const char*>(m_Bytes + position), length);
            position += length + 1;
        }
        return names;
    }

    template <typename T> std::vector<T> Array(size_t at, size_t count)
    {
        std::vector<T> values;
        // Target proves that the blob holds count values before the vector is sized, so an
        // oversized count fails without a large allocation.
        const size_t target = Target(at, count, sizeof(T));
        if (m_Failed)
            return values;
        values.resize(count);
        if (count > 0)
            std::memcpy(values.data(), m_Bytes + target, count * sizeof(T));
        return values;
    }

    // Answers 0 past the end instead of wrapping. The callers here pass 0, which gives the size of
    // the whole blob as a coarse limit on counts.
    size_t Remaining(size_t at) const { return at > m_Size ? 0 : m_Size - at; }

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    bool m_Failed = false;
};

bool ReadGroups(BlobReader& blob, MixerDefinition& definition)
{
    const auto count = blob.Read<uint32_t>(0);
    if (blob.Failed() || count == 0)
        return false;
    const size_t groups = blob.Target(8, count, kGroupEntrySize);
    const size_t ids = blob.Target(24, count, kGroupIDSize);
    if (blob.Failed())
        return false;
    for (uint32_t index = 0; index < count; ++index)
    {
        const size_t at = groups + index * kGroupEntrySize;
        MixerGroupEntry group;
        group.parent = blob.Read<int32_t>(at);
        group.volumeIndex = blob.Read<uint32_t>(at + 4);
        group.pitchIndex = blob.Read<uint32_t>(at + 8);
        group.mute = blob.Read<uint8_t>(at + 12) != 0;
        group.solo = blob.Read<uint8_t>(at + 13) != 0;
        group.bypassEffects = blob.Read<uint8_t>(at + 14) != 0;
        const bool master = index == 0;
        // Group 0 is the master with parent -1, and any other group must name an earlier one:
        // group 2 may have parent 0 or 1, not 2 or 3. This rules out cycles and lets AudioMixer
        // settle mute and solo in a single pass.
        if (master ? group.parent != -1 : (group.parent < 0 || static_cast<uint32_t>(group.parent) >= index))
            return false;
        definition.groups.push_back(group);
        MixerGroupID id;
        for (int word = 0; word < 4; ++word)
            id.words[word] = blob.Read<uint32_t>(ids + index * kGroupIDSize + 4 * word);
        definition.groupIDs.push_back(id);
    }
    definition.groupNames = blob.Names(136, count);
    return !blob.Failed();
}

// At least one snapshot is required.
bool ReadSnapshots(BlobReader& blob, MixerDefinition& definition)
{
    const auto count = blob.Read<uint32_t>(88);
    const size_t snapshots = blob.Target(96, count, kSnapshotEntrySize);
    if (blob.Failed() || count == 0)
        return false;
    for (uint32_t index = 0; index < count && !blob.Failed(); ++index)
    {
        const size_t at = snapshots + index * kSnapshotEntrySize;
        MixerSnapshotEntry snapshot;
        const auto valueCount = blob.Read<uint32_t>(at + 4);
        // A count of values the blob cannot hold is refused before anything is reserved for it.
        if (valueCount > blob.Remaining(0) / sizeof(float))
            return false;
        snapshot.values = blob.Array<float>(at + 8, valueCount);
        snapshot.transitionType = blob.Read<int32_t>(at + 24);
        const auto overrideCount = blob.Read<uint32_t>(at + 28);
        if (overrideCount > blob.Remaining(0) / sizeof(int32_t))
            return false;
        // Types and indices share one count, so entry n of one list belongs to entry n of the
        // other.
        snapshot.overrideTypes = blob.Array<int32_t>(at + 32, overrideCount);
        snapshot.overrideIndices = blob.Array<uint32_t>(at + 48, overrideCount);
        // Snapshots must all have as many values as the first, so that one range check on a value
        // index holds for each of them.
        if (index > 0 && snapshot.values.size() != definition.snapshots[0].values.size())
            return false;
        definition.snapshots.push_back(std::move(snapshot));
    }
    return !blob.Failed();
}

// A mixer without effects is valid: Target accepts a count of 0 and the loop does not run. After a
// failed Target the loop is skipped too, and the last line reports the failure.
bool ReadEffects(BlobReader& blob, MixerDefinition& definition)
{
    const auto count = blob.Read<uint32_t>(40);
    const size_t effects = blob.Target(48, count, kEffectEntrySize);
    for (uint32_t index = 0; index < count && !blob.Failed(); ++index)
    {
        const size_t at = effects + index * kEffectEntrySize;
        MixerEffectEntry effect;
        effect.type = blob.Read<int32_t>(at);
        effect.group = blob.Read<uint32_t>(at + 4);
        effect.sendTarget = blob.Read<int32_t>(at + 8);
        effect.wetIndex = blob.Read<int32_t>(at + 12);
        effect.linkedIndex = blob.Read<int32_t>(at + 16);
        effect.bypass = blob.Read<uint8_t>(at + 20) != 0;
        const auto parameterCount = blob.Read<uint32_t>(at + 24);
        if (parameterCount > blob.Remaining(0) / sizeof(uint32_t))
            return false;
        effect.parameterIndices = blob.Array<uint32_t>(at + 32, parameterCount);
        definition.effects.push_back(std::move(effect));
    }
    return !blob.Failed();
}

// The highest plugin type in use decides the count, gaps included: effects with types first + 0
// and first + 3 need four names.
size_t PluginNamesNeeded(const MixerDefinition& definition)
{
    size_t needed = 0;
    for (const MixerEffectEntry& effect : definition.effects)
        if (effect.type >= kMixerEffectFirstPlugin)
            needed = std::max(needed, static_cast<size_t>(effect.type - kMixerEffectFirstPlugin) + 1);
    return needed;
}
// With a count of 3, the values -1 to 2 pass, while -2 and 3 do not.
bool IndexOrNone(int32_t index, size_t count)
{
    return index == -1 || (index >= 0 && static_cast<size_t>(index) < count);
}

// Every index the runtime follows lies within its table.
bool IndicesHold(const MixerDefinition& definition)
{
    const size_t values = definition.ValueCount();
    for (const MixerGroupEntry& group : definition.groups)
        if (group.volumeIndex >= values || group.pitchIndex >= values)
            return false;
    for (const MixerSnapshotEntry& snapshot : definition.snapshots)
        for (uint32_t index : snapshot.overrideIndices)
            if (index >= values)
                return false;
    for (const MixerEffectEntry& effect : definition.effects)
    {
        if (effect.group >= definition.groups.size() ||
            !IndexOrNone(effect.sendTarget, definition.effects.size()) ||
            !IndexOrNone(effect.wetIndex, values) ||
            !IndexOrNone(effect.linkedIndex, definition.effects.size()))
            return false;
        for (uint32_t index : effect.parameterIndices)
            if (index >= values)
                return false;
    }
    // Side-chain buffers go to effects only: more buffers than effects is no mixer this runtime makes.
    if (definition.sideChainBufferCount > definition.effects.size() ||
        definition.pluginEffectNames.size() < PluginNamesNeeded(definition))
        return false;
    for (uint32_t index : definition.exposedValueIndices)
        if (index >= values)
            return false;
    return true;
}

} // namespace

bool ReadMixerDefinition(const uint8_t* bytes, size_t size, MixerDefinition& definition)
{
    // Emptied before any check, so a refused blob leaves the caller a default definition and not
    // the previous content.
    definition = MixerDefinition();
    if (bytes == nullptr || size < kSmallestBlob)
        return false;
    BlobReader blob(bytes, size);
    MixerDefinition read;
    if (!ReadGroups(blob, read) || !ReadSnapshots(blob, read) || !ReadEffects(blob, read))
        return false;
    read.sideChainBufferCount = blob.Read<uint32_t>(80);
    // Must follow ReadEffects, since the number of names wanted is derived from the effect types.
    read.pluginEffectNames = blob.NamesUpTo(184, PluginNamesNeeded(read));
    const auto exposedCount = blob.Read<uint32_t>(200);
    if (exposedCount > blob.Remaining(0) / sizeof(uint32_t))
        return false;
    read.exposedValueIndices = blob.Array<uint32_t>(224, exposedCount);
    if (blob.Failed() || !IndicesHold(read))
        return false;
    definition = std::move(read);
    return true;
}
