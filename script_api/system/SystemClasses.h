#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The small system classes: device facts, unhandled exceptions, quality, layers, the keyboard, gradients
// and the application's mobile test. Registered after the value types, the handles and Application.
void RegisterSystemClasses(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
