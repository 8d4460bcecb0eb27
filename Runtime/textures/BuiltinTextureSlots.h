#pragma once

class Texture;
namespace Prismatica
{
struct TexEnv;
}

// How a built-in texture slot of the graphics device takes a texture, or none (null): the texture
// environment assignment of the materials and shaders library above, which its start installs
// (ServiceSlot<BuiltinTextureSlotAssignment>). Without it the built-in textures are made but fill no slot.
using BuiltinTextureSlotAssignment = void(Prismatica::TexEnv& slot, const Texture* texture);
