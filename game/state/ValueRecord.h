#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// What the game does next when a run step or a screen ends: a kind with fixed parameters. Its factories come
// with the game flow.
struct ValueRecord : ScriptingObject
{
    int32_t Kind;
    int32_t Variant;
    int32_t IntA;
    int32_t IntB;
    float FloatA;
    float FloatB;
    float FloatC;
    float FloatD;
    int32_t IntC;
    float FloatE;
    float FloatF;
    ScriptingString* Text;

    // FloatE 1.0 and FloatF 40.0; everything else zero or none.
    void Construct();
};

void RegisterValueRecord(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
