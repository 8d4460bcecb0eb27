/*
 * Holds the fixed speaker angles of each mode and turns a direction into gains for the two
 * speakers around it. LayoutOfMode hands out pointers to tables built once on first use and valid
 * from then on; DirectionalGains works on any such layout and keeps no state.
 */
#include "Platform/FMOD/SpeakerLayout.h"

#include <cmath>

namespace FMOD
{
namespace
{
constexpr float kPi = 3.14159265358979f;

// The default of -1 matches no index, leaving every speaker directional.
SpeakerLayout Layout(int channels, std::initializer_list<float> angles, int lowFrequency = -1)
{
    SpeakerLayout layout;
    layout.channels = channels;
    int index = 0;
    for (float angle : angles)
    {
        layout.angles[index] = angle;
        layout.directional[index] = index != lowFrequency;
        ++index;
    }
    return layout;
}

// The angle from one direction to another, clockwise, in 0 .. 360.
float Clockwise(float from, float to)
{
    // fmod keeps the sign of its first operand, so turns the other way come out negative: from 90
    // to 30 gives -60, which becomes 300.
    const float turn = std::fmod(to - from, 360.0f);
    return turn < 0.0f ? turn + 360.0f : turn;
}
} // namespace

const SpeakerLayout* LayoutOfMode(FMOD_SPEAKERMODE mode)
{
    static const SpeakerLayout kMono = Layout(1, {0.0f});
    static const SpeakerLayout kStereo = Layout(2, {-90.0f, 90.0f});
    static const SpeakerLayout kQuad = Layout(4, {-45.0f, 45.0f, -135.0f, 135.0f});
    static const SpeakerLayout kSurround = Layout(5, {-30.0f, 30.0f, 0.0f, -110.0f, 110.0f});
    static const SpeakerLayout k51 = Layout(6, {-30.0f, 30.0f, 0.0f, 0.0f, -110.0f, 110.0f}, 3);
    static const SpeakerLayout k71 =
        Layout(8, {-30.0f, 30.0f, 0.0f, 0.0f, -150.0f, 150.0f, -90.0f, 90.0f}, 3);
    switch (mode)
    {
    case FMOD_SPEAKERMODE_MONO:
        return &kMono;
    case FMOD_SPEAKERMODE_STEREO:
    case FMOD_SPEAKERMODE_MATRIX_STEREO:
        return &kStereo;
    case FMOD_SPEAKERMODE_QUAD:
        return &kQuad;
    case FMOD_SPEAKERMODE_SURROUND:
        return &kSurround;
    case FMOD_SPEAKERMODE_SURROUND_5_1:
        return &k51;
    case FMOD_SPEAKERMODE_SURROUND_7_1:
        return &k71;
    default:
        return nullptr;
    }
}

void DirectionalGains(const SpeakerLayout& layout, float degrees, float* gains)
{
    // The nearest directional speaker on either side, going clockwise from the direction and back.
    int before = -1;
    int after = -1;
    // Larger than any angle Clockwise returns, so the first directional speaker always replaces
    // it.
    float behind = 361.0f;
    float ahead = 361.0f;
    for (int speaker = 0; speaker < layout.channels; ++speaker)
    {
        gains[speaker] = 0.0f;
        if (!layout.directional[speaker])
            continue;
        const float toSpeaker = Clockwise(degrees, layout.angles[speaker]);
        const float fromSpeaker = Clockwise(layout.angles[speaker], degrees);
        if (toSpeaker < ahead)
        {
            ahead = toSpeaker;
            after = speaker;
        }
        if (fromSpeaker < behind)
        {
            behind = fromSpeaker;
            before = speaker;
        }
    }
    if (before < 0)
        return;
    const float span = behind + ahead;
    // One speaker is nearest both ways when the direction points straight at it or it is the only
    // one, as in mono.
    if (before == after || span <= 0.0f)
    {
        gains[before] = 1.0f;
        return;
    }
    // In 5.1, direction 50 lies 20 degrees past the speaker at 30 and 60 short of the one at 110:
    // 20 / 80 of a quarter turn gives gains of about 0.92 and 0.38.
    const float towardsAfter = behind / span * (kPi / 2.0f);
    gains[before] = std::cos(towardsAfter);
    gains[after] = std::sin(towardsAfter);
}
} // namespace FMOD
