#pragma once
#include "game/field/CrossingRun.h"
#include "game/flow/FlowTexts.h"
#include "game/screens/EventPopup.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "support/RunPopups.h"
#include "tools/datafolder/GameScenes.h"

// The crossing crossed by the ferry on a player fixture with taps on world points (`Tap`) and waits for a
// loaded level (`RunUntilLoaded`).
template <typename Fixture> class FerryCrossingPlay : public Fixture
{
protected:
    using Fixture::RunFrame;
    using Fixture::RunFramesUntil;
    using Fixture::RunUntilLoaded;
    using Fixture::Tap;

    // The ferry taken: the crossing's hours' message popups closed by taps on their buttons, the crossing
    // run's ten seconds played and its result's button tapped; whether the hub then loads.
    bool CrossByTheFerryToTheHub()
    {
        Tap(kCrossingButtons[3]);
        Morrowcart::CrossingRun* run = nullptr;
        for (int frame = 0; frame < 240 && run == nullptr; ++frame)
        {
            if (auto* popup = OxlenEngine::Object::FindObjectOfType<Morrowcart::EventPopup>())
            {
                const OxlenEngine::Vector3 at = FirstPopupButtonPlace(popup);
                Tap(Vector3f(at.x, at.y, 0.0f));
                continue;
            }
            RunFrame();
            run = OxlenEngine::Object::FindObjectOfType<Morrowcart::CrossingRun>();
        }
        if (run == nullptr || !RunFramesUntil([&] { return run->done; }, 200))
            return false;
        RunFrame();
        Tap(kCrossingResultButton);
        return RunUntilLoaded(Morrowcart::SceneTexts::kHubScene, 120);
    }
};
