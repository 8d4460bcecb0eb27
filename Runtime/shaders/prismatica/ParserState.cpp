/*
 * Builds the root render state: the member defaults stay as they are, and only the four fog
 * entries get the ids of interned property names.
 */
#include "Runtime/shaders/prismatica/ParserState.h"

#include "Runtime/shaders/properties/FastPropertyName.h"

namespace Prismatica
{

ParserRenderState MakeRootRenderState()
{
    ParserRenderState state;
    state.fogStart.property = GetFastPropertyID("oxlen_FogStart");
    state.fogEnd.property = GetFastPropertyID("oxlen_FogEnd");
    state.fogDensity.property = GetFastPropertyID("oxlen_FogDensity");
    state.fogColor.property = GetFastPropertyID("oxlen_FogColor");
    return state;
}

} // namespace Prismatica
