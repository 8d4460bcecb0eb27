#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// An offer of the trade: a type's texts, a supply kind with an amount and a tier. A new record has every
// field empty.
struct FactoryRecord : ScriptingObject
{
    ScriptingString* TypeName;
    ScriptingString* Caption;
    ScriptingString* TierText;
    int32_t Kind;
    int32_t Amount;
    int32_t Tier;

    void Construct() {}
};

void RegisterFactoryRecord(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
