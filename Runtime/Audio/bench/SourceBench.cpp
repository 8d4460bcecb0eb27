// 256 playing 3D sources moved every frame, updated through AudioManager::Update and SoundManager::Update,
// beside a loop that makes the same kit calls on 256 channels of the same sound, alternated in one process.
// Both sides move the same transforms and run on the capture output without pulling frames, so only the
// per-frame work is timed. The
// memory manager's live blocks and peak bytes are compared before and after the timed frames.
#include "Platform/FMOD/System.h"
#include "Platform/FMOD/bench/AlternatedComparison.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/clips/SampleClip.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/FoundationStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/platform_fmod/SoundFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// One more than the 255 real voices that main configures; the direct side adds as many channels
// again on the same system.
constexpr int kSourceCount = 256;
constexpr double kTargetRatio = 1.5;

void RegisterBenchClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterAudioManagerClass();
    RegisterSampleClipClass();
    RegisterAudioClipClass();
    RegisterAudioBehaviourClass();
    RegisterAudioSourceClass();
}

// Sums over the memory labels, meant for comparing two readings rather than as totals: an
// allocator that serves several labels is added once for each, and the allocators' peaks need not
// have been reached at the same moment.
struct MemoryState
{
    int64_t liveBlocks = 0;
    size_t peakBytes = 0;
};

MemoryState ReadMemory()
{
    MemoryState state;
    // A label without an allocator gives null and adds nothing.
    for (int label = 0; label < kMemLabelCount; ++label)
        if (const BaseAllocator* allocator =
                GetMemoryManager().AllocatorForLabel(static_cast<MemoryLabel>(label)))
        {
            state.liveBlocks += allocator->AllocationCount();
            state.peakBytes += allocator->PeakUsedBytes();
        }
    return state;
}

std::string WriteToneFile()
{
    std::vector<int32_t> samples;
    // One second of a mono tone. A value of 0.5 becomes 8000 and a full-scale 1.0 becomes 16000,
    // which stays below the 16-bit limit of 32767.
    for (float value : SoundFiles::Tone(1, 48000, 48000, 440.0f))
        samples.push_back(static_cast<int32_t>(value * 16000.0f));
    const SoundFiles::Bytes wav =
        SoundFiles::MakeWav(1, 1, 48000, 16, SoundFiles::IntegerSampleBytes(samples, 16));
    const std::string path = "/tmp/oxlen-source-bench.wav";
    // Opening with "wb" replaces a file left at this path by an earlier run.
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(wav.data(), 1, wav.size(), file);
    std::fclose(file);
    return path;
}

// The direct side: the calls a source's frame makes of the kit, on channels played straight from the kit.
struct DirectChannels
{
    // Borrowed from main, which moves the same transforms in engineFrame. Channel i follows
    // transform i, so there must be at least as many transforms as channels.
    std::vector<Transform*>* transforms = nullptr;
    FMOD::System* system = nullptr;
    FMOD::Sound* sound = nullptr;
    std::vector<FMOD::Channel*> channels;
    int frame = 0;

    void Frame()
    {
        ++frame;
        for (size_t index = 0; index < channels.size(); ++index)
        {
            FMOD::Channel* channel = channels[index];
            bool playing = false;
            // The answer is not used; the call is here for its cost, as one of those the
            // comparison counts.
            channel->isPlaying(&playing);
            Transform& transform = *(*transforms)[index];
            // z steps through 0 to 99 and wraps, so frame 250 puts it at 50. Two successive frames
            // of this side never set the same position.
            transform.SetPosition(Vector3f(static_cast<float>(index), 0.0f, static_cast<float>(frame % 100)));
            // Read back from the transform instead of reusing the values just set, so that this
            // side pays for the read too.
            const Vector3f world = transform.GetPosition();
            const FMOD_VECTOR position{world.x, world.y, world.z};
            // A constant, not worked out from the movement, even on the frame where z drops from
            // 99 to 0.
            const FMOD_VECTOR velocity{0.0f, 0.0f, 1.0f};
            channel->set3DAttributes(&position, &velocity);
            channel->set3DPanLevel(1.0f);
            channel->set3DSpread(0.0f);
            channel->setPan(0.0f);
            FMOD_REVERB_CHANNELPROPERTIES properties{};
            // Read, change and write back: only Room is replaced, and the other properties go back
            // as the channel reported them.
            channel->getReverbProperties(&properties);
            properties.Room = 0;
            channel->setReverbProperties(&properties);
            channel->setVolume(1.0f);
        }
        system->update();
    }
};
} // namespace

