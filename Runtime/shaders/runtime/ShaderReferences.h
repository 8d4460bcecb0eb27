#pragma once
#include "Runtime/foundation/strings/EngineString.h"

class ShaderErrors;

namespace Prismatica
{
class RuntimeShader;
class SubShader;
struct ParserShader;

// How a build finds the shaders a shader names (its fallback, its UsePass lines and its dependencies): the
// shader assets' lookup by name, through the script mapper or a baked shader's dependency list, which parses
// a shader found on the spot and records it among the dependencies.
class ShaderNameResolver
{
public:
    // Whether a shader of the name exists; `runtime` receives its runtime form (its own, or the shared
    // default one when it could not be built; null when it has none).
    virtual bool FindShader(const EngineString& name, const RuntimeShader*& runtime) = 0;

protected:
    ~ShaderNameResolver() = default;
};

// Appends to the sub-shader every pass named by the UsePass text ("shader/PASS", split at the last slash)
// of the named shader's first sub-shader, one more reference each; the pass part is compared as written with
// the upper-cased pass names. A text without a shader or a pass part adds the separation error. Answers the
// count of passes appended.
int32_t AppendUsedPasses(SubShader& subShader, const EngineString& text, ShaderNameResolver& resolver,
                         ShaderErrors& errors);

// Appends copies of the fallback shader's sub-shaders (sharing their passes) after the shader's own; an
// empty fallback name does nothing, a missing one prints why.
void ApplyFallback(RuntimeShader& shader, ShaderNameResolver& resolver);

// Looks every dependency up (printing the ones not found), removes the sub-shaders that cannot be used and
// collects the properties the remaining passes' render states read.
void ResolveDependencies(RuntimeShader& shader, ShaderNameResolver& resolver);

} // namespace Prismatica
