#pragma once

// The shaders library's start: creates the global shader state, then the shader property name registry,
// computes the empty property block's hash, and installs what the libraries below reach it through: the
// graphics device's property name ids (ServiceSlot<PropertyNameIds>). The player's main starts it after the
// textures; the stop removes them in the reverse order.
void StartShaders();
void StopShaders();
