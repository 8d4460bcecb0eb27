#pragma once

// The shaders library's start: creates the global shader state, the shader keyword registry (with the
// built-in keywords) and the shader tag registry (with its fixed tags), then the shader property name
// registry, computes the empty property block's hash, interns the grab passes' default texture name, and
// installs what the libraries below reach it through: the graphics device's property name ids
// (ServiceSlot<PropertyNameIds>), the rendering pipeline's seven views of materials and shaders (the slots of
// PropertyBlockServices, MaterialValueServices, RenderQueueMaterialServices, ShaderPassServices,
// LightAndShadowPassServices, GlobalShaderStateServices and BlitServices), the end of a sub-program the
// device destroys (ServiceSlot<SubProgramObjects>) and the player's shader steps
// (ServiceSlot<ShaderServices>). StartLibrariesAbovePlayer starts it after the textures; the stop removes
// them in the reverse order and forgets the grab textures.
void StartShaders();
void StopShaders();
