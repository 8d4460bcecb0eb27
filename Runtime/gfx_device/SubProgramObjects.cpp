/*
 * Ends a sub program in two steps, destroying the object before releasing its memory, because the
 * destruction still works on that memory.
 */
#include "Runtime/gfx_device/SubProgramObjects.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

void DestroySubProgramWithObject(Prismatica::SubProgram* program)
{
    if (program == nullptr)
        return;
    if (SubProgramObjects* objects = ServiceSlot<SubProgramObjects>::Get())
        objects->DestroySubProgramObject(program);
    OXLEN_FREE(kMemShader, program);
}
