#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// Application.isMobilePlatform, added to the Application class.
void RegisterMobilePlatform(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
