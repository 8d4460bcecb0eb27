/*
 * Paints the run scene's party panel from GameStateStore, which holds the members, the cart's
 * condition and the supplies. ShowNames writes the names line and then calls Refresh, which
 * redraws the member slots, the condition bar, the preview and the status line. The panel itself
 * remembers only the repair preview, so calling Refresh again is enough to follow a change in the
 * store. Controls are reached through helpers that skip absent ones, so a scene may leave lists
 * short or fields empty.
 */
#include "game/flow/PartyStatusPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/RunPanelTexts.h"
#include "game/flow/StateTextTable.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr int32_t kPartyMemberSlots = 5;

// Gives null for an absent list and for an index outside it, which lets the slot loops run over
// all five slots whatever the length of each list.
template <typename Element> Element* At(ScriptingArrayOf<Element*>* list, int32_t index)
{
    if (list == nullptr || index < 0 || static_cast<uint64_t>(index) >= list->length)
        return nullptr;
    return (*list)[static_cast<uint64_t>(index)];
}

void Show(api::GameObject* object, bool shown)
{
    if (api::Object::op_Implicit(object))
        object->SetActive(shown);
}

template <typename Control> void ShowControl(Control* control, bool shown)
{
    if (api::Object::op_Implicit(control))
        control->get_gameObject()->SetActive(shown);
}

void SetText(SpriteUI::SpriteText* label, std::string_view text)
{
    if (api::Object::op_Implicit(label))
        label->set_Text(NewString(text));
}

MemberRecord* MemberInSlot(int32_t slot)
{
    return At(Store::Members, slot);
}

// An empty slot or a member without a name gives an empty string, so ShowNames still writes the
// separators around it.
std::string SlotNameOf(int32_t slot)
{
    MemberRecord* member = MemberInSlot(slot);
    return member != nullptr && member->Name != nullptr ? Utf8(member->Name) : std::string();
}

// The meter word's label shown with its word, or hidden below the middling range.
void ShowMeterWord(SpriteUI::SpriteText* label, int32_t secondMeter)
{
    // A null word means there is nothing to show, so 20 hides the label and 50 shows it with the
    // middling word.
    ScriptingString* word = PartyStatusPanel::MeterWord(secondMeter);
    ShowControl(label, word != nullptr);
    if (word != nullptr && api::Object::op_Implicit(label))
        label->set_Text(word);
}
} // namespace

void SetEmptyPartFrom(SpriteUI::UIProgressBar* bar, float fraction)
{
    // TruncateLeft gets the share that stays empty: a fraction of 0.6 passes 0.4.
    if (bar != nullptr && api::Object::op_Implicit(bar->emptyPartSprite))
        bar->emptyPartSprite->TruncateLeft(1.0f - fraction);
}

ScriptingString* PartyStatusPanel::MeterWord(int32_t secondMeter)
{
    // The test for 100 has to precede the one for above 65, which would also match it. The words
    // then cover 66 to 99 and 33 to 65.
    if (secondMeter == 100)
        return NewString(RunPanelTexts::kMeterFull);
    if (secondMeter > 65)
        return NewString(RunPanelTexts::kMeterHigh);
    if (secondMeter < 33)
        return nullptr;
    return NewString(RunPanelTexts::kMeterMiddle);
}

void PartyStatusPanel::ShowNames()
{
    const std::string separator(RunPanelTexts::kNameSeparator);
    const std::string stage = Utf8(StateTextTable::GetStageTextB());
    std::string names;
    if (Store::ScriptedRun)
        names = SlotNameOf(0) + separator + stage + separator + SlotNameOf(1);
    else
    {
        names = SlotNameOf(0);
        // Without a condition bar the stage text is left out and the line is just the five slot
        // names.
        if (api::Object::op_Implicit(conditionBar))
            names += separator + stage;
        for (int32_t slot = 1; slot < kPartyMemberSlots; ++slot)
            names += separator + SlotNameOf(slot);
    }
    SetText(namesLabel, names);
    Refresh();
}