int main()
{
    StartFoundation();
    StartObjectModel(&RegisterBenchClasses, nullptr);
    PostInitializeAllClasses();

    auto* manager = Produce<AudioManager>();
    manager->Reset();
    // The output and the voice count are set before AwakeFromLoad, so no reload has to follow them
    // here.
    manager->SetKitOutput(FMOD_OUTPUTTYPE_CAPTURE);
    manager->GetConfiguredSettings().realVoiceCount = 255;
    SetManagerInSlot(kAudioManagerSlot, manager);
    manager->AwakeFromLoad(kAwakePlain);

    StreamedResource resource;
    resource.m_Source = WriteToneFile().c_str();
    auto* clip = Produce<AudioClip>();
    clip->SetResource(resource);
    // These must agree with the file from WriteToneFile: one channel and 48000 samples at 48000
    // Hz, which is 1 second.
    clip->SetChannels(1);
    clip->SetFrequency(48000);
    clip->SetLength(1.0f);
    clip->AwakeFromLoad(kAwakeLoadedFromFile);

    std::vector<Transform*> transforms;
    std::vector<AudioSource*> sources;
    for (int index = 0; index < kSourceCount; ++index)
    {
        auto* gameObject = Produce<GameObject>();
        gameObject->Reset();
        auto* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        auto* source = Produce<AudioSource>();
        source->Reset();
        // Set before Activate, because the clip is attached only afterwards and the explicit Play
        // below is what starts the source.
        source->SetPlayOnAwake(false);
        source->SetLoop(true);
        gameObject->AddComponentInternal(source);
        gameObject->Activate();
        source->SetAudioClip(clip);
        source->Play(0.0);
        transforms.push_back(transform);
        sources.push_back(source);
    }
    manager->Update();
    GetSoundManager()->Update();

    DirectChannels direct;
    direct.transforms = &transforms;
    // The manager's own system, so the direct channels play beside those of the sources, and this
    // pointer is good only while the manager lives.
    direct.system = manager->GetFMODSystem();
    // The same tone file, looped like the sources, so both sides play the same sound.
    direct.system->createSound(resource.m_Source.c_str(),
                               FMOD_MODE_SAMPLE | FMOD_MODE_SOFTWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL,
                               nullptr, &direct.sound);
    for (int index = 0; index < kSourceCount; ++index)
    {
        FMOD::Channel* channel = nullptr;
        direct.system->playSound(FMOD_CHANNEL_FREE, direct.sound, false, &channel);
        direct.channels.push_back(channel);
    }

    // Counted apart from DirectChannels::frame, so each side goes through its own sequence of
    // positions.
    int frame = 0;
    const auto engineFrame = [&]
    {
        ++frame;
        for (size_t index = 0; index < transforms.size(); ++index)
            transforms[index]->SetPosition(
                Vector3f(static_cast<float>(index), 0.0f, static_cast<float>(frame % 100)));
        manager->Update();
        GetSoundManager()->Update();
    };

    // Shows whether the load is the full one: the timing below stands for 256 sources only when
    // all of them play.
    int playing = 0;
    for (AudioSource* source : sources)
        playing += source->IsPlaying() ? 1 : 0;
    std::printf("%d of %d sources playing\n", playing, kSourceCount);

    // One untimed frame, so that what the engine side allocates on it falls before the first
    // memory reading.
    engineFrame();
    const MemoryState before = ReadMemory();
    bench::Compare("256 moving 3D sources, one frame", "AudioManager + SoundManager update",
                   "the same kit calls directly", kTargetRatio, 15, 200, engineFrame,
                   [&] { direct.Frame(); });
    // The frames of both sides lie between the two readings, so a change does not tell which side
    // caused it.
    const MemoryState after = ReadMemory();
    // Blocks allocated and freed again within the timed frames leave the live count equal; they
    // show only if they push an allocator past its earlier peak.
    std::printf("  memory over the timed frames: live blocks %lld -> %lld, peak bytes %zu -> %zu: %s\n",
                static_cast<long long>(before.liveBlocks), static_cast<long long>(after.liveBlocks),
                before.peakBytes, after.peakBytes,
                before.liveBlocks == after.liveBlocks && before.peakBytes == after.peakBytes ? "unchanged"
                                                                                             : "changed");

    {
        // The inner scope releases the registry lock before the object model is stopped.
        ObjectRegistryLock lock;
        DestroySingleObject(manager);
    }
    // Cleared so that the slot does not keep pointing at the destroyed manager while the object
    // model stops.
    SetManagerInSlot(kAudioManagerSlot, nullptr);
    StopObjectModel();
    StopFoundation();
    std::remove(resource.m_Source.c_str());
    return 0;
}
