// The linker: merges pushed assemblies, renumbering ids that collide with ones already held, adds shuffled
// outputs, fixes inputs, keeps the selected outputs and writes the linked data.
#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/LinkedDataFormat.h"
#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstanceKitFailures.h"

#include <algorithm>
#include <set>
#include <vector>

namespace SubstanceKit
{
// The callback sits here and not in the linker, so linkers made from one context share it.
struct LinkerContext
{
    LinkerIdCallback idCallback = nullptr;
};

namespace
{
// Either a base output that came with an assembly, which uses baseKey, or a shuffled one, which
// uses shuffle. The id may be a renumbered one, while baseKey stays as the assembly gave it.
struct LinkerOutput
{
    uint32_t id = 0;
    bool shuffled = false;
    // The assembly id of a base output.
    uint32_t baseKey = 0;
    // Base outputs keep this format and a mip count of 1, since pushing an assembly sets neither.
    uint32_t formatCode = kSubstanceFormatRGBA8;
    uint32_t mipCount = 1;
    OutputShuffle shuffle = {};
};

// Gives one more than the highest id in use, so {3, 7} gives 8; 0 is not handed out. When the
// highest is 0xFFFFFFFF the sum wraps to 0 and the loop climbs to the first gap, so {1,
// 0xFFFFFFFF} gives 2.
uint32_t NextFreeId(const std::set<uint32_t>& used)
{
    if (used.empty())
        return 1;
    uint32_t candidate = *used.rbegin() + 1;
    while (candidate == 0 || used.count(candidate) != 0)
        ++candidate;
    return candidate;
}
} // namespace

// Gathers what the calls add until Link turns it into bytes. Assemblies have to be pushed before
// their ids can be fixed, shuffled or selected, because those calls look the ids up here. The
// context is borrowed and has to outlive the linker's pushes.
struct Linker
{
    LinkerContext* context = nullptr;
    std::vector<LinkedInput> inputs;
    std::vector<LinkerOutput> outputs;
    std::vector<uint32_t> selected;
    // Link hands out a pointer into this buffer, so it holds until the next successful Link or the
    // release of the linker.
    std::vector<uint8_t> linkedBytes;

    std::set<uint32_t> InputIds() const
    {
        std::set<uint32_t> ids;
        for (const LinkedInput& input : inputs)
            ids.insert(input.id);
        return ids;
    }

    std::set<uint32_t> OutputIds() const
    {
        std::set<uint32_t> ids;
        for (const LinkerOutput& output : outputs)
            ids.insert(output.id);
        return ids;
    }

    // The pointer leads into the vector and does not survive an output being added.
    const LinkerOutput* FindOutput(uint32_t id) const
    {
        const auto found = std::find_if(outputs.begin(), outputs.end(),
                                        [id](const LinkerOutput& output) { return output.id == id; });
        return found == outputs.end() ? nullptr : &*found;
    }

    // The selected outputs in selection order, each followed by the shuffled outputs that read it (in the
    // order they were made); every output when none is selected.
    std::vector<uint32_t> SelectedWithTheirShuffles() const
    {
        // A vector searched in line, not a set, because the order of the ids becomes the order of
        // the linked outputs.
        std::vector<uint32_t> kept;
        const auto keep = [&kept](uint32_t id)
        {
            if (std::find(kept.begin(), kept.end(), id) == kept.end())
                kept.push_back(id);
        };
        if (selected.empty())
            for (const LinkerOutput& output : outputs)
                keep(output.id);
        // With 5 and then 2 selected and a shuffled 9 that reads both, the result is 5, 9, 2: the
        // second find of 9 is dropped.
        for (uint32_t id : selected)
        {
            keep(id);
            for (const LinkerOutput& output : outputs)
                if (output.shuffled &&
                    std::any_of(std::begin(output.shuffle.channels), std::end(output.shuffle.channels),
                                [id](const ChannelShuffle& channel) { return channel.sourceOutputId == id; }))
                    keep(output.id);
        }
        return kept;
    }

