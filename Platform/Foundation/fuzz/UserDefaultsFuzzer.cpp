// Arbitrary bytes as the user defaults file. The reader answers or refuses without throwing; what it reads
// must write and read back as the same values, and a refusal leaves no value behind.
#include "Platform/Foundation/UserDefaultsFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace
{
// Equal, with every NaN equal to every other NaN and 0 told apart from -0: the file keeps the sign of a
// zero, and holds one NaN.
bool SameValue(const UserDefaultsValue& first, const UserDefaultsValue& second)
{
    if (first.index() != second.index())
        return false;
    return std::visit(
        [&second](const auto& held)
        {
            using Held = std::decay_t<decltype(held)>;
            const Held& other = std::get<Held>(second);
            if constexpr (std::is_floating_point_v<Held>)
                return (std::isnan(held) && std::isnan(other)) ||
                       std::memcmp(&held, &other, sizeof(Held)) == 0;
            else
                return held == other;
        },
        first);
}

bool SameValues(const UserDefaultsMap& first, const UserDefaultsMap& second)
{
    if (first.size() != second.size())
        return false;
    for (auto a = first.begin(), b = second.begin(); a != first.end(); ++a, ++b)
        if (a->first != b->first || !SameValue(a->second, b->second))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    UserDefaultsMap values;
    std::string problem;
    if (!ParseUserDefaults(text, values, problem))
    {
        if (!values.empty() || problem.empty())
            std::abort();
        return 0;
    }
    const std::string written = SerializeUserDefaults(values);
    UserDefaultsMap reread;
    if (!ParseUserDefaults(written, reread, problem) || !SameValues(values, reread) ||
        SerializeUserDefaults(reread) != written)
        std::abort();
    return 0;
}
