#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The file name of the game's script image.
constexpr const char* kMorrowcartImageName = "Morrowcart.dll";

// Registers every script class of the game.
void RegisterMorrowcartImage(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
