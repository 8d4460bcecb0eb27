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
// Undoes what the game's classes hold outside the collector's heap (the analytics tracker's requests); run by
// the script runtime's shut-down as the image's release, while the web requests can still be given back.
void ReleaseMorrowcartImage();
} // namespace Morrowcart
