/*
 * Searches a list of named flags, picks one at random, and turns the set ones into a single text
 * and back. The state lives in the entries themselves, so an entry handed out by Find or
 * PickRandom is the list's own object and a change to it shows in the next JoinSetNames.
 * SetFromJoined raises flags and lowers none: reading a text adds to what is already set.
 */
#include "game/flow/NamedFlagList.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/FlowTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

NamedFlag* NamedFlagList::Find(ScriptingString* name)
{
    const std::string wanted = name != nullptr ? Utf8(name) : std::string();
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
    {
        NamedFlag* entry = Required((*entries)[i]);
        // The first comparison lets a pair through only if both names are null or neither is, so
        // Utf8 is not called on a null name here. A null name therefore finds an unnamed entry,
        // not one with an empty name.
        if ((entry->name == nullptr) == (name == nullptr) && (name == nullptr || Utf8(entry->name) == wanted))
            return entry;
    }
    return nullptr;
}

bool NamedFlagList::IsSet(ScriptingString* name)
{
    NamedFlag* entry = Find(name);
    return entry != nullptr && entry->isSet;
}

NamedFlag* NamedFlagList::PickRandom()
{
    const auto length = static_cast<int32_t>(Required(entries)->length);
    const int32_t index = api::Random::RandomRangeInt(0, length);
    // An empty list has length 0, so an index of 0 raises here instead of reading past the array.
    if (index >= length)
        RaiseIndexOutOfRange();
    return (*entries)[static_cast<uint64_t>(index)];
}

ScriptingString* NamedFlagList::JoinSetNames()
{
    std::string joined;
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
    {
        NamedFlag* entry = Required((*entries)[i]);
        // The separator follows the last name too, because SetFromJoined drops a part that has
        // none after it. An unnamed set entry adds just the separator.
        if (entry->isSet)
            joined += (entry->name != nullptr ? Utf8(entry->name) : std::string()) +
                      std::string(SceneTexts::kNamedFlagSeparator);
    }
    return NewString(joined);
}

void NamedFlagList::SetFromJoined(ScriptingString* text)
{
    if (text == nullptr)
        return;
    std::string rest = Utf8(text);
    const std::string separator(SceneTexts::kNamedFlagSeparator);
    // Each turn cuts off the part before the first separator. If that were a comma, "a,b,c" would
    // set a, then b, and stop with "c" left over.
    for (size_t at = rest.find(separator); !rest.empty() && at != std::string::npos;
         at = rest.find(separator))
    {
        if (NamedFlag* entry = Find(NewString(rest.substr(0, at))))
            entry->isSet = true;
        // Steps one byte past the cut, which relies on a separator of a single byte.
        rest = rest.substr(at + 1);
    }
}

void NamedFlagList::ClearAll()
{
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
        Required((*entries)[i])->isSet = false;
    // Saved once, after the loop, when all the flags are already down.
    GameStateStore::Save(false, true);
}

void RegisterNamedFlagList(script_runtime::ImageBuilder& image)
{
    image.Class<NamedFlag, ScriptingObject>("", "NamedFlag")
        .Flags(kTypeAttributeSerializable)
        .Field<&NamedFlag::name>("name")
        .Field<&NamedFlag::displayText>("displayText")
        .Field<&NamedFlag::isSet>("isSet");
    image.Class<NamedFlagList, api::MonoBehaviour>("", "NamedFlagList")
        .Field<&NamedFlagList::entries>("entries")
        .StaticField("Instance", &NamedFlagList::Instance)
        .Method<&NamedFlagList::get_Instance>("get_Instance")
        .Method<&NamedFlagList::Awake>("Awake")
        .Method<&NamedFlagList::Find>("Find")
        .Method<&NamedFlagList::IsSet>("IsSet")
        .Method<&NamedFlagList::PickRandom>("PickRandom")
        .Method<&NamedFlagList::PickRandom>("RandomEntry")
        .Method<&NamedFlagList::JoinSetNames>("JoinSetNames")
        .Method<&NamedFlagList::SetFromJoined>("SetFromJoined")
        .Method<&NamedFlagList::ClearAll>("ClearAll");
    // Instance is null from here until a list's Awake sets it; a later list's Awake replaces it.
    NamedFlagList::InitializeStatics();
}
} // namespace Morrowcart
