#pragma once
#include <cstdint>

namespace Prismatica
{

// Whether a "BindChannels" entry may feed the vertex input from the mesh channel (the channel and input
// numbers of VertexInputMap): the position from the vertex, anything to a generic attribute (12-27), the
// normal input from the normal, the colour input from the colour, a texture coordinate input from a texture
// coordinate or the tangent.
bool IsValidChannelBinding(int32_t source, int32_t target);

} // namespace Prismatica