    // The kind is 1 for an input and 0 for an output, as the push below passes it.
    void ReportRenumbered(uint32_t kind, uint32_t oldId, uint32_t newId) const
    {
        if (context->idCallback != nullptr)
            context->idCallback(kind, oldId, newId);
    }
};

int CreateLinkerContext(LinkerContext** context, uint32_t version, uint32_t platform)
{
    if (int code = InjectedFailure(SubstanceKitOperation::CreateLinkerContext))
        return code;
    if (context == nullptr || version != kSubstanceLinkerContextVersion ||
        platform != kSubstanceLinkerContextPlatform)
        return kSubstanceInvalidArgument;
    *context = new LinkerContext;
    return kSubstanceOk;
}

// A null callback is accepted and turns the reports off. It has to be set before assemblies are
// pushed, since renumbering is reported during the push and not again.
int SetLinkerIdCallback(LinkerContext* context, uint32_t kind, LinkerIdCallback callback)
{
    if (int code = InjectedFailure(SubstanceKitOperation::SetLinkerIdCallback))
        return code;
    if (context == nullptr || kind != kSubstanceLinkerIdCallbackKind)
        return kSubstanceInvalidArgument;
    context->idCallback = callback;
    return kSubstanceOk;
}

int CreateLinker(Linker** linker, LinkerContext* context)
{
    if (int code = InjectedFailure(SubstanceKitOperation::CreateLinker))
        return code;
    if (linker == nullptr || context == nullptr)
        return kSubstanceInvalidArgument;
    *linker = new Linker;
    (*linker)->context = context;
    return kSubstanceOk;
}

// Checks the four channels before adding anything, so a failure leaves the linker as it was. A
// source has to be a base output, because Link needs its baseKey and a shuffled output has none; a
// shuffled source gives kSubstanceUnknownId.
int AddShuffledOutput(Linker* linker, uint32_t* newOutputId, uint32_t formatCode, uint32_t mipCount,
                      uint32_t outputKind, const OutputShuffle* shuffle)
{
    if (int code = InjectedFailure(SubstanceKitOperation::AddShuffledOutput))
        return code;
    if (linker == nullptr || newOutputId == nullptr || shuffle == nullptr ||
        outputKind != kSubstanceShuffledOutputKind || !IsKnownFormatCode(formatCode))
        return kSubstanceInvalidArgument;
    for (const ChannelShuffle& channel : shuffle->channels)
    {
        const LinkerOutput* source = linker->FindOutput(channel.sourceOutputId);
        if (source == nullptr || source->shuffled)
            return kSubstanceUnknownId;
        if (channel.sourceChannel > 3)
            return kSubstanceInvalidArgument;
    }
    LinkerOutput output;
    // From here on the id counts as taken: an assembly pushed later with the same output id has
    // its own output renumbered.
    output.id = NextFreeId(linker->OutputIds());
    output.shuffled = true;
    output.formatCode = formatCode;
    output.mipCount = mipCount;
    output.shuffle = *shuffle;
    linker->outputs.push_back(output);
    *newOutputId = output.id;
    return kSubstanceOk;
}

// Looks for the id the input has after renumbering. The handle no longer lists a fixed input, so
// its value cannot be set there.
int FixInput(Linker* linker, uint32_t inputId, const int32_t values[4])
{
    if (int code = InjectedFailure(SubstanceKitOperation::FixInput))
        return code;
    if (linker == nullptr || values == nullptr)
        return kSubstanceInvalidArgument;
    for (LinkedInput& input : linker->inputs)
    {
        if (input.id != inputId)
            continue;
        // Overwrites the four words whatever the input's type, keeping the bits: -1 becomes
        // 0xFFFFFFFF.
        for (int i = 0; i < 4; ++i)
            input.value[i] = uint32_t(values[i]);
        // Adds the flag with |= so that an output size input keeps its mark.
        input.flags |= kLinkedInputFixed;
        return kSubstanceOk;
    }
    return kSubstanceUnknownId;
}

// Also frees the linked bytes, so they have to be used or copied before this.
void ReleaseLinker(Linker* linker)
{
    delete linker;
}

void ReleaseLinkerContext(LinkerContext* context)
{
    delete context;
}
} // namespace SubstanceKit

using namespace SubstanceKit;

