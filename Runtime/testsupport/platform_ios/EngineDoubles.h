#pragma once
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/entry/PlayerInputService.h"

#include <string>
#include <vector>

// Recording doubles of the engine services the platform layer reaches through seams. Every call is appended
// to one shared log, so tests read the order of calls across services (and beside the calls a test's shell
// records).
struct EngineCallLog
{
    std::vector<std::string> calls;

    void Add(std::string call) { calls.push_back(std::move(call)); }
    // The calls beginning with the prefix, in order.
    std::vector<std::string> Matching(const std::string& prefix) const
    {
        std::vector<std::string> matching;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                matching.push_back(call);
        return matching;
    }
};

// The input manager and GUI event queue: key states and events are logged; the mouse fields are kept.
class RecordingPlayerInput : public PlayerInputService
{
public:
    explicit RecordingPlayerInput(EngineCallLog& log) : m_Log(log) {}

    bool simulateMouse = true;
    Vector2f mousePosition;
    Vector2f mouseDelta;
    std::vector<InputEvent> events;

    void SetKeyState(int32_t keyCode, bool down) override
    {
        m_Log.Add("SetKeyState " + std::to_string(keyCode) + " " + std::to_string(down));
    }
    void SetJoystickAxis(int32_t row, int32_t axis, float value) override
    {
        m_Log.Add("SetJoystickAxis " + std::to_string(row) + " " + std::to_string(axis) + " " +
                  std::to_string(value));
    }
    int32_t KeyNameToCode(const char* name) override
    {
        m_Log.Add(std::string("KeyNameToCode ") + name);
        return static_cast<int32_t>(std::string(name).size());
    }
    bool GetSimulateMouseWithTouches() override { return simulateMouse; }
    Vector2f GetMousePosition() override { return mousePosition; }
    void SetMousePosition(const Vector2f& position) override { mousePosition = position; }
    Vector2f GetMouseDelta() override { return mouseDelta; }
    void SetMouseDelta(const Vector2f& delta) override { mouseDelta = delta; }
    void QueueGUIEvent(const InputEvent& event) override
    {
        m_Log.Add("QueueGUIEvent " + std::to_string(event.type) + " " + std::to_string(event.button));
        events.push_back(event);
    }

private:
    EngineCallLog& m_Log;
};
