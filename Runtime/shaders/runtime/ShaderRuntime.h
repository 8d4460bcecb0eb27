#pragma once
#include <cstdint>

namespace Prismatica
{
struct TexEnv;

// The shader runtime's start: the global maximum LOD back to 2147483647 and the six default texture records
// (one per dimension 0-5, no texture). Later calls do nothing until CleanupShaderRuntime.
void InitShaderRuntime();
// Forgets the start and releases the storage of CurrentShaderName.
void CleanupShaderRuntime();

// The default texture record of the dimension, which texture lookups that find nothing answer; a dimension
// outside 0-5 gives the record of 5 (any).
const TexEnv& GetDefaultTexEnv(int32_t dimension);

} // namespace Prismatica
