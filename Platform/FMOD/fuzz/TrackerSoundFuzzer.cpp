// Arbitrary bytes as a tracker module: the first byte picks the format (XM, IT, S3M or MOD), whose mark is
// written over the rest where that format keeps it, so that every input reaches libxmp's loader of the
// format.
#include "SoundFuzzing.h"

#include <cstring>

namespace
{
struct ModuleMark
{
    FMOD_SOUND_TYPE type;
    const char* text;
    size_t offset;
};

constexpr ModuleMark kMarks[] = {
    {FMOD_SOUND_TYPE_XM, "Extended Module: ", 0},
    {FMOD_SOUND_TYPE_IT, "IMPM", 0},
    {FMOD_SOUND_TYPE_S3M, "SCRM", 44},
    {FMOD_SOUND_TYPE_MOD, "M.K.", 1080},
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FMOD::System& system = SoundFuzzing::FuzzSystem();
    const ModuleMark& mark = kMarks[data[0] % 4];
    std::vector<uint8_t>& file = SoundFuzzing::s_File;
    file.assign(data + 1, data + size);
    const size_t markSize = std::strlen(mark.text);
    if (file.size() < mark.offset + markSize)
        file.resize(mark.offset + markSize, 0);
    std::memcpy(file.data() + mark.offset, mark.text, markSize);
    FMOD_CREATESOUNDEXINFO hinted = SoundFuzzing::Suggesting(mark.type);
    SoundFuzzing::OpenEveryWay(system, &hinted, FMOD_MODE_ACCURATE_TIME);
    return 0;
}
