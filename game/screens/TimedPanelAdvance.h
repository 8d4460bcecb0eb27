#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct SceneLoader;
struct ScreenSwitcher;

// Waits a fixed time of the scene clock after each enable, then hands its panel to a fading scene loader; on
// start during a run's set-up it shows the panel of the set-up's resume point.
struct TimedPanelAdvance : OxlenEngine::MonoBehaviour
{
    float startTime;
    float delay;
    bool triggered;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* targetPanel;
    // The panels of the resume points 8, 9, 13 and 15.
    OxlenEngine::GameObject* resumePanelA;
    OxlenEngine::GameObject* resumePanelB;
    OxlenEngine::GameObject* resumePanelC;
    OxlenEngine::GameObject* resumePanelD;
    SceneLoader* loader;
    OxlenEngine::GameObject* loaderPrefab;

    // delay 7 s.
    void Construct();
    void Start();
    void OnEnable();
    // Strictly after the delay, once per enable and never while a loader of its own exists.
    void Update();
    void Trigger();
    void ClearReferences();
};

void RegisterTimedPanelAdvance(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
