#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The screen, the cursor, the displays, gizmos and immediate-mode drawing.
void RegisterScreenClasses(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
