/*
 * Compiles the included word data into one constant array with a fixed entry count and hands out a
 * view of it.
 */
#include "game/content/NameWords.h"

#include <iterator>

namespace Morrowcart
{
namespace
{
constexpr std::string_view kNameWords[] = {
#include "game/content/data/NameWords.inc"
};
static_assert(std::size(kNameWords) == 2330);
} // namespace

std::span<const std::string_view> NameWords()
{
    return kNameWords;
}
} // namespace Morrowcart
