#pragma once
#include "game/input/InputTypes.h"

namespace Morrowcart
{
struct SteeringBody;
struct ArcadeRunManager;

// Runs the arcade run's pause menu (the run manager's second end panel) and feeds the vehicle's pushes.
// Running: the menu closed, time running, the menu navigator blocked; paused: the menu open, time stopped,
// the navigator free; forced: the menu open and kept open once the run is over.
struct PauseMenuInput : OxlenEngine::MonoBehaviour
{
    float speed;
    float sensitivity;
    float deadZone;
    ArcadeRunManager* game;
    SteeringBody* body;
    OxlenEngine::GameObject* panelA;
    OxlenEngine::GameObject* panelB;
    OxlenEngine::GameObject* resumeControl;
    bool running;
    bool menuOpen;
    bool forced;
    // The sum of the held push buttons: below 0 pushes left, above 0 right.
    float push;
    bool swallowNext;
    OxlenEngine::Component* screenD;
    OxlenEngine::Component* screenE;

    // Both speeds 1, dead zone 0.05.
    void Construct();
    // Subscribes, opens the menu when forced and closes it otherwise, and shows the resume control.
    void OnEnable();
    void OnDisable();
    // Opens when asked or forced, otherwise closes.
    void SetMenu(bool open);
    // While forced, toggling keeps the menu open.
    void Toggle();
    // Closes an open menu and lets the next button event go by.
    void CloseIfOpen();
    void OnButton(ButtonAction action, ButtonState state, ScriptingString* deviceName, int32_t deviceIndex);
    void OnAxis(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex, float value);
    // Forces the menu once the run's dead count passes 5 or its end panel shows; pushes while push is
    // not 0.
    void Update();

    void MarkRunning();
    void MarkPaused();
    void AddToPush(float amount) { push += amount; }
    void ClearPush() { push = 0.0f; }
    // Left for a negative value, else right.
    void PushBySign(float value);
    bool IsRunning() { return running; }

private:
    void OpenMenu();
    void CloseMenu();
    void ShowScreens(bool shown);
};

void RegisterPauseMenuInput(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
