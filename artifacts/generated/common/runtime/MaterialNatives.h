#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>

// The natives of OxlenEngine.Material over the engine's materials; properties by property name id. The
// material handle, a shader to create with and a source to copy are required (a null or destroyed one raises
// System.NullReferenceException); a texture to set is optional.
namespace material_natives
{
void SetColor(ScriptingObject* self, int32_t id, const ColorRGBA* color);
// (0, 0, 0, 0) when the material has no colour of the id.
ColorRGBA GetColor(ScriptingObject* self, int32_t id);
void SetTexture(ScriptingObject* self, int32_t id, ScriptingObject* texture);
// Null when the material has no saved texture of the id or it holds none.
ScriptingObject* GetTexture(ScriptingObject* self, int32_t id);
// The property by its name (null as -1).
void SetTextureOffset(ScriptingObject* self, BindingString name, const Vector2f* offset);
void SetFloat(ScriptingObject* self, int32_t id, float value);
bool HasProperty(ScriptingObject* self, int32_t id);
// Sets the pass of the shader's active sub-shader up with the global shader state and saves its channel
// binding for GL.Begin. False, after the error "Trying to access pass ...", for a pass outside the pass
// count, and false without a report for a pass asking for soft vegetation while the quality level has none.
bool SetPass(ScriptingObject* self, int32_t pass);
// A new material (hide flags 0) bound to the handle: of the shader, or a copy of the source.
void CreateWithShader(ScriptingObject* self, ScriptingObject* shader);
void CreateWithMaterial(ScriptingObject* self, ScriptingObject* source);
} // namespace material_natives

// The natives of OxlenEngine.Shader.
namespace shader_natives
{
// The shader the script mapper finds by the name (or its current name); null when none.
ScriptingObject* Find(BindingString name);
// -1 for null, else the name's property name id.
int32_t PropertyToID(BindingString name);
} // namespace shader_natives
