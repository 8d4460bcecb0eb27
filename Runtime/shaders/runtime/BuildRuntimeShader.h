#pragma once
#include "Runtime/shaders/prismatica/ParseTree.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class Object;
class ShaderErrors;

namespace Prismatica
{
class Pass;
class RuntimeShader;
class ShaderNameResolver;
class SubShader;

// Parses the text and builds its runtime shader. The parse tree is handed back (null when the text is no
// shader). Null when the parse reported errors (warnings do not stop it), or when no sub-shader survives:
// then, unless the text said "Fallback Off", a warning tells why (a shader of a loaded file or without owner
// is not supported on this GPU; one made from text at run time is probably a fixed function shader). Made
// under the shader label; the caller destroys it.
RuntimeShader* ParseAndBuild(const char* text, size_t length, ShaderNameResolver& resolver,
                             std::unique_ptr<ParserShader>& tree, ShaderErrors& errors, int32_t rendererKind,
                             const Object* owner);

// The runtime shader of a parse tree: fallback name (not the shader's own name), custom editor and
// dependency names, the default sheet of the Properties block, the sub-shaders, then the fallback's
// sub-shaders and the dependencies, the unsupported sub-shaders removed.
RuntimeShader* BuildRuntimeShader(const ParserShader& tree, ShaderNameResolver& resolver,
                                  ShaderErrors& errors);

// A sub-shader of its passes, tags and LOD; null when a UsePass line adds no pass.
SubShader* BuildSubShader(const ParserSubShader& parsed, ShaderNameResolver& resolver, ShaderErrors& errors);

// A normal pass with its render state, tags (Lighting On without LightMode gives LightMode Vertex), name and
// stage programs; null for a LightMode "Deferred" pass on a device without deferred shading.
Pass* BuildPass(const ParserPass& parsed);

// A grab pass of the name and tags; its texture name interned, -1 when it has none.
Pass* BuildGrabPass(const ParserGrabPass& parsed);

} // namespace Prismatica
