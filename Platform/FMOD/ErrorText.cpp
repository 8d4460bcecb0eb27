/*
 * Turns a result number into a text held in a table that the first call builds and later calls
 * only read. MakeTexts fills the slots in two passes, generic then named, and FMOD_ErrorString
 * checks the range before it indexes.
 */
#include "Platform/FMOD/ErrorText.h"

#include <array>
#include <cstdio>
#include <string>

namespace
{
// One more than the highest number with a text of its own. A result added to kNamedResults must
// stay below it, since MakeTexts indexes with the number unchecked.
constexpr int kResultTexts = 96;

struct NamedResult
{
    int result;
    const char* text;
};

// The results the kit answers; every other number up to 95 names itself as a kit error.
constexpr NamedResult kNamedResults[] = {
    {FMOD_OK, "No errors."},
    {FMOD_ERR_OUT_OF_CHANNELS, "Every virtual voice is in use."},
    {FMOD_ERR_FILE_READ, "The file could not be read."},
    {FMOD_ERR_FILE_SEEK, "The file could not be moved to the position asked for."},
    {FMOD_ERR_FILE_END, "The end of the file was reached while reading."},
    {FMOD_ERR_FILE_NOT_FOUND, "The file could not be found."},
    {FMOD_ERR_UNSUPPORTED_FORMAT, "The data is not a sound of a format the audio kit reads."},
    {FMOD_ERR_INTERNAL, "The audio kit reached a state it cannot be in."},
    {FMOD_ERR_INVALID_HANDLE, "The handle names no live object."},
    {FMOD_ERR_INVALID_PARAMETER, "A value lies outside what the call takes."},
    {FMOD_ERR_OUT_OF_MEMORY, "Not enough memory."},
    {FMOD_ERR_NOT_READY, "The sound has not finished opening."},
    {FMOD_ERR_OUTPUT_FAILED, "The output device could not be opened."},
    {FMOD_ERR_ALREADY_INITIALISED, "The system is initialised: this setting is taken only before init."},
    {FMOD_ERR_NOT_INITIALISED, "The system is not initialised."},
    {FMOD_ERR_NOT_OFFERED, "The audio kit does not offer this."},
};

std::array<std::string, kResultTexts> MakeTexts()
{
    std::array<std::string, kResultTexts> texts;
    for (int result = 0; result < kResultTexts; ++result)
    {
        // The longest text here, "Audio kit error 95.", takes 20 bytes with its terminator.
        char text[48];
        std::snprintf(text, sizeof text, "Audio kit error %d.", result);
        texts[result] = text;
    }
    // Must follow the generic pass, which would otherwise overwrite these: 23 ends as "The file
    // could not be found.", while 24, not in the list, keeps "Audio kit error 24."
    for (const NamedResult& named : kNamedResults)
        texts[named.result] = named.text;
    return texts;
}
} // namespace

const char* FMOD_ErrorString(FMOD_RESULT result)
{
    // Initialised once even when several threads make the first call. The strings are never
    // changed afterwards, so the returned pointer stays valid until the program's statics are
    // destroyed and the caller must not free it.
    static const std::array<std::string, kResultTexts> texts = MakeTexts();
    const int number = static_cast<int>(result);
    if (number < 0 || number >= kResultTexts)
        return "Unknown error.";
    return texts[number].c_str();
}
