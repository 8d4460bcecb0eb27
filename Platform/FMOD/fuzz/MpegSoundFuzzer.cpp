// Arbitrary bytes as an MPEG audio file, opened as a web stream's clip is (the type suggested, searching for
// frames) and without the suggestion.
#include "SoundFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FMOD::System& system = SoundFuzzing::FuzzSystem();
    SoundFuzzing::s_File.assign(data, data + size);
    FMOD_CREATESOUNDEXINFO hinted = SoundFuzzing::Suggesting(FMOD_SOUND_TYPE_MPEG);
    SoundFuzzing::OpenEveryWay(system, &hinted, FMOD_MODE_MPEG_SEARCH);
    SoundFuzzing::OpenEveryWay(system, nullptr, 0);
    return 0;
}
