#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The file name of the script API's image.
constexpr const char* kOxlenEngineImageName = "OxlenEngine.dll";

// Registers every class of the image, each public member in declaration order.
void RegisterOxlenEngineImage(script_runtime::ImageBuilder& image);
// The same without GameCenterPlatform and GcLeaderboard, for code that registers receivers of its own under
// their names (the Game Center layer's tests).
void RegisterOxlenEngineImageWithoutGameCenterPlatform(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
