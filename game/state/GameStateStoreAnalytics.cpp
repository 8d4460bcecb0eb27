// The run's reports to the web analytics tracker: its start, the run's state, the members and the supplies.
#include "game/services/WebAnalyticsTracker.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/TurnTexts.h"

#include <string>

namespace Morrowcart
{
namespace
{
using Store = GameStateStore;

// Every event goes through here, so the views become scripting strings in one place. The order of
// the three texts is passed on unchanged and decides where they land in the event.
void Track(std::string_view page, std::string_view text1, std::string_view text2, std::string_view text3,
           int32_t value)
{
    WebAnalyticsTracker::TrackEvent(NewString(page), NewString(text1), NewString(text2), NewString(text3),
                                    value);
}

std::string_view YesNo(bool value)
{
    return value ? TurnTexts::kYes : TurnTexts::kNo;
}
} // namespace

void GameStateStore::StartAnalytics()
{
    WebAnalyticsTracker::SetMode(NewString(TurnTexts::kAnalyticsAccount));
    WebAnalyticsTracker::Init(NewString(WebAnalyticsSettings::AccountA()),
                              NewString(WebAnalyticsSettings::AccountB()));
    WebAnalyticsTracker::Start();
}

// Sends nine events: one for Condition, five for the picks and three for the supply flags. Only
// the first carries a real number; the others carry their content as text with a value of 0.
void GameStateStore::ReportRunState(ScriptingString* a, ScriptingString* b)
{
    const std::string page = Utf8(a);
    const std::string text = Utf8(b);
    Track(page, text, TurnTexts::kConditionLabel, TurnTexts::kValueLabel, Condition);
    CategoryEntry* picks[5] = {Pick0, Pick1, Pick2, Pick3, Pick4};
    for (int k = 0; k < 5; ++k)
    {
        // The picks are checked one at a time, so a null Pick2 raises after Condition, Pick0 and
        // Pick1 have been sent.
        if (picks[k] == nullptr)
            RaiseNullReference();
        Track(page, text, TurnTexts::kCategoryLabels[k], Utf8(picks[k]->text), 0);
    }
    // Flags and labels are paired by index alone, so this order (7, 6, 5) must match
    // kSupplyFlagLabels.
    const bool flags[3] = {Supply7Flag, Supply6Flag, Supply5Flag};
    for (int i = 0; i < 3; ++i)
        Track(page, text, TurnTexts::kSupplyFlagLabels[i], YesNo(flags[i]), 0);
}

void GameStateStore::ReportMembers(ScriptingString* a, ScriptingString* b)
{
    if (Members == nullptr)
        RaiseNullReference();
    const std::string page = Utf8(a);
    const std::string text = Utf8(b);
    for (uint64_t i = 0; i < Members->length; ++i)
    {
        MemberRecord* member = (*Members)[i];
        if (member == nullptr)
            RaiseNullReference();
        // Members are numbered from 1 in the report: index 0 gets the prefix followed by 1. Each
        // member then yields four events under that text.
        const std::string category = std::string(TurnTexts::kMemberPrefix) + std::to_string(i + 1);
        Track(page, category, text, TurnTexts::kValueLabel, member->Health);
        Track(page, category, TurnTexts::kStatusLabel, Utf8(member->StatusText()), 0);
        Track(page, category, TurnTexts::kMemberConditionLabel, Utf8(member->ConditionText), 0);
        Track(page, category, TurnTexts::kRoleLabel, YesNo(member->RoleFlag), 0);
    }
}

void GameStateStore::ReportSupplies(ScriptingString* a, ScriptingString* b)
{
    const std::string page = Utf8(a);
    const std::string text = Utf8(b);
    // The order has to match kSupplyLabels, since index is the only link: Supply12 takes label 1
    // and Supply5 label 8.
    const int32_t counters[9] = {static_cast<int32_t>(Supply1),
                                 Supply12,
                                 Supply2,
                                 Supply3,
                                 Supply8,
                                 Supply9,
                                 Supply7,
                                 Supply6,
                                 Supply5};
    // The page text is sent twice, as the page and as the first text.
    for (int i = 0; i < 9; ++i)
        Track(page, page, text, TurnTexts::kSupplyLabels[i], counters[i]);
}
} // namespace Morrowcart
