#pragma once
#include <cstdint>

namespace Prismatica
{

// A state value written either as a keyword or number (the value, property -1) or as a bracketed property
// name (value 0, the name's property id). A plain aggregate, so that the parser's token values can hold it.
struct StateValue
{
    float value;
    int32_t property;
};

constexpr StateValue MakeStateValue(float value)
{
    return StateValue{value, -1};
}

// A colour or vector: four components, or, when written as a bracketed name alone, the name's property id
// with every component {0, -1}.
struct VectorVal
{
    StateValue components[4];
    int32_t property;
};

constexpr VectorVal MakeVectorVal(float r, float g, float b, float a)
{
    return VectorVal{{MakeStateValue(r), MakeStateValue(g), MakeStateValue(b), MakeStateValue(a)}, -1};
}

} // namespace Prismatica
