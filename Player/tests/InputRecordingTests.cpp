// The recorded roads' text: what is written reads back to the same events and bits, and what a replay could
// misread is refused with its line and reason.
#include "support/InputRecording.h"
#include "support/InputReplayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using input_recording::Event;
using input_recording::EventKind;

TEST(InputRecordingTest, EveryEventWritesAndReadsBackToTheSameValuesAndBits)
{
    input_recording::Recording recording;
    recording.start = "a-saved-run";
    // The largest unsigned 64-bit value: a seed read through a signed number or a double would not
    // come back as it was.
    recording.seed = 18446744073709551615ull;
    recording.frameSeconds = 0.125;
    // Five frames are numbered 0 to 4, so the step at frame 4 below lies on the last frame this
    // recording has.
    recording.frames = 5;
    const auto event = [](int64_t frame, EventKind kind)
    {
        Event made;
        made.frame = frame;
        made.kind = kind;
        return made;
    };
    // One event is changed and copied into the list three times, so the ended touch keeps the
    // finger and coordinates of the moved one. The values need full double precision: 0.1 has no
    // exact binary form, -0.0 differs from 0.0 in its sign alone, and 1e-300 would become zero in
    // a float.
    Event touch = event(0, EventKind::TouchBegan);
    touch.finger = 2;
    touch.x = 0.1;
    touch.y = -0.0;
    recording.events.push_back(touch);
    touch.kind = EventKind::TouchMoved;
    touch.x = 461.9404602050781;
    touch.y = 1e-300;
    recording.events.push_back(touch);
    touch.kind = EventKind::TouchEnded;
    recording.events.push_back(touch);
    Event key = event(1, EventKind::KeyDown);
    key.key = 1073742053;
    recording.events.push_back(key);
    key.kind = EventKind::KeyUp;
    recording.events.push_back(key);
    Event text = event(2, EventKind::Text);
    // The leading space, the backslash and both line ends could be taken for the format's own
    // separators and escapes, as each event is one line of words; they must still come back byte
    // for byte.
    text.text = " Dry\\Road\n\r";
    recording.events.push_back(text);
    Event reseed = event(3, EventKind::Reseed);
    reseed.seed = 4;
    recording.events.push_back(reseed);
    // Shares frame 3 with the reseed: several events may fall on one frame, and they keep their
    // order. The seconds are 1 + 2^-21, which a number written with six digits would turn into 1.
    Event clock = event(3, EventKind::Clock);
    clock.seconds = 1.0000004768371582;
    recording.events.push_back(clock);
    Event step = event(4, EventKind::Step);
    step.text = "hold-field-waves";
    recording.events.push_back(step);

    const std::string written = input_recording::Write(recording);
    const input_recording::ReadResult read = input_recording::Read(written);
    ASSERT_TRUE(read.recording.has_value()) << read.error << "\n" << written;
    const input_recording::Recording& back = *read.recording;
    EXPECT_EQ(back.start, recording.start);
    EXPECT_EQ(back.seed, recording.seed);
    EXPECT_EQ(back.frameSeconds, recording.frameSeconds);
    EXPECT_EQ(back.frames, recording.frames);
    ASSERT_EQ(back.events.size(), recording.events.size());
    // Each field is compared whatever the event's kind, so reading must leave the fields a kind
    // does not use as a new Event has them.
    for (size_t index = 0; index < back.events.size(); ++index)
    {
        const Event& was = recording.events[index];
        const Event& is = back.events[index];
        EXPECT_EQ(is.frame, was.frame) << index;
        EXPECT_EQ(is.kind, was.kind) << index;
        EXPECT_EQ(is.finger, was.finger) << index;
        // The comparison of y below takes -0.0 and 0.0 for equal, so a lost sign shows here alone.
        EXPECT_EQ(std::signbit(is.y), std::signbit(was.y)) << index;
        EXPECT_EQ(is.x, was.x) << index;
        EXPECT_EQ(is.y, was.y) << index;
        EXPECT_EQ(is.key, was.key) << index;
        EXPECT_EQ(is.seed, was.seed) << index;
        EXPECT_EQ(is.seconds, was.seconds) << index;
        EXPECT_EQ(is.text, was.text) << index;
    }
    EXPECT_EQ(input_recording::Write(back), written);
}

