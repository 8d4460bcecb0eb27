// Arbitrary bytes as a mixer definition blob: a definition the reader accepts is made into a runtime on the
// capture output, updated through a transition to its last snapshot while blocks are mixed, and destroyed,
// with every array given back.
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/mixer/MixerRuntime.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// Tells leaks by a count: Allocate adds one, Free of a non-null pointer takes one off, and the
// fuzz entry aborts unless the count is back at 0.
class CountingAllocator final : public MixerAllocator
{
public:
    void* Allocate(size_t size, size_t) override
    {
        ++live;
        return std::malloc(size);
    }
    void Free(void* pointer) override
    {
        if (pointer != nullptr)
            --live;
        std::free(pointer);
    }
    int live = 0;
};

FMOD::System* KitSystem()
{
    // Built on the first accepted input and shared by the later ones, so whatever a runtime leaves
    // in the system is carried into the next input.
    static FMOD::System* system = []
    {
        FMOD::System* made = nullptr;
        if (FMOD::System_Create(&made) != FMOD_OK)
            std::abort();
        made->setOutput(FMOD_OUTPUTTYPE_CAPTURE);
        made->setDSPBufferSize(256, 2);
        if (made->init(64, FMOD_INIT_DEFAULT, nullptr) != FMOD_OK)
            std::abort();
        return made;
    }();
    return system;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MixerDefinition definition;
    if (!ReadMixerDefinition(data, size, definition))
        return 0;
    FMOD::System* system = KitSystem();
    CountingAllocator allocator;
    // Both arguments come from the input's size, so they vary without using up its bytes: size 7
    // gives 0 and true, size 9 gives -1 and true, size 8 gives 1 and false.
    MixerRuntime* runtime = CreateMixerRuntime(definition, *system, allocator,
                                               static_cast<int32_t>(size % 3) - 1, (size & 1) != 0);
    if (runtime == nullptr)
        return 0;
    // A definition without snapshots gives -1 here.
    runtime->targetSnapshot = static_cast<int32_t>(definition.snapshots.size()) - 1;
    runtime->transitionProgress = 0.0f;
    runtime->transitionDuration = 0.5f;
    std::vector<float> mixed(256 * 2);
    // Three updates of 0.25 add up to 0.75, past the duration of 0.5, so the end of the transition
    // is reached too.
    for (int step = 0; step < 3; ++step)
    {
        UpdateMixerRuntime(definition, *runtime, *system, 0.25f, 1.0f);
        system->pullOutput(mixed.data(), 256);
    }
    ApplyMixerBypassStates(definition, *runtime);
    for (size_t group = 0; group < definition.groups.size(); ++group)
    {
        SetMixerGroupMuted(definition, *runtime, static_cast<uint32_t>(group), true);
        GetMixerGroupChannelGroup(definition, *runtime, definition.groupIDs[group]);
    }
    DestroyMixerRuntime(runtime, definition, *system, allocator);
    if (allocator.live != 0)
        std::abort();
    return 0;
}
