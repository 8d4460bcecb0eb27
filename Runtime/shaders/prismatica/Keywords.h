#pragma once
#include "Runtime/shaders/prismatica/Tokens.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Prismatica
{

// The lexical modes of the scanner. Texture, fog, stencil and colour material are exclusive (only their
// own words and, except in colour material, the common rules apply); channel, comparison, colour mask and
// texgen are inclusive (the normal mode words apply as well, less "SetTexture", the texture dimensions and
// the GPU program parameter keywords).
enum class ScanMode : uint8_t
{
    kNormal,
    kTexture,
    kFog,
    kStencil,
    kColorMaterial,
    kChannel,
    kComparison,
    kColorMask,
    kTexGen,
};

// A keyword, matched with ASCII letters in either case: its token kind, the value of a valued kind and the
// mode it switches to, if any.
struct Keyword
{
    std::string_view text;
    int32_t token;
    int32_t value;
    std::optional<ScanMode> next;
};

// The keyword tables active in a mode, the mode's own words first. The colour mask word is no table: the
// scanner recognises it in colour mask mode.
std::span<const std::span<const Keyword>> KeywordTablesOf(ScanMode mode);

} // namespace Prismatica
