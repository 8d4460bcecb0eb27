#pragma once
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "game/field/CreatureTexts.h"
#include "game/field/CrossingConditions.h"
#include "game/field/CrossingRun.h"
#include "game/field/WanderingTarget.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/CreatureFixture.h"

#include <string>

namespace crossing_test
{
namespace api = OxlenEngine;
using Store = Morrowcart::GameStateStore;

// The crossing's parts over the field's creatures: the tag manager the kit's buttons look their observer up
// by, a party of five well members, conditions on an inactive object (their messages called by the test),
// and a switcher over the info panel and the run's panel (without kit panels, so that showing one only makes
// it current).
class CrossingTest : public creature_test::CreatureTest
{
protected:
    static constexpr size_t kPartySize = 5;

    void SetUp() override
    {
        CreatureTest::SetUp();
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        Store::EnsureMembers();
        for (uint64_t slot = 0; slot < kPartySize; ++slot)
        {
            Morrowcart::MemberRecord* member = Store::MemberInSlot(slot);
            member->Name = Morrowcart::NewString("Member " + std::to_string(slot));
            member->Status = Morrowcart::MemberRecord::kWell;
            member->Health = 100;
        }
        conditions = GameBehaviour<Morrowcart::CrossingConditions>(NewGameObject("Conditions", false),
                                                                   "CrossingConditions");
        infoPanel = Handle<api::GameObject>(NewGameObject("InfoPanel"));
        runPanel = Handle<api::GameObject>(NewGameObject("RunPanel"));
        switcher =
            GameBehaviour<Morrowcart::ScreenSwitcher>(NewGameObject("Switcher", false), "ScreenSwitcher");
        switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(2);
        api::GameObject* panels[] = {infoPanel, runPanel};
        for (uint64_t i = 0; i < 2; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
            entry->panelObject = panels[i];
            (*switcher->entries)[i] = entry;
        }
        switcher->currentPanel = infoPanel;
    }

    // A fixed wandering target at the place (its messages off) on its box trigger, with the facings and the
    // down look.
    Morrowcart::WanderingTarget* NewFieldObject(api::Vector3 at)
    {
        auto* target = NewCreature<Morrowcart::WanderingTarget>(
            "WanderingTarget", at,
            {"Face0", "Face1", "Face2", "Face3", "Face4", std::string(Morrowcart::CreatureTexts::kDownAnim)});
        target->targetSprite = target->GetComponent<SpriteUI::StateSprite>();
        target->fixed = true;
        return target;
    }
    int32_t AchievementCount(int32_t key) { return (*lifecycle->achievements->counts)[key]; }

    Morrowcart::CrossingConditions* conditions = nullptr;
    Morrowcart::ScreenSwitcher* switcher = nullptr;
    api::GameObject* infoPanel = nullptr;
    api::GameObject* runPanel = nullptr;
};
} // namespace crossing_test