TEST(InputRecordingTest, ATextAReplayCouldMisreadIsRefusedWithItsLineAndReason)
{
    const std::string header = "oxlen-input-recording 1\nseed 1\nframe-seconds 0.125\nframes 3\n";
    struct Case
    {
        std::string text;
        std::string error;
    };
    // Many cases sit just past a limit: 32 letters where a text takes 31 bytes, or frame 1 after
    // frame 2. A last line without its line end is refused even when it parses, since a seed of 12
    // cut off after its first digit would read as 1.
    const Case cases[] = {
        {"", "the header ends early, after line 0"},
        {"oxlen-input-recording 1\nseed 1\n", "the header ends early, after line 2"},
        {"a recording\n", "line 1: not an input recording"},
        {"oxlen-input-recording 2\n", "line 1: version 2 is not the version read, 1"},
        {"oxlen-input-recording 1\nframes 3\n", "line 2: the seed is missing"},
        {"oxlen-input-recording 1\nstart two words\n", "line 2: a start takes a name"},
        {"oxlen-input-recording 1\nseed -1\n", "line 2: the seed is not a number"},
        {"oxlen-input-recording 1\nseed 1\nframe-seconds 0\n", "line 3: frame-seconds takes"},
        {"oxlen-input-recording 1\nseed 1\nframe-seconds 0.125\nframes 10000001\n", "line 4: frames takes"},
        {header + "at 3 key-down 13\n", "line 5: frame 3 is not one of the recording's frames"},
        {header + "at 2 key-down 13\nat 1 key-up 13\n", "line 6: frame 1 comes after a later one"},
        {header + "at 0 mouse 1\n", "line 5: an unknown event \"mouse\""},
        {header + "at 0 touch-began 1 10\n", "line 5: a touch takes a finger and two coordinates"},
        {header + "at 0 touch-began 1 nan 10\n", "line 5: a touch takes"},
        {header + "at 0 key-up\n", "line 5: a key takes its key code"},
        {header + "at 0 text " + std::string(32, 'a') + "\n", "line 5: a text takes 1 to 31 bytes"},
        {header + "at 0 text a\\tb\n", "line 5: a text takes"},
        {header + "at 0 text a\tb\n", "line 5: a text takes"},
        {header + "at 0 clock -1\n", "line 5: a clock step takes"},
        {header + "at 0 step hold waves\n", "line 5: a step takes a name"},
        {header + "at 0 reseed 1", "line 5: the last line has no line end"},
        {header + "frame 0 key-up 13\n", "line 5: an event begins with \"at\""},
    };
    for (const Case& refused : cases)
    {
        const input_recording::ReadResult read = input_recording::Read(refused.text);
        EXPECT_FALSE(read.recording.has_value()) << refused.text;
        // Searching backwards from position 0 can match only at the start, so a case may give just
        // the first words of its message.
        EXPECT_EQ(read.error.rfind(refused.error, 0), 0u) << read.error << "\nfor\n" << refused.text;
    }
}

TEST(InputRecordingTest, TheCheckpointsAreTwentyFramesSpreadToTheLastAndFewerForAShortRoad)
{
    const std::vector<int64_t> longRoad = input_recording::CheckpointFrames(676);
    ASSERT_EQ(longRoad.size(), 20u);
    // A twentieth of 676 frames is 33.8, and 32 is the index of the 33rd frame: the checkpoints
    // start near the end of the first twentieth, not at frame 0, and close on the last frame, 675.
    EXPECT_EQ(longRoad.front(), 32);
    EXPECT_EQ(longRoad.back(), 675);
    EXPECT_EQ(input_recording::CheckpointFrames(7), (std::vector<int64_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(input_recording::CheckpointFrames(0).empty());

    // The first state has its top bit set, so it survives only as an unsigned 64-bit number.
    const std::vector<input_recording::Checkpoint> written = {{32, 0xa000b981429c592aull, 0}, {675, 7, 0}};
    const auto read = input_recording::ReadCheckpoints(input_recording::CheckpointsText(written));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0].frame, 32);
    EXPECT_EQ((*read)[0].state, 0xa000b981429c592aull);
    EXPECT_EQ((*read)[1].state, 7u);
    // One state that is not a number refuses the text as a whole: no partial list comes back.
    EXPECT_FALSE(input_recording::ReadCheckpoints("frame 3 state zz\n").has_value());
}
} // namespace
