#pragma once
#include "game/field/FieldHud.h"
#include "support/TestFont.h"

#include <vector>

namespace result_hud_test
{
// An inactive game object of the name.
inline OxlenEngine::GameObject* NewClosedObject(const char* name)
{
    auto* gameObject = script_runtime::New<OxlenEngine::GameObject>();
    gameObject->ConstructWithName(script_runtime::NewStringFromUtf8(name));
    gameObject->SetActive(false);
    return gameObject;
}

// Every panel of the result screen, in its declaration order.
inline std::vector<OxlenEngine::GameObject**> Panels(Morrowcart::FieldHud& hud)
{
    return {&hud.practicePanel,   &hud.haulPanel,       &hud.failedHaulPanel, &hud.kind11WonPanel,
            &hud.kind11LostPanel, &hud.wonPanelA,       &hud.lostPanelB,      &hud.kind8LostPanel,
            &hud.kind5LostPanel,  &hud.kind7WonPanel,   &hud.kind15WonPanel,  &hud.kind19WonPanel,
            &hud.kind20WonPanel,  &hud.kind20NextPanel, &hud.routeWonPanel,   &hud.lossesPanel,
            &hud.kind13Panel,     &hud.lostPanelC};
}

// The result screen, closed, over closed panels and its three texts in the font.
inline Morrowcart::FieldHud* NewResultHud(OxlenEngine::TextAsset* font)
{
    auto* hud = NewClosedObject("Hud")->AddComponent<Morrowcart::FieldHud>();
    hud->carryLimit = 250;
    for (OxlenEngine::GameObject** panel : Panels(*hud))
        *panel = NewClosedObject("Panel");
    hud->haulText = NewTestLabel("Haul", font);
    hud->failedHaulText = NewTestLabel("Failed Haul", font);
    hud->lossesText = NewTestLabel("Losses", font);
    return hud;
}

// The panels that are shown.
inline std::vector<OxlenEngine::GameObject*> ShownPanels(Morrowcart::FieldHud& hud)
{
    std::vector<OxlenEngine::GameObject*> shown;
    for (OxlenEngine::GameObject** panel : Panels(hud))
        if ((*panel)->get_activeSelf())
            shown.push_back(*panel);
    return shown;
}

// The screen and its panels closed again.
inline void CloseResultHud(Morrowcart::FieldHud& hud)
{
    hud.get_gameObject()->SetActive(false);
    for (OxlenEngine::GameObject* panel : ShownPanels(hud))
        panel->SetActive(false);
}
} // namespace result_hud_test
