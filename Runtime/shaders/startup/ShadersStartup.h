#pragma once

// The shaders library's start: creates the global shader state, the shader keyword registry (with the
// built-in keywords) and the shader tag registry (with its fixed tags), then the shader property name
// registry, computes the empty property block's hash, and installs what the libraries below reach it through:
// the graphics device's property name ids (ServiceSlot<PropertyNameIds>) and the rendering pipeline's shader
// keywords (ServiceSlot<MaterialsAndShadersServices>) and the end of a sub-program the device destroys
// (ServiceSlot<SubProgramObjects>). The player's main starts it after the textures; the
// stop removes them in the reverse order.
void StartShaders();
void StopShaders();
