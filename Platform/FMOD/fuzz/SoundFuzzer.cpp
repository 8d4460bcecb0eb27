// Arbitrary bytes as a sound file (the bytes decide its codec), as raw PCM (the first byte picks the format
// and the channels) and as the one entry of a built-clip container.
#include "SoundFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FMOD::System& system = SoundFuzzing::FuzzSystem();
    SoundFuzzing::s_File.assign(data, data + size);
    SoundFuzzing::OpenEveryWay(system, nullptr, 0);

    if (size > 0)
    {
        FMOD_CREATESOUNDEXINFO raw{};
        raw.cbsize = kCreateSoundInfoSize;
        raw.format = static_cast<FMOD_SOUND_FORMAT>(1 + data[0] % 5);
        raw.numchannels = 1 + (data[0] / 5) % 8;
        raw.defaultfrequency = 44100;
        raw.fileoffset = 1;
        SoundFuzzing::OpenEveryWay(system, &raw, FMOD_MODE_RAW);
    }

    std::vector<uint8_t> container = {'O', 'X', 'C', 'L'};
    SoundFuzzing::Put32(container, 1);
    SoundFuzzing::Put32(container, 16);
    SoundFuzzing::Put32(container, static_cast<uint32_t>(size));
    container.insert(container.end(), data, data + size);
    SoundFuzzing::s_File = container;
    FMOD_CREATESOUNDEXINFO hinted = SoundFuzzing::Suggesting(FMOD_SOUND_TYPE_CONTAINER);
    SoundFuzzing::OpenEveryWay(system, &hinted, 0);
    return 0;
}
