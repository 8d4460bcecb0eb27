#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One reading of a gamepad: sticks and d-pad from -1 to 1 (y up), buttons and triggers from 0 to 1.
struct GCGamepadState
{
    float leftThumbstickX = 0.0f;
    float leftThumbstickY = 0.0f;
    float rightThumbstickX = 0.0f;
    float rightThumbstickY = 0.0f;
    float dpadX = 0.0f;
    float dpadY = 0.0f;
    float dpadUp = 0.0f;
    float dpadRight = 0.0f;
    float dpadDown = 0.0f;
    float dpadLeft = 0.0f;
    float leftShoulder = 0.0f;
    float rightShoulder = 0.0f;
    float leftTrigger = 0.0f;
    float rightTrigger = 0.0f;
    float buttonY = 0.0f;
    float buttonB = 0.0f;
    float buttonA = 0.0f;
    float buttonX = 0.0f;
};

// A game controller over SDL's game controller API: one with sticks and triggers has the extended profile,
// the vendor is SDL's controller name, Start is the pause button (its press calls the paused handler), and a
// desktop controller is never attached to the device. Main thread only.
class GCController
{
public:
    using PausedHandler = std::function<void(GCController&)>;

    // Starts SDL's game controller support; false when it cannot run (then no controller is ever listed).
    static bool LoadFramework();
    // The connected controllers, read afresh (SDL's first, in its order, then the attached ones).
    static std::vector<std::shared_ptr<GCController>> Controllers();
    // Controllers that do not come from SDL (tests, and sources of our own) join and leave the list.
    static void Attach(std::shared_ptr<GCController> controller);
    static void Detach(const std::shared_ptr<GCController>& controller);

    GCController(std::string vendorName, bool extendedGamepad);

    const std::string& VendorName() const { return m_VendorName; }
    bool HasExtendedGamepad() const { return m_Extended; }
    bool IsAttachedToDevice() const { return false; }
    // The latest reading; on a basic gamepad the sticks and triggers read 0.
    const GCGamepadState& State() const { return m_State; }
    void SetState(const GCGamepadState& state);
    // An element reads pressed while its value is above 0.
    static bool IsPressed(float value) { return value > 0.0f; }

    const PausedHandler& ControllerPausedHandler() const { return m_PausedHandler; }
    void SetControllerPausedHandler(PausedHandler handler) { m_PausedHandler = std::move(handler); }
    // The pause button was pressed: the handler runs.
    void PressPauseButton();

private:
    std::string m_VendorName;
    bool m_Extended;
    GCGamepadState m_State;
    PausedHandler m_PausedHandler;
};
