#pragma once

namespace Prismatica
{
class SubProgram;
}

// The materials and shaders subsystem's side of a shader-language sub program's end (seam: that subsystem
// installs it when it starts): the object's destruction, after which the device frees its memory.
class SubProgramObjects
{
public:
    virtual ~SubProgramObjects() = default;
    virtual void DestroySubProgramObject(Prismatica::SubProgram* program) = 0;
};

// A device's end of a sub program: the object's destruction through the seam (when installed), then its
// memory freed under the shader label. Null does nothing.
void DestroySubProgramWithObject(Prismatica::SubProgram* program);
