/*
 * Maps stat names to ids from the kStatConstants table. The table is expanded once into a flat
 * list of name and id pairs, which each lookup searches from the front.
 */
#include "game/services/StatNameRegistry.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
// Numbers start at 0: prefix "Day" with count 3 gives Day0, Day1, Day2. A count of zero or less
// gives an empty list.
std::vector<std::string> StatNameRegistry::GetNames(std::string_view prefix, int32_t count)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i)
        names.push_back(std::string(prefix) + std::to_string(i));
    return names;
}

const std::vector<std::pair<std::string, int32_t>>& StatNameRegistry::Entries()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::pair<std::string, int32_t>> entries = []
    {
        std::vector<std::pair<std::string, int32_t>> made;
        for (const StatConstant& constant : kStatConstants)
        {
            // Count 0 marks a single name, used without a number.
            if (constant.count == 0)
            {
                made.emplace_back(constant.value, constant.id);
                continue;
            }
            // All numbered names of one constant share its id.
            for (std::string& name : GetNames(constant.value, constant.count))
                made.emplace_back(std::move(name), constant.id);
        }
        return made;
    }();
    return entries;
}

std::optional<int32_t> StatNameRegistry::IdOf(std::string_view name)
{
    // The first match wins if a name occurs twice.
    for (const auto& [entry, id] : Entries())
        if (entry == name)
            return id;
    return std::nullopt;
}

int32_t StatNameRegistry::GetId(ScriptingString* name)
{
    // Scripts get -1 for an unknown name.
    return IdOf(Utf8(Required(name))).value_or(-1);
}

void RegisterStatNameRegistry(script_runtime::ImageBuilder& image)
{
    image.Class<StatNameRegistry, ScriptingObject>("", "StatNameRegistry")
        .Method<&StatNameRegistry::GetId>("GetId");
}
} // namespace Morrowcart
