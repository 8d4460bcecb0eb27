// Arbitrary bytes as the bundle's information file. The reader answers or refuses with a reason; what it
// reads must write back in the property-list form and read as the same dictionary.
#include "Platform/Foundation/InfoPlist.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace
{
// Replaces the characters that XML would take as markup. Working through the input one character
// at a time keeps the ampersands it adds from being escaped again: "a<&" becomes "a&lt;&amp;".
std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (char character : text)
    {
        switch (character)
        {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

// The name is written as it is, so it must be a plain tag name; only the text is escaped.
std::string Element(const char* name, const std::string& text)
{
    return std::string("<") + name + ">" + Escaped(text) + "</" + name + ">";
}

// The property-list form of the dictionary, as a developer writes it.
std::string WritePlist(const PlistDictionary& dictionary)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : dictionary)
    {
        text += Element("key", key);
        std::visit(
            [&text](const auto& held)
            {
                using Held = std::decay_t<decltype(held)>;
                // The type of the held value selects the element, and the last branch takes
                // whatever is left as a list of strings. A new alternative in the dictionary's
                // value type therefore needs its own branch here.
                if constexpr (std::is_same_v<Held, bool>)
                    text += held ? "<true/>" : "<false/>";
                else if constexpr (std::is_same_v<Held, int64_t>)
                    text += Element("integer", std::to_string(held));
                else if constexpr (std::is_same_v<Held, std::string>)
                    text += Element("string", held);
                else
                {
                    // An empty list still writes the opening and closing tags, so the key keeps a
                    // value to be read back.
                    text += "<array>";
                    for (const std::string& item : held)
                        text += Element("string", item);
                    text += "</array>";
                }
            },
            value);
        text += "\n";
    }
    return text + "</dict>\n</plist>\n";
}
} // namespace

// Aborting is how a broken rule is reported to the fuzzer; returning 0 means the input was handled
// as required, whether it was read or refused.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string problem;
    const std::optional<PlistDictionary> read =
        ParseInfoPlist(std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (!read)
    {
        // A refusal without a reason counts as a failure too.
        if (problem.empty())
            std::abort();
        return 0;
    }
    std::string rereadProblem;
    const std::optional<PlistDictionary> reread = ParseInfoPlist(WritePlist(*read), rereadProblem);
    // The written form must be accepted and give an equal dictionary, so a value lost or altered
    // on either pass stops the run.
    if (!reread || *reread != *read)
        std::abort();
    return 0;
}
