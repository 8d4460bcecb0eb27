#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// The file name of the sprite UI kit's script image.
constexpr const char* kSpriteUIImageName = "OxlenSpriteUI.dll";

// Registers every class of the kit, each public member in declaration order, and installs the engine's
// cameras as the kit's camera queries unless a test installed its own.
void RegisterSpriteUIImage(script_runtime::ImageBuilder& image);
// The image's release at the runtime's shut-down: removes the engine's camera queries.
void ReleaseSpriteUIImage();
} // namespace SpriteUI