int substanceLinkerHandlePushAssemblyMemory(Linker* linker, const void* bytes, uint32_t size)
{
    if (int code = InjectedFailure(SubstanceKitOperation::PushAssembly))
        return code;
    if (linker == nullptr || (bytes == nullptr && size != 0))
        return kSubstanceInvalidArgument;
    // The assembly is read completely before merging starts, so a malformed one leaves the linker
    // unchanged.
    Assembly assembly;
    if (!ReadAssembly(static_cast<const uint8_t*>(bytes), size, assembly))
        return kSubstanceMalformedAssembly;
    std::set<uint32_t> inputIds = linker->InputIds();
    std::set<uint32_t> outputIds = linker->OutputIds();
    for (const AssemblyPrototype& prototype : assembly.prototypes)
    {
        for (const AssemblyInput& input : prototype.inputs)
        {
            LinkedInput linked;
            linked.id = input.id;
            // The new id may take one that this assembly uses further on. With 1 and 2 held,
            // inputs 2 and 3 become 3 and 4: 2 moves to 3, and then 3 finds its own id taken. Both
            // changes are reported.
            if (inputIds.count(input.id) != 0)
            {
                linked.id = NextFreeId(inputIds);
                linker->ReportRenumbered(1, input.id, linked.id);
            }
            inputIds.insert(linked.id);
            linked.type = input.type;
            linked.value = input.value;
            // The name is not carried into the linked data, so this flag is what still marks the
            // input there.
            if (input.name == "$outputsize")
                linked.flags = kLinkedInputOutputSize;
            linker->inputs.push_back(linked);
        }
        for (const AssemblyOutput& output : prototype.outputs)
        {
            LinkerOutput merged;
            merged.id = output.id;
            if (outputIds.count(output.id) != 0)
            {
                merged.id = NextFreeId(outputIds);
                linker->ReportRenumbered(0, output.id, merged.id);
            }
            outputIds.insert(merged.id);
            // Keeps the assembly's id even when the output was renumbered: a second output 5 may
            // become 6, but its key stays 5.
            merged.baseKey = output.id;
            linker->outputs.push_back(merged);
        }
    }
    return kSubstanceOk;
}

int substanceLinkerHandleSelectOutputs(Linker* linker, uint32_t mode, uint32_t outputId)
{
    if (int code = InjectedFailure(SubstanceKitOperation::SelectOutputs))
        return code;
    if (linker == nullptr)
        return kSubstanceInvalidArgument;
    // Clearing ignores outputId and brings back linking every output.
    if (mode == kSubstanceSelectClear)
    {
        linker->selected.clear();
        return kSubstanceOk;
    }
    if (mode != kSubstanceSelectOutput)
        return kSubstanceInvalidArgument;
    if (linker->FindOutput(outputId) == nullptr)
        return kSubstanceUnknownId;
    // Selecting an id again keeps its first place in the order.
    if (std::find(linker->selected.begin(), linker->selected.end(), outputId) == linker->selected.end())
        linker->selected.push_back(outputId);
    return kSubstanceOk;
}

int substanceLinkerHandleLink(Linker* linker, const uint8_t** bytes, size_t* size)
{
    if (int code = InjectedFailure(SubstanceKitOperation::Link))
        return code;
    if (linker == nullptr || bytes == nullptr || size == nullptr)
        return kSubstanceInvalidArgument;
    std::vector<uint32_t> kept = linker->SelectedWithTheirShuffles();
    // Empty only when the linker holds no outputs, since a selected id has been checked to exist.
    if (kept.empty())
        return kSubstanceNothingToLink;
    LinkedData data;
    // The inputs all go along, whichever outputs are kept.
    data.inputs = linker->inputs;
    for (uint32_t id : kept)
    {
        const LinkerOutput& output = *linker->FindOutput(id);
        LinkedOutput linked;
        linked.id = output.id;
        linked.formatCode = output.formatCode;
        linked.mipCount = output.mipCount;
        for (uint32_t channel = 0; channel < 4; ++channel)
        {
            LinkedChannel& entry = linked.channels[channel];
            if (!output.shuffled)
            {
                // A base output reads its own four channels in order over the full range from 0 to
                // 1.
                entry = {output.baseKey, channel, 0.0f, 1.0f};
                continue;
            }
            const ChannelShuffle& shuffle = output.shuffle.channels[channel];
            // The source is looked up among all outputs, not the kept ones, so a shuffled output
            // can be linked without its sources.
            entry = {linker->FindOutput(shuffle.sourceOutputId)->baseKey, shuffle.sourceChannel,
                     shuffle.lowLevel, shuffle.highLevel};
        }
        linked.levelsEnabled = output.shuffled ? output.shuffle.levelsEnabled : 0;
        data.outputs.push_back(linked);
    }
    // Replaces the bytes of an earlier Link, whose pointer must no longer be used. Inputs, outputs
    // and selection stay, so the linker can be changed and linked again.
    linker->linkedBytes = WriteLinkedData(data);
    *bytes = linker->linkedBytes.data();
    *size = linker->linkedBytes.size();
    return kSubstanceOk;
}
