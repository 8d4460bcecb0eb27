/*
 * Turns the saved goals text into parsed counts and a tail of marks, leaving the handling of bad
 * counts to the caller.
 */
#include "game/flow/ProgressGoalsText.h"

#include "Runtime/foundation/strings/ParseInteger.h"
#include "game/flow/SeparatedText.h"

namespace Morrowcart
{
GoalsReading ReadGoalsText(std::string_view text, std::string_view separator)
{
    const SeparatedText split = SplitSeparated(text, separator);
    GoalsReading reading;
    reading.counts.reserve(split.fields.size());
    for (std::string_view field : split.fields)
        reading.counts.push_back(ParseInteger<int32_t>(field));
    // A view, not a copy: the caller's text must outlive the reading.
    reading.marks = split.rest;
    return reading;
}
} // namespace Morrowcart
