#pragma once
#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "support/InjectedKeys.h"
#include "support/InputRecording.h"
#include "support/PresentedFrame.h"
#include "support/RoadStateHash.h"

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace input_recording
{
// The frames after which a road's state is compared: twenty, spread evenly over its frames (the last among
// them), fewer for a road of fewer frames.
inline std::vector<int64_t> CheckpointFrames(int64_t frames)
{
    std::vector<int64_t> checkpoints;
    for (int64_t part = 1; part <= 20; ++part)
    {
        const int64_t frame = frames * part / 20 - 1;
        if (frame >= 0 && (checkpoints.empty() || checkpoints.back() != frame))
            checkpoints.push_back(frame);
    }
    return checkpoints;
}

// The state at a checkpoint: the game's state hash and, in a replay that reads them, the presented frame's.
struct Checkpoint
{
    int64_t frame = 0;
    uint64_t state = 0;
    uint64_t picture = 0;
};

// The state hashes of the checkpoints as their file holds them, one line each: "frame <n> state <hex>".
inline std::string CheckpointsText(const std::vector<Checkpoint>& checkpoints)
{
    std::string text;
    for (const Checkpoint& checkpoint : checkpoints)
    {
        char line[64];
        std::snprintf(line, sizeof(line), "frame %lld state %016llx\n",
                      static_cast<long long>(checkpoint.frame),
                      static_cast<unsigned long long>(checkpoint.state));
        text += line;
    }
    return text;
}

// The checkpoints of a state hash file; none where a line does not read.
inline std::optional<std::vector<Checkpoint>> ReadCheckpoints(std::string_view text)
{
    std::vector<Checkpoint> checkpoints;
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        const std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        long long frame = 0;
        unsigned long long state = 0;
        char tail = 0;
        if (std::sscanf(line.c_str(), "frame %lld state %16llx%c", &frame, &state, &tail) != 2)
            return std::nullopt;
        checkpoints.push_back({frame, state, 0});
    }
    return checkpoints;
}

// A replay prints each checkpoint on a line of its own, for a parent process to read: this prefix, the
// frame, the state hash and the picture's hash.
inline constexpr const char* kCheckpointLinePrefix = "replay-checkpoint";

// The checkpoints a replay printed, in their order.
inline std::vector<Checkpoint> PrintedCheckpoints(std::string_view output)
{
    std::vector<Checkpoint> checkpoints;
    const std::string prefix = std::string(kCheckpointLinePrefix) + " ";
    for (size_t at = output.find(prefix); at != std::string_view::npos; at = output.find(prefix, at + 1))
    {
        if (at != 0 && output[at - 1] != '\n')
            continue;
        long long frame = 0;
        unsigned long long state = 0;
        unsigned long long picture = 0;
        const std::string line(output.substr(at + prefix.size(), output.find('\n', at) - at - prefix.size()));
        if (std::sscanf(line.c_str(), "%lld %16llx %16llx", &frame, &state, &picture) == 3)
            checkpoints.push_back({frame, state, picture});
    }
    return checkpoints;
}

// Plays a recording through the fixture's paths: before each frame its events (touches through the
// fingers, keys and texts as the window system hands them on, the draws seeded again, the scene clock moved
// on, the road's named steps through `takeStep`, which says whether it knows the step), then the frame;
// after each checkpoint's frame the game's state hash and, with `readFrames`, the hash of that frame's
// picture read back. A failure for a step the replay does not know.
inline std::vector<Checkpoint> Replay(const Recording& recording, TouchDispatcher& fingers,
                                      void (*runFrame)(), double (*now)(),
                                      const std::function<bool(std::string_view)>& takeStep, bool readFrames)
{
    const std::vector<int64_t> checkpointFrames = CheckpointFrames(recording.frames);
    std::vector<Checkpoint> checkpoints;
    size_t next = 0;
    size_t nextCheckpoint = 0;
    for (int64_t frame = 0; frame < recording.frames; ++frame)
    {
        for (; next < recording.events.size() && recording.events[next].frame == frame; ++next)
        {
            const Event& event = recording.events[next];
            const CGPoint at{event.x, event.y};
            switch (event.kind)
            {
            case EventKind::TouchBegan:
                fingers.ContactBegan(event.finger, at, now());
                break;
            case EventKind::TouchMoved:
                fingers.ContactMoved(event.finger, at, now());
                break;
            case EventKind::TouchEnded:
                fingers.ContactEnded(event.finger, at, now());
                break;
            case EventKind::KeyDown:
                InjectKey(SDL_KEYDOWN, static_cast<SDL_Keycode>(event.key));
                break;
            case EventKind::KeyUp:
                InjectKey(SDL_KEYUP, static_cast<SDL_Keycode>(event.key));
                break;
            case EventKind::Text:
                InjectTextInput(event.text.c_str());
                break;
            case EventKind::Reseed:
                SeedGlobalRandomState(event.seed);
                break;
            case EventKind::Clock:
                Morrowcart::SceneController::GameTime =
                    static_cast<float>(Morrowcart::SceneController::GameTime + event.seconds);
                break;
            case EventKind::Step:
                EXPECT_TRUE(takeStep(event.text)) << "the replay does not know the step " << event.text;
                break;
            }
        }
        const bool checked =
            nextCheckpoint < checkpointFrames.size() && checkpointFrames[nextCheckpoint] == frame;
        Checkpoint checkpoint{frame, 0, 0};
        if (checked && readFrames)
        {
            const PresentedFrame picture(runFrame);
            BitsHash pixels;
            for (int32_t y = 0; y < picture.height; ++y)
                for (int32_t x = 0; x < picture.width; ++x)
                {
                    const Rgb colour = picture.At(x, y);
                    for (const int32_t channel : {colour.r, colour.g, colour.b})
                        pixels.AddNumber(static_cast<uint8_t>(channel));
                }
            checkpoint.picture = pixels.Value();
        }
        else
            runFrame();
        if (!checked)
            continue;
        checkpoint.state = GameStateHash();
        checkpoints.push_back(checkpoint);
        ++nextCheckpoint;
    }
    return checkpoints;
}
} // namespace input_recording
