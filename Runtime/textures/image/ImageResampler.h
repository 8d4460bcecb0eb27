#pragma once
#include "Runtime/textures/image/ImageReference.h"

// Resamples the source into the destination's size with a cubic filter per axis (Mitchell when shrinking,
// cubic B-spline otherwise), clamping at the edges, in linear colour space. The work happens in one
// resampling format chosen from the two images' formats, with converting temporaries where an image is in
// another; images with no resampling format are left unchanged.
void ResampleImage(const ImageReference& destination, const ImageReference& source);

// The channel description the resampler is given for a resampling format.
struct ResampleChannels
{
    bool isFloat;
    int32_t channels;
    int32_t alphaIndex; // -1: no alpha channel
};

// The resampler itself (stb_image_resize, whose memory comes from the TempAlloc label): false when it
// refused.
bool ResizePixels(const ImageReference& destination, const ImageReference& source, ResampleChannels channels);
