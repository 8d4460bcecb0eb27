// Arbitrary bytes as the achievements' saved counts text, read as the registry's load reads it and parsed as
// its count parser does. Nothing may crash; the counts a load keeps must write back to a text that reads the
// same, and the parser gives no key beyond the text's parts.
#include "game/services/AchievementCounts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Morrowcart::CountsReading reading = Morrowcart::ReadCounts(text);
    const Morrowcart::CountsReading again = Morrowcart::ReadCounts(Morrowcart::FormatCounts(reading.counts));
    if (!again.complete || !again.unparsable.empty() || again.counts != reading.counts)
        std::abort();
    const auto parts = static_cast<int32_t>(std::count(text.begin(), text.end(), ';'));
    for (const auto& [key, count] : Morrowcart::ParseCountParts(text))
        if (key < 0 || key >= parts)
            std::abort();
    return 0;
}
