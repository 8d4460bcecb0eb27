/*
 * Keeps one process-wide device object and compares dotted version texts, with NextNumber taking
 * one number from each text per round.
 */
#include "Platform/UIKit/UIDevice.h"

#include <charconv>

UIDevice& UIDevice::CurrentDevice()
{
    static UIDevice device;
    return device;
}

namespace
{
// The next dot-separated number of the text from the position; 0 past the end.
unsigned long NextNumber(const std::string& text, size_t& position)
{
    if (position >= text.size())
        return 0;
    const size_t dot = text.find('.', position);
    const size_t end = dot == std::string::npos ? text.size() : dot;
    unsigned long number = 0;
    // A part that does not start with a digit leaves the number at 0.
    std::from_chars(text.data() + position, text.data() + end, number);
    position = dot == std::string::npos ? text.size() : dot + 1;
    return number;
}
} // namespace

int CompareVersionsNumerically(const std::string& a, const std::string& b)
{
    size_t positionA = 0;
    size_t positionB = 0;
    // Goes on until both texts are used up: "8" against "8.0" compares 8 with 8, then 0 with 0.
    while (positionA < a.size() || positionB < b.size())
    {
        const unsigned long numberA = NextNumber(a, positionA);
        const unsigned long numberB = NextNumber(b, positionB);
        if (numberA != numberB)
            return numberA < numberB ? -1 : 1;
    }
    return 0;
}
