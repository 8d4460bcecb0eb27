#pragma once
#include "Platform/FMOD/DSP.h"

class AudioListener;
class AudioSource;
class MonoBehaviour;

// The record behind the kit unit of a script behaviour that has OnAudioFilterRead: the unit's read callback
// hands each mixed block to the script and takes back what the script leaves in the array. The audio module
// makes and deletes these records (the behaviour keeps its own); every live record is listed, so a unit
// found in the network is known to be a filter only when a record owns it.
class AudioCustomFilter
{
public:
    // Keeps the behaviour and makes the unit.
    explicit AudioCustomFilter(MonoBehaviour& behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Makes the unit (bypassed) unless audio is disabled or it exists; a kit failure is reported and leaves
    // the unit null.
    void CreateDSP();
    FMOD::DSP* GetOrCreateDSP();
    FMOD::DSP* GetDSP() const { return m_DSP; }
    // Stops the source playing this unit (with its one-shots) and releases the unit.
    void Release();

    // The unit's read callback, on the mixing thread.
    static FMOD_RESULT ReadCallback(FMOD_DSP_STATE* state, float* in, float* out, unsigned int length,
                                    int inChannels, int outChannels);

    // The live record owning the unit, else null.
    static AudioCustomFilter* FromDSP(FMOD::DSP* dsp);
    // The live record of the behaviour, else null.
    static AudioCustomFilter* FindFor(const MonoBehaviour& behaviour);
    // Deletes every live record (the audio module's end: no behaviour reaches them afterwards).
    static void DestroyAll();
    // Calls the function with each live record, newest first.
    template <typename Function> static void ForEach(Function function)
    {
        for (AudioCustomFilter* filter = s_First; filter != nullptr; filter = filter->m_Next)
            function(*filter);
    }

    MonoBehaviour* GetBehaviour() const { return m_Behaviour; }
    bool IsInCallback() const { return m_InCallback; }
    bool GetSavedBypassState() const { return m_SavedBypassState; }
    bool* SavedBypassStateAddress() { return &m_SavedBypassState; }
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    AudioListener* GetListenerOwner() const { return m_ListenerOwner; }
    void SetListenerOwner(AudioListener* listener) { m_ListenerOwner = listener; }

private:
    FMOD::DSP* m_DSP = nullptr;
    MonoBehaviour* m_Behaviour;
    bool m_InCallback = false;
    bool m_SavedBypassState = false;
    AudioSource* m_PlayingSource = nullptr;
    AudioListener* m_ListenerOwner = nullptr;
    AudioCustomFilter* m_Previous = nullptr;
    AudioCustomFilter* m_Next = nullptr;
    static AudioCustomFilter* s_First;
};
