#pragma once
// A point or a direction in the 3D world of channels and the listener (the engine's left-handed axes:
// x right, y up, z forward).
struct FMOD_VECTOR
{
    float x;
    float y;
    float z;
};

// What a channel's reverb is sent; kept for the caller, no reverb is synthesised.
struct FMOD_REVERB_CHANNELPROPERTIES
{
    int Direct;
    int Room;
    unsigned int Flags;
    // The unit the channel's reverb feeds, as the caller gave it.
    void* ConnectionPoint;
};
