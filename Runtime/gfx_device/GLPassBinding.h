#pragma once
#include "Runtime/gfx_device/BuiltinShaderValues.h"

#include <cstdint>

// The pass binding GL.Begin hands to the device: the vertex channel binding of the last successful
// Material.SetPass with the ID of that material's shader. The material natives save it on SetPass; a
// shader that releases its runtime shader clears its own.

void SaveGLPassBinding(const VertexInputMap& inputs, int32_t shaderID);
// Clears the saved binding when it belongs to the shader; another shader's binding stays.
void ClearGLPassBindingOfShader(int32_t shaderID);
// The saved binding; null while none is saved (the device's default inputs apply).
const VertexInputMap* GetGLPassBinding();
