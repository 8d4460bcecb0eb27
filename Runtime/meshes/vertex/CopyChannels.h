#pragma once
#include <cstdint>

class VertexData;

// Copies the first vertices of the channels of the mask from one vertex data to another, whatever their
// layouts, converting formats: the same format copies the common bytes, half to float is exact, colour to
// float divides by 255, byte to float multiplies by 1/127, float to colour and to byte clamp and round.
// Components the destination has beyond the source's are zero. Any other pair of formats reports
// "Unsupported conversion of vertex formats" and leaves that channel as it was. The vertex count is bounded
// by both vertex counts.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source,
                  VertexData& destination);

// Copies one channel of the source's vertices into an array of vertex-count elements of the format and
// dimension, converting as CopyChannels does; a channel the source lacks is written as zeros. Nothing is
// written when the source has no buffer.
void CopyChannelToArray(const VertexData& source, int32_t channel, uint8_t format, uint8_t dimension,
                        void* output);
