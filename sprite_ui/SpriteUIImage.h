#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// The file name of the sprite UI kit's script image.
constexpr const char* kSpriteUIImageName = "OxlenSpriteUI.dll";

// Registers every class of the kit, each public member in declaration order.
void RegisterSpriteUIImage(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
