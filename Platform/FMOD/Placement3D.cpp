#include "Platform/FMOD/Placement3D.h"

#include <algorithm>
#include <cmath>

namespace FMOD
{
namespace
{
FMOD_VECTOR Minus(const FMOD_VECTOR& a, const FMOD_VECTOR& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float Dot(const FMOD_VECTOR& a, const FMOD_VECTOR& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

FMOD_VECTOR Cross(const FMOD_VECTOR& a, const FMOD_VECTOR& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Length(const FMOD_VECTOR& a)
{
    return std::sqrt(Dot(a, a));
}
} // namespace

float DistanceToListener(const Voice& voice, const Listener& listener)
{
    return Length(Minus(voice.place, listener.position));
}

float InverseRolloff(const Voice& voice, float distance, const Settings3D& settings)
{
    const float nearest = voice.minDistance;
    const float clamped = std::clamp(distance, nearest, std::max(voice.maxDistance, nearest));
    const float denominator = nearest + settings.rolloffScale * (clamped - nearest);
    return denominator > 0.0f ? nearest / denominator : 1.0f;
}

Placement Place(const Voice& voice, const Listener& listener, const Settings3D& settings, float attenuation)
{
    const FMOD_VECTOR offset = Minus(voice.place, listener.position);
    const float distance = Length(offset);
    // The listener's right in the engine's left-handed axes: up × forward.
    const FMOD_VECTOR right = Cross(listener.up, listener.forward);
    const float rightLength = Length(right);
    float pan3D = 0.0f;
    if (distance > 0.0f && rightLength > 0.0f)
        pan3D = std::clamp(Dot(offset, right) / (distance * rightLength), -1.0f, 1.0f);
    // The direction over a layout of speakers: the offset's parts along the listener's right and forward.
    const float forwardLength = Length(listener.forward);
    float degrees = 0.0f;
    if (distance > 0.0f && rightLength > 0.0f && forwardLength > 0.0f)
        degrees =
            std::atan2(Dot(offset, right) / rightLength, Dot(offset, listener.forward) / forwardLength) *
            (180.0f / 3.14159265358979f);
    // A spread sound leans less to one side: fully spread (360 degrees), it stays centred.
    pan3D *= 1.0f - voice.spread / 360.0f;

    // The Doppler shift: the speed at which source and listener close in along the line between them.
    float shift = 1.0f;
    const float speed = kSpeedOfSound * settings.distanceFactor;
    if (distance > 0.0f && speed > 0.0f)
    {
        const FMOD_VECTOR towardsListener{-offset.x / distance, -offset.y / distance, -offset.z / distance};
        const float closing = Dot(Minus(voice.velocity, listener.velocity), towardsListener) *
                              settings.dopplerScale * voice.dopplerLevel;
        // Closing at the speed of sound or faster holds the shift at ten times.
        shift = speed / std::max(speed - closing, speed * 0.1f);
    }

    // Blended as a × level + b × (1 - level), exact at either end.
    const float level = voice.panLevel;
    const float rest = 1.0f - level;
    Placement placement;
    placement.gain = attenuation * level + rest;
    placement.frequency = shift * level + rest;
    placement.pan = pan3D * level + voice.pan * rest;
    placement.degrees = degrees;
    placement.level = level;
    placement.spread = std::clamp(voice.spread / 360.0f, 0.0f, 1.0f);
    return placement;
}
} // namespace FMOD
