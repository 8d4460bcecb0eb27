/*
 * Compiles the event rows and choices into constant tables, checks their sizes at build time and
 * hands them out as spans valid for the whole run.
 */
#include "game/content/EventContent.h"

#include <iterator>

namespace Morrowcart
{
namespace
{
constexpr ContentRow kRows[] = {
#include "game/content/data/EventRows.inc"
};
constexpr ContentChoice kChoices[] = {
#include "game/content/data/EventChoices.inc"
};
static_assert(std::size(kRows) == 28 + 342);
static_assert(std::size(kChoices) == 599);
} // namespace

std::span<const ContentRow> EventContentRows()
{
    return kRows;
}

std::span<const ContentChoice> EventContentChoices()
{
    return kChoices;
}
} // namespace Morrowcart
