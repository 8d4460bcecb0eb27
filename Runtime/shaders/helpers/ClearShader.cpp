/*
 * Holds one process-wide record of the clear shader, empty until SetClearShader overwrites it
 * whole.
 */
#include "Runtime/shaders/helpers/ClearShader.h"

namespace Prismatica
{
namespace
{
ClearShader s_ClearShader;
} // namespace

// Hands out the shared record itself, so a reference kept by a caller shows later SetClearShader
// calls.
const ClearShader& GetClearShader()
{
    return s_ClearShader;
}

void SetClearShader(const ClearShader& shader)
{
    s_ClearShader = shader;
}
} // namespace Prismatica
