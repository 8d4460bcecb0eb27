#pragma once
#include "Runtime/meshes/vertex/ShaderChannels.h"

#include <cstdint>

// Layouts of fixed-layout geometry: the channels of a mask one after another in stream 0, in channel order.

// Puts every channel of the mask in stream 0 at the running offset with its format and dimension from the
// formats, the other channels absent; returns the stride. A mask of 0 gives 0 and leaves the layout as it is.
uint32_t BuildInterleavedChannelLayout(uint32_t channelMask, const ChannelFormats& formats,
                                       ChannelLayout& layout);

// The same over the union of both masks: a channel in the first mask takes the first formats, the others the
// second formats.
uint32_t BuildMergedChannelLayout(uint32_t firstMask, const ChannelFormats& firstFormats, uint32_t secondMask,
                                  const ChannelFormats& secondFormats, ChannelLayout& layout);

// The running offsets of the channels of the mask (written for those channels when offsets is given); returns
// the stride.
uint32_t CalculateChannelOffsets(uint32_t channelMask, const ChannelFormats& formats, uint8_t* offsets);
