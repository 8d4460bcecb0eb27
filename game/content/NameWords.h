#pragma once
#include <span>
#include <string_view>

namespace Morrowcart
{
// The name words in their fixed order (data/NameWords.inc): 2,330 distinct texts.
std::span<const std::string_view> NameWords();
} // namespace Morrowcart
