#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// Mathf and the value types of vectors, rotations, colours and geometry.
void RegisterMathTypes(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
