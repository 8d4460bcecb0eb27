#pragma once
#include <cstdint>

class ShaderPropertyUses;

namespace Prismatica
{
class Program;
class SubProgram;
struct ParserProgramSet;
struct ParserSubProgram;

// The stage program of a parsed program set: a sub-program for each parsed one this device can use (the
// first made on the device at once), the program ID value stored. Made under the shader label with one
// reference for the caller.
Program* BuildProgram(const ParserProgramSet& parsed, int32_t stage, int32_t programID,
                      ShaderPropertyUses* uses);

// A sub-program of the parsed text and keywords with its channel bindings and parameter layout; the
// properties its parameters read join `uses`.
SubProgram* BuildSubProgram(const ParserSubProgram& parsed, ShaderPropertyUses* uses);

} // namespace Prismatica
