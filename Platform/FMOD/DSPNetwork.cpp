// The mixer's network of units: making units and group heads, connecting them, and processing a block
// from the system's output down through every unit it reaches.
#include "Platform/FMOD/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace FMOD
{
namespace
{
// Values per run of the loops below: runs of a fixed length over buffers that do not overlap, which the
// compiler turns into vector code, then the values left.
constexpr size_t kRun = 16;

// to += from × mix, value by value.
void AddScaled(const float* __restrict from, float mix, float* __restrict to, size_t samples)
{
    size_t index = 0;
    // Takes whole runs only: 40 samples give two runs, up to index 32, and the loop after it does
    // the last 8.
    for (; index + kRun <= samples; index += kRun)
        for (size_t step = 0; step < kRun; ++step)
            to[index + step] += from[index + step] * mix;
    for (; index < samples; ++index)
        to[index] += from[index] * mix;
}

// to = from × gain, value by value.
void Scale(const float* __restrict from, float gain, float* __restrict to, size_t samples)
{
    size_t index = 0;
    for (; index + kRun <= samples; index += kRun)
        for (size_t step = 0; step < kRun; ++step)
            to[index + step] = from[index + step] * gain;
    for (; index < samples; ++index)
        to[index] = from[index] * gain;
}
} // namespace

// Returns a unit that is listed in m_Units but connected to nothing, or null with nothing left
// behind. Both buffers are reserved here at the size of one block, channels times frames (2
// channels of 1024 frames need 2048 floats), since Evaluate uses them without checking or growing
// them.
DSP* Mixer::MakeUnit(int kind)
{
    DSP* unit = new (std::nothrow) DSP(*this, static_cast<DSP::Kind>(kind));
    if (!unit)
        return nullptr;
    const size_t samples = static_cast<size_t>(m_Format.channels) * m_Format.blockFrames;
    try
    {
        m_Units.push_back(unit);
    }
    catch (const std::bad_alloc&)
    {
        delete unit;
        return nullptr;
    }
    if (!unit->m_Output.Reserve(samples) || !unit->m_Input.Reserve(samples))
    {
        // The unit was pushed last under the same call, so dropping the last entry removes exactly
        // this one before it is deleted.
        m_Units.pop_back();
        delete unit;
        return nullptr;
    }
    return unit;
}

FMOD_RESULT Mixer::MakeHead(ChannelGroup& group)
{
    const size_t samples = static_cast<size_t>(m_Format.channels) * m_Format.blockFrames;
    if (!group.m_VoiceMix.Reserve(samples))
        return FMOD_ERR_OUT_OF_MEMORY;
    group.m_Head = MakeUnit(static_cast<int>(DSP::Kind::Head));
    if (!group.m_Head)
        return FMOD_ERR_OUT_OF_MEMORY;
    // Copying one byte less than the field keeps the final zero that the value-initialised
    // description already holds.
    std::strncpy(group.m_Head->m_Description.name, "ChannelGroup",
                 sizeof group.m_Head->m_Description.name - 1);
    group.m_Head->m_Group = &group;
    return FMOD_OK;
}

// The unit where the group's sound enters: the first one added, or the head while the chain is
// empty. Evaluate adds the channels' mix here, and AttachGroup connects child groups here, so both
// pass through every unit of the chain.
DSP* Mixer::Bottom(ChannelGroup& group)
{
    return group.m_Units.empty() ? group.m_Head : group.m_Units.front();
}

// Follows the outputs depth first and counts a unit as feeding itself. The recursion ends because
// Connect never lets a loop form.
bool Mixer::Feeds(const DSP& from, const DSP& to)
{
    if (&from == &to)
        return true;
    for (const DSPConnection* connection : from.m_Outputs)
        if (Feeds(*connection->m_Output, to))
            return true;
    return false;
}

FMOD_RESULT Mixer::Connect(DSP& input, DSP& output, DSPConnection** connection)
{
    // A new link from input to output closes a loop exactly when output already reaches input.
    // Connecting a unit to itself is caught by the same test.
    if (Feeds(output, input))
        return FMOD_ERR_INVALID_PARAMETER;
    auto* made = new (std::nothrow) DSPConnection(*this, input, output);
    if (!made)
        return FMOD_ERR_OUT_OF_MEMORY;
    try
    {
        // With room reserved in the first list, only the push onto m_Inputs can still throw, and a
        // failed push adds nothing. The connection is thus in both lists or in neither.
        input.m_Outputs.reserve(input.m_Outputs.size() + 1);
        output.m_Inputs.push_back(made);
        input.m_Outputs.push_back(made);
    }
    catch (const std::bad_alloc&)
    {
        if (!output.m_Inputs.empty() && output.m_Inputs.back() == made)
            output.m_Inputs.pop_back();
        delete made;
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    if (connection)
        *connection = made;
    return FMOD_OK;
}

// Takes the connection off the lists at both ends before deleting it, so neither unit keeps a dead
// pointer. It has to be in both lists, as Connect leaves it.
void Mixer::Disconnect(DSPConnection& connection)
{
    auto& inputs = connection.m_Output->m_Inputs;
    inputs.erase(std::find(inputs.begin(), inputs.end(), &connection));
    auto& outputs = connection.m_Input->m_Outputs;
    outputs.erase(std::find(outputs.begin(), outputs.end(), &connection));
    delete &connection;
}

void Mixer::DisconnectAll(DSP& dsp, bool inputs, bool outputs)
{
    // Disconnect shrinks the list being emptied, so the last entry is fetched anew on each pass
    // instead of iterating over it.
    while (inputs && !dsp.m_Inputs.empty())
        Disconnect(*dsp.m_Inputs.back());
    while (outputs && !dsp.m_Outputs.empty())
        Disconnect(*dsp.m_Outputs.back());
}

void Mixer::RemoveUnit(DSP& dsp)
{
    // Every input goes on to every output the unit had, at the mix it came in with.
    std::vector<DSPConnection*, KitAllocator<DSPConnection*>> inputs = dsp.m_Inputs;
    std::vector<DSP*, KitAllocator<DSP*>> outputs;
    for (DSPConnection* connection : dsp.m_Outputs)
        outputs.push_back(connection->m_Output);
    std::vector<DSP*, KitAllocator<DSP*>> sources;
    std::vector<float, KitAllocator<float>> mixes;
    // Sources and mixes are copied out because DisconnectAll deletes the connections that hold
    // them.
    for (DSPConnection* connection : inputs)
    {
        sources.push_back(connection->m_Input);
        mixes.push_back(connection->m_Mix);
    }
    DisconnectAll(dsp, true, true);
    // With A at 0.5 and B at 1 feeding the unit, and the unit feeding X, the result is A to X at
    // 0.5 and B to X at 1. The mix of the unit's own outgoing connection is not carried over.
    for (DSP* output : outputs)
        for (size_t index = 0; index < sources.size(); ++index)
        {
            DSPConnection* joined = nullptr;
            if (Connect(*sources[index], *output, &joined) == FMOD_OK)
                joined->m_Mix = mixes[index];
        }
    // A head also has m_Group set, but it is not in m_Units and must keep its group. Any other
    // unit is taken off the chain, so that Bottom cannot return it and it can join another group.
    if (dsp.m_Group && dsp.m_Kind != DSP::Kind::Head)
    {
        auto& units = dsp.m_Group->m_Units;
        units.erase(std::remove(units.begin(), units.end(), &dsp), units.end());
        dsp.m_Group = nullptr;
    }
}

FMOD_RESULT Mixer::AddToGroup(ChannelGroup& group, DSP& dsp, DSPConnection** connection)
{
    if (dsp.m_Kind == DSP::Kind::Head || dsp.m_Kind == DSP::Kind::Output)
        return FMOD_ERR_INVALID_PARAMETER;
    // A unit already in use is first taken out and its old neighbours joined, so it stands in one
    // chain at a time.
    if (dsp.m_Group || !dsp.m_Inputs.empty() || !dsp.m_Outputs.empty())
        RemoveUnit(dsp);
    try
    {
        group.m_Units.reserve(group.m_Units.size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    // What fed the head now feeds the unit, and the unit feeds the head.
    DSP& head = *group.m_Head;
    // Taking the front each time keeps the inputs in order, and the loop ends because Disconnect
    // removes that entry. After adding A and then B, the head is fed by B, B by A, and A by the
    // child groups' heads. The channels' mix needs no rewiring: Evaluate looks up the bottom unit
    // for each block.
    while (!head.m_Inputs.empty())
    {
        DSPConnection* moved = head.m_Inputs.front();
        DSP& source = *moved->m_Input;
        const float mix = moved->m_Mix;
        Disconnect(*moved);
        DSPConnection* joined = nullptr;
        if (Connect(source, dsp, &joined) == FMOD_OK)
            joined->m_Mix = mix;
    }
    const FMOD_RESULT result = Connect(dsp, head, connection);
    if (result != FMOD_OK)
        return result;
    // This cannot throw, as the room was reserved above. Appending keeps the first unit added at
    // the front, which Bottom relies on.
    group.m_Units.push_back(&dsp);
    dsp.m_Group = &group;
    return FMOD_OK;
}

FMOD_RESULT Mixer::AttachGroup(ChannelGroup& group, ChannelGroup& parent)
{
    // Only the outgoing side is cut. The head keeps its inputs, so the group's chain, channels and
    // child groups move along with it.
    DisconnectAll(*group.m_Head, false, true);
    return Connect(*group.m_Head, *Bottom(parent), nullptr);
}

// Cuts every connection without joining the neighbours and does not touch a group's m_Units, so a
// unit in a chain has to go through RemoveUnit first.
void Mixer::FreeDSP(DSP& dsp)
{
    // A unit played on a channel ends the play.
    for (size_t index = 0; index < m_VoiceCount; ++index)
        if (m_Voices[index].state == Voice::State::Playing && m_Voices[index].source == &dsp)
            EndVoice(m_Voices[index]);
    DisconnectAll(dsp, true, true);
    // The release callback runs while the unit and its state still exist, since it may need
    // plugindata to free what the create callback made.
    if (dsp.m_Kind == DSP::Kind::Custom && dsp.m_Description.release)
        dsp.m_Description.release(&dsp.m_State);
    delete dsp.m_BuiltIn;
    m_Units.erase(std::remove(m_Units.begin(), m_Units.end(), &dsp), m_Units.end());
    delete &dsp;
}

FMOD_RESULT Mixer::CreateDSP(const FMOD_DSP_DESCRIPTION& description, DSP** dsp)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    DSP* unit = MakeUnit(static_cast<int>(DSP::Kind::Custom));
    if (!unit)
        return FMOD_ERR_OUT_OF_MEMORY;
    // The description is copied, so the caller's record may go once this returns; paramdesc is
    // copied as a pointer and still refers to the caller's table.
    unit->m_Description = description;
    unit->m_Description.name[sizeof unit->m_Description.name - 1] = 0;
    // Set before the create callback, which can then read it through getUserData; the lock is
    // recursive, so such a call on the same thread does not block.
    unit->m_UserData = description.userdata;
    if (description.create)
    {
        const FMOD_RESULT created = description.create(&unit->m_State);
        if (created != FMOD_OK)
        {
            // The release callback is dropped first, so it does not run for a unit whose create
            // callback failed.
            unit->m_Description.release = nullptr;
            FreeDSP(*unit);
            return created;
        }
    }
    *dsp = unit;
    return FMOD_OK;
}

FMOD_RESULT Mixer::CreateDSPByType(FMOD_DSP_TYPE type, DSP** dsp)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return MakeBuiltIn(type, *dsp);
}

FMOD_RESULT Mixer::MakeBuiltIn(FMOD_DSP_TYPE type, DSP*& dsp)
{
    FMOD_RESULT result = FMOD_OK;
    BuiltInUnit* builtIn = MakeBuiltInUnit(type, m_Format.rate, m_Format.channels, result);
    if (!builtIn)
        return result;
    DSP* unit = MakeUnit(static_cast<int>(DSP::Kind::BuiltIn));
    if (!unit)
    {
        // Until a unit holds it, the built-in part belongs to this function; afterwards FreeDSP
        // deletes it.
        delete builtIn;
        return FMOD_ERR_OUT_OF_MEMORY;
    }
    unit->m_BuiltIn = builtIn;
    unit->m_Type = type;
    std::strncpy(unit->m_Description.name, BuiltInUnitName(type), sizeof unit->m_Description.name - 1);
    dsp = unit;
    return FMOD_OK;
}

// Pulls one block through the unit and everything that feeds it, returning a buffer of interleaved
// samples. That buffer may belong to another unit or be the shared silence, so callers must only
// read it, and only until the next block overwrites it.
const float* Mixer::Evaluate(DSP& dsp)
{
    // A unit feeding several outputs gives them the same result without running again, which would
    // advance a callback's or effect's state twice in one block.
    if (dsp.m_MixedBlock == m_BlockNumber)
        return dsp.m_Result;
    dsp.m_MixedBlock = m_BlockNumber;
    const size_t samples = static_cast<size_t>(m_Format.channels) * m_Format.blockFrames;
    const float* silence = m_Silence.Data();
    dsp.m_Result = silence;
    if (!dsp.m_Active)
        return silence;
    // The input: the sum of what is connected (at each connection's mix) and, at the bottom of a group's
    // chain, its channels. A single source at full mix is used where it lies, silent sources are skipped.
    const float* single = nullptr;
    size_t sources = 0;
    float* in = dsp.m_Input.Data();
    auto add = [&](const float* from, float mix)
    {
        // Silence is recognised by its address, not by its samples, so a silent branch costs no
        // mixing.
        if (from == silence || mix == 0.0f)
            return;
        if (sources == 0 && mix == 1.0f)
        {
            single = from;
            sources = 1;
            return;
        }
        // A second source ends the shortcut. With A at 1 and B at 0.5, A is first only pointed at;
        // when B comes, A is copied into in and B is added at half. If the first source had a mix
        // other than 1, in already holds it and is simply added to.
        if (sources == 1 && single)
        {
            std::memcpy(in, single, samples * sizeof(float));
            single = nullptr;
        }
        else if (sources == 0)
            std::fill(in, in + samples, 0.0f);
        // What a unit's inputs give is never its own input buffer.
        AddScaled(from, mix, in, samples);
        ++sources;
    };
    // The recursion cannot come back to this unit, as the network has no loops, so in and the sums
    // so far stay intact.
    for (DSPConnection* connection : dsp.m_Inputs)
        add(Evaluate(*connection->m_Input), connection->m_Mix);
    if (dsp.m_Group && Bottom(*dsp.m_Group) == &dsp && dsp.m_Group->m_VoicesMixed)
        add(dsp.m_Group->m_VoiceMix.Data(), 1.0f);
    // The output's reverb takes what the channels send it.
    if (&dsp == m_Reverb && m_ReverbSent)
        add(m_ReverbSend.Data(), 1.0f);
    const float* input = sources == 0 ? silence : (single ? single : in);

    float* out = dsp.m_Output.Data();
    switch (dsp.m_Kind)
    {
    case DSP::Kind::Head:
    {
        // Mute counts as volume 0. At volume 1, or with silent input, the input pointer is passed
        // on unscaled; at 0.5 a sample of 0.8 becomes 0.4 in the head's own buffer.
        const float volume = dsp.m_Group->m_Mute ? 0.0f : dsp.m_Group->m_Volume;
        if (volume == 1.0f || input == silence)
        {
            dsp.m_Result = input;
            return input;
        }
        Scale(input, volume, out, samples);
        break;
    }
    case DSP::Kind::Custom:
        if (dsp.m_Bypass || !dsp.m_Description.read)
        {
            dsp.m_Result = input;
            return input;
        }
        // The callback gets buffers of its own: its input may be written to. Its output starts as a copy of
        // the input, so a callback that leaves it unwritten passes the block on.
        if (input != in)
            std::memcpy(in, input, samples * sizeof(float));
        std::memcpy(out, in, samples * sizeof(float));
        if (dsp.m_Description.read(&dsp.m_State, in, out, m_Format.blockFrames, m_Format.channels,
                                   m_Format.channels) != FMOD_OK)
            std::memcpy(out, in, samples * sizeof(float));
        break;
    case DSP::Kind::BuiltIn:
        if (dsp.m_Bypass)
        {
            dsp.m_Result = input;
            return input;
        }
        // m_Result was set to silence at the start, so later callers in this block get the same
        // answer.
        if (!dsp.m_BuiltIn->Audible())
            return silence;
        // The input is not copied first, unlike for a callback, and may be another unit's output
        // buffer, so Process must leave it unchanged.
        dsp.m_BuiltIn->Process(input, out, m_Format.blockFrames, m_Format.channels);
        break;
    case DSP::Kind::Output:
        dsp.m_Result = input;
        return input;
    }
    dsp.m_Result = out;
    return out;
}
} // namespace FMOD
