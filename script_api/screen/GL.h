#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Color.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// Immediate-mode drawing on the graphics device: vertices between Begin and End, the colour they take, the
// full-screen orthographic set-up and the saving of the device's matrices.
struct GL : ScriptingObject
{
    static void Vertex3(float x, float y, float z);
    static void Color(OxlenEngine::Color c);
    // Mode 1 lines, 4 triangles, 5 triangle strip, 7 quads.
    static void Begin(int32_t mode);
    static void End();
    static void LoadOrtho();
    static void PushMatrix();
    static void PopMatrix();
    static void IssuePluginEvent(int32_t eventID);

    // Bindings.
    static void INTERNAL_CALL_Color(OxlenEngine::Color& c);
};

void RegisterGL(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
