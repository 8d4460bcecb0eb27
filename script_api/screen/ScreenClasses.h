#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The screen, the cursor, the displays and gizmos.
void RegisterScreenClasses(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
