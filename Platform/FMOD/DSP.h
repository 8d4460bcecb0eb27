#pragma once
// DSP units and their connections. Every channel group has a head unit: the group's output, scaled by its
// volume. Units added to a group go directly below its head, so they run in the order added; below them the
// group's channels and the heads of its child groups are summed. The master head feeds the system's output,
// which also takes the "SFX Reverb" unit from init. A unit pulls its inputs (each at its connection's mix),
// then processes them: its read callback, a built-in unit (BuiltInUnit.h), or nothing when bypassed; an
// inactive unit is silent and pulls nothing.
#include "Platform/FMOD/BuiltInUnit.h"
#include "Platform/FMOD/FmodNumbers.h"
#include "Platform/FMOD/Memory.h"

#include <cstdint>
#include <vector>

struct FMOD_DSP
{
};

// What a unit's callbacks receive: the unit (FMOD::DSP derives from FMOD_DSP) and data the callbacks keep.
struct FMOD_DSP_STATE
{
    FMOD_DSP* instance;
    void* plugindata;
};

using FMOD_DSP_CREATECALLBACK = FMOD_RESULT (*)(FMOD_DSP_STATE* state);
using FMOD_DSP_RELEASECALLBACK = FMOD_RESULT (*)(FMOD_DSP_STATE* state);
using FMOD_DSP_RESETCALLBACK = FMOD_RESULT (*)(FMOD_DSP_STATE* state);
// Called on the mixing thread with length frames of interleaved floats.
using FMOD_DSP_READCALLBACK = FMOD_RESULT (*)(FMOD_DSP_STATE* state, float* in, float* out,
                                              unsigned int length, int inChannels, int outChannels);
using FMOD_DSP_SETPOSITIONCALLBACK = FMOD_RESULT (*)(FMOD_DSP_STATE* state, unsigned int position);
using FMOD_DSP_SETPARAMCALLBACK = FMOD_RESULT (*)(FMOD_DSP_STATE* state, int index, float value);
using FMOD_DSP_GETPARAMCALLBACK = FMOD_RESULT (*)(FMOD_DSP_STATE* state, int index, float* value,
                                                  char* valueText);

struct FMOD_DSP_PARAMETERDESC
{
    float min;
    float max;
    float defaultval;
    char name[16];
    char label[16];
    const char* description;
};
static_assert(sizeof(FMOD_DSP_PARAMETERDESC) == 56);

struct FMOD_DSP_DESCRIPTION
{
    char name[32];
    unsigned int version;
    int channels;
    FMOD_DSP_CREATECALLBACK create;
    FMOD_DSP_RELEASECALLBACK release;
    FMOD_DSP_RESETCALLBACK reset;
    FMOD_DSP_READCALLBACK read;
    FMOD_DSP_SETPOSITIONCALLBACK setposition;
    int numparameters;
    FMOD_DSP_PARAMETERDESC* paramdesc;
    FMOD_DSP_SETPARAMCALLBACK setparameter;
    FMOD_DSP_GETPARAMCALLBACK getparameter;
    // A platform's configuration dialog: unused.
    void* config;
    int configwidth;
    int configheight;
    // The unit's user data from its creation.
    void* userdata;
};
static_assert(sizeof(FMOD_DSP_DESCRIPTION) == 136);

// Built-in units (System::createDSPByType); the numbering is the kit's.

namespace FMOD
{
class ChannelGroup;
class DSP;
class Mixer;
class System;

class DSPConnection : public KitObject
{
public:
    // The gain of the input on its way into the output unit.
    FMOD_RESULT setMix(float volume);
    FMOD_RESULT getMix(float* volume);

private:
    friend class DSP;
    friend class Mixer;
    DSPConnection(Mixer& mixer, DSP& input, DSP& output) : m_Mixer(mixer), m_Input(&input), m_Output(&output)
    {
    }

    Mixer& m_Mixer;
    DSP* m_Input;
    DSP* m_Output;
    float m_Mix = 1.0f;
};

class DSP : public FMOD_DSP, public KitObject
{
public:
    DSP(const DSP&) = delete;
    DSP& operator=(const DSP&) = delete;

    // The units feeding this one, and those it feeds; connection may be null.
    FMOD_RESULT getInput(int index, DSP** input, DSPConnection** connection);
    FMOD_RESULT getOutput(int index, DSP** output, DSPConnection** connection);
    FMOD_RESULT getNumInputs(int* count);
    FMOD_RESULT getNumOutputs(int* count);
    // Connects input as a new input of this unit; a loop is refused (FMOD_ERR_INVALID_PARAMETER).
    FMOD_RESULT addInput(DSP* input, DSPConnection** connection);
    FMOD_RESULT disconnectAll(bool inputs, bool outputs);
    // Takes the unit out of where it is connected, joining its inputs to its outputs.
    FMOD_RESULT remove();
    FMOD_RESULT getInfo(char* name, unsigned int* version, int* channels, int* configWidth,
                        int* configHeight);
    FMOD_RESULT setBypass(bool bypass);
    FMOD_RESULT getBypass(bool* bypass);
    FMOD_RESULT setActive(bool active);
    FMOD_RESULT getActive(bool* active);
    FMOD_RESULT setParameter(int index, float value);
    // A built-in unit's parameter, or a description's through its get callback (0 without one); the text,
    // when asked for, is the description's (empty for a built-in unit).
    FMOD_RESULT getParameter(int index, float* value, char* valueString, int valueStringLength);
    FMOD_RESULT setUserData(void* userData);
    FMOD_RESULT getUserData(void** userData);
    FMOD_RESULT getSystemObject(System** system);
    // Removes and frees the unit; a group's head goes with its group (FMOD_ERR_INVALID_PARAMETER).
    FMOD_RESULT release();

private:
    friend class ChannelGroup;
    friend class Mixer;

    enum class Kind
    {
        Head,
        Output,
        Custom,
        BuiltIn,
    };

    DSP(Mixer& mixer, Kind kind) : m_Mixer(mixer), m_Kind(kind) { m_State.instance = this; }
    ~DSP() = default;

    Mixer& m_Mixer;
    Kind m_Kind;
    FMOD_DSP_DESCRIPTION m_Description{};
    FMOD_DSP_STATE m_State{nullptr, nullptr};
    void* m_UserData = nullptr;
    bool m_Bypass = false;
    bool m_Active = true;
    std::vector<DSPConnection*, KitAllocator<DSPConnection*>> m_Inputs;
    std::vector<DSPConnection*, KitAllocator<DSPConnection*>> m_Outputs;
    // The group whose head this is, or whose chain below the head holds it.
    ChannelGroup* m_Group = nullptr;
    // The mix of the last block: a unit feeding several outputs is processed once.
    KitBuffer<float> m_Output{FMOD_MEMORY_DSP_BUFFER};
    KitBuffer<float> m_Input{FMOD_MEMORY_DSP_BUFFER};
    uint64_t m_MixedBlock = UINT64_MAX;
    // What the last block gave: its own output, or the buffer it passed on as it was.
    const float* m_Result = nullptr;
    // A unit of the kit's own (Kind::BuiltIn), and its type.
    BuiltInUnit* m_BuiltIn = nullptr;
    FMOD_DSP_TYPE m_Type = FMOD_DSP_TYPE_UNKNOWN;
};
} // namespace FMOD
