// Arbitrary bytes as the route screen's saved leg picks and offers and as the progress tracker's saved goals,
// read as the game reads them, with a small table of known picks. Nothing may crash; the leg picks resolve
// to known picks or to none, at most three pairs; the offers read back the same once written; the goals give
// one count per separator and marks without one.
#include "game/flow/ProgressGoalsText.h"
#include "game/flow/RouteChoiceTexts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
constexpr std::string_view kSeparator = "|";
constexpr std::array<std::string_view, 4> kCategoryKeys = {"Salt", "Rope", "Lamp", "Flour"};
constexpr std::array<std::string_view, 3> kFlagNames = {"Bridges", "Wolves", "Fairs"};

// The table's index of the name, -1 for none.
template <size_t Count> int Resolve(const std::array<std::string_view, Count>& table, std::string_view name)
{
    const auto found = std::find(table.begin(), table.end(), name);
    return found != table.end() ? static_cast<int>(found - table.begin()) : -1;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckLegPicks(std::string_view text)
{
    const Morrowcart::LegPickNames names = Morrowcart::ReadLegPickNames(text, kSeparator);
    const size_t fields = Morrowcart::SeparatedFields(text, kSeparator).size();
    const size_t kept = std::min<size_t>(fields, Morrowcart::kLegPickFields);
    Require(names.categoryKeys.size() == (kept + 1) / 2 && names.flagNames.size() == kept / 2);
    Require(static_cast<size_t>(names.extraFields) == fields - kept);
    for (const std::string& key : names.categoryKeys)
    {
        const int pick = Resolve(kCategoryKeys, key);
        Require(pick < 0 ? key.find(kSeparator) == std::string::npos
                         : kCategoryKeys[static_cast<size_t>(pick)] == key);
    }
    for (const std::string& name : names.flagNames)
    {
        const int pick = Resolve(kFlagNames, name);
        Require(pick < 0 ? name.find(kSeparator) == std::string::npos
                         : kFlagNames[static_cast<size_t>(pick)] == name);
    }
}

void CheckOffers(std::string_view text)
{
    const Morrowcart::OfferFields offers = Morrowcart::ReadOfferFields(text, kSeparator);
    const size_t fields = Morrowcart::SeparatedFields(text, kSeparator).size();
    Require(static_cast<size_t>(offers.extraFields) ==
            fields - std::min<size_t>(fields, Morrowcart::kOfferFields));
    const Morrowcart::OfferFields again =
        Morrowcart::ReadOfferFields(Morrowcart::FormatOfferFields(offers, kSeparator), kSeparator);
    Require(!again.unreadable && again.extraFields == 0);
    Require(again.usesCategory == offers.usesCategory && again.distance == offers.distance &&
            again.shortened == offers.shortened && again.name == offers.name);
}

void CheckGoals(std::string_view text)
{
    const Morrowcart::GoalsReading reading = Morrowcart::ReadGoalsText(text, kSeparator);
    Require(reading.counts.size() ==
            static_cast<size_t>(std::count(text.begin(), text.end(), kSeparator[0])));
    Require(reading.marks.find(kSeparator) == std::string_view::npos);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckLegPicks(text);
    CheckOffers(text);
    CheckGoals(text);
    return 0;
}