void PartyStatusPanel::Refresh()
{
    // The names line is already written when ShowNames gets here, so it is updated even while the
    // panel is inactive.
    if (!get_gameObject()->get_activeInHierarchy())
        return;
    // A scripted run names only slots 0 and 1, so the bars, icons, status labels and notes of
    // slots 2 to 4 are hidden.
    if (Store::ScriptedRun)
        for (int32_t slot = 2; slot < kPartyMemberSlots; ++slot)
        {
            ShowControl(At(memberBars, slot), false);
            Show(At(secondIcons, slot), false);
            ShowControl(At(statusLabels, slot), false);
            ShowControl(At(statusNoteLabels, slot), false);
        }
    // Hidden up front because the loop below shows these words only for living, unflagged members
    // and skips empty slots. Without this, a member who has since died or become flagged would
    // keep an old word.
    for (int32_t slot = 0; slot < kPartyMemberSlots; ++slot)
        ShowControl(At(unflaggedMeterWordLabels, slot), false);

    for (int32_t slot = 0; slot < kPartyMemberSlots; ++slot)
    {
        MemberRecord* member = MemberInSlot(slot);
        // An empty slot is passed over, so its remaining controls keep what they last showed.
        if (member == nullptr)
            continue;
        const int32_t status = member->Status;
        const bool flagged = member->RoleFlag;
        if (SpriteUI::UIProgressBar* bar = At(memberBars, slot); api::Object::op_Implicit(bar))
        {
            // The cast comes before the division; in whole numbers 75 / 100 would be 0 rather than
            // 0.75.
            bar->set_Value(static_cast<float>(member->Health) / 100.0f);
            bar->PlayAnimIndex(status == MemberRecord::kUnderCondition ? 1 : 0);
        }
        Show(At(secondIcons, slot), member->Health != 0);
        SpriteUI::UIProgressBar* meterBar = At(secondMeterBars, slot);
        // A member who is down or dead loses the second meter's bar, but the meter word below is
        // hidden only for the dead.
        const bool meterShown = status != MemberRecord::kDown && status != MemberRecord::kDead;
        ShowControl(meterBar, meterShown);
        if (meterShown && api::Object::op_Implicit(meterBar))
        {
            SetEmptyPartFrom(meterBar, 0.4f);
            meterBar->set_Value(static_cast<float>(member->SecondMeter) / 100.0f);
        }

        const bool dead = status == MemberRecord::kDead;
        // Death takes precedence over the flag, so a dead flagged member reads as dead.
        SetText(At(statusLabels, slot),
                dead ? RunPanelTexts::kStatusDead
                     : (flagged ? RunPanelTexts::kStatusFlagged : RunPanelTexts::kStatusOther));
        if (dead)
            SetText(At(statusWordLabels, slot), RunPanelTexts::kWordDead);
        else if (status >= MemberRecord::kWell && status <= MemberRecord::kDown)
        {
            // The word tables are indexed backwards from the status: kDown takes entry 0 and kWell
            // the last one used. The range check above keeps the subtraction from going negative
            // before the cast; a status outside it leaves the label's text alone.
            const auto word = static_cast<size_t>(MemberRecord::kDown - status);
            SetText(At(statusWordLabels, slot),
                    flagged ? RunPanelTexts::kWordsFlagged[word] : RunPanelTexts::kWordsUnflagged[word]);
        }
        // Other statuses write an empty text, which clears a note left by an earlier refresh.
        SetText(At(statusNoteLabels, slot),
                dead ? RunPanelTexts::kNoteDead
                     : (status == MemberRecord::kDown ? RunPanelTexts::kNoteDown : std::string_view()));

        if (dead)
            ShowControl(At(meterWordLabels, slot), false);
        else
            ShowMeterWord(At(meterWordLabels, slot), member->SecondMeter);
        // Unflagged living members get the same word on a second set of labels.
        if (!dead && !flagged)
            ShowMeterWord(At(unflaggedMeterWordLabels, slot), member->SecondMeter);
    }

    if (api::Object::op_Implicit(conditionBar))
    {
        conditionBar->set_Value(static_cast<float>(Store::Condition) / 100.0f);
        Show(conditionPresent, Store::Condition != 0);
    }
    // Redrawn with each refresh because the preview starts from the current condition and would
    // otherwise lag behind it.
    ShowPreview();

    // The first match wins, so the order is the priority: with Supply1 at 0 and Supply7Flag clear,
    // entry 1 is shown. If nothing applies the text stays empty and the label is cleared.
    std::string_view runStatus;
    if (Store::Condition == 0)
        runStatus = RunPanelTexts::kRunStatus[0];
    else if (Store::Supply1 == 0.0f)
        runStatus = RunPanelTexts::kRunStatus[1];
    else if (!Store::Supply7Flag)
        runStatus = RunPanelTexts::kRunStatus[2];
    else if (!Store::Supply6Flag)
        runStatus = RunPanelTexts::kRunStatus[3];
    else if (!Store::Supply5Flag)
        runStatus = RunPanelTexts::kRunStatus[4];
    SetText(runStatusLabel, runStatus);
}

void PartyStatusPanel::ShowPreview()
{
    ShowControl(previewBar, previewShown);
    if (!previewShown || !api::Object::op_Implicit(previewBar))
        return;
    // With a condition of 60 and an added amount of 25 the bar is filled to 0.85, while its empty
    // part starts at 0.6 and so covers the added stretch. The empty part is set last because
    // setting a value places it too.
    const float condition = static_cast<float>(Store::Condition) / 100.0f;
    previewBar->set_Value(condition + previewExtra);
    SetEmptyPartFrom(previewBar, condition);
}

void PartyStatusPanel::ShowConditionPreview(int32_t amount)
{
    // Both values are kept, so later refreshes redraw the preview on top of the condition of that
    // time.
    previewShown = true;
    previewExtra = static_cast<float>(amount) / 100.0f;
    ShowPreview();
}

void PartyStatusPanel::RefreshIfStarted()
{
    // A member in slot 0 is taken as the sign that there is a party to show; before that the call
    // does nothing.
    if (MemberInSlot(0) != nullptr)
        Refresh();
}

void RegisterPartyStatusPanel(script_runtime::ImageBuilder& image)
{
    image.Class<PartyStatusPanel, api::MonoBehaviour>("", "PartyStatusPanel")
        .Field<&PartyStatusPanel::namesLabel>("namesLabel")
        .Field<&PartyStatusPanel::memberBars>("memberBars")
        .Field<&PartyStatusPanel::secondIcons>("secondIcons")
        .Field<&PartyStatusPanel::secondMeterBars>("secondMeterBars")
        .Field<&PartyStatusPanel::statusLabels>("statusLabels")
        .Field<&PartyStatusPanel::statusWordLabels>("statusWordLabels")
        .Field<&PartyStatusPanel::statusNoteLabels>("statusNoteLabels")
        .Field<&PartyStatusPanel::meterWordLabels>("meterWordLabels")
        .Field<&PartyStatusPanel::unflaggedMeterWordLabels>("unflaggedMeterWordLabels")
        .Field<&PartyStatusPanel::conditionBar>("conditionBar")
        .Field<&PartyStatusPanel::conditionPresent>("conditionPresent")
        .Field<&PartyStatusPanel::previewBar>("previewBar")
        .Field<&PartyStatusPanel::runStatusLabel>("runStatusLabel")
        .Field<&PartyStatusPanel::previewShown>("previewShown")
        .Field<&PartyStatusPanel::previewExtra>("previewExtra")
        .Method<&PartyStatusPanel::ShowNames>("ShowNames")
        .Method<&PartyStatusPanel::Refresh>("Refresh")
        .Method<&PartyStatusPanel::ShowConditionPreview>("ShowConditionPreview")
        .Method<&PartyStatusPanel::RefreshIfStarted>("RefreshIfStarted")
        .Method<&PartyStatusPanel::MeterWord>("MeterWord");
}
} // namespace Morrowcart
