#pragma once
#include "Runtime/imgui/GUIState.h"
#include "script_api/gui/Event.h"
#include "support/GUISkinObjectFixture.h"

#include <memory>

// A GUI pass running for each test: a GUI state of its own with one OnGUI begun (depth 1), and a script
// event made current on it by Current.
class GUIPassTest : public GUISkinObjectTest
{
protected:
    void SetUp() override
    {
        GUISkinObjectTest::SetUp();
        m_Previous = GetGUIState();
        m_State = std::make_unique<GUIState>();
        SetGUIState(m_State.get());
        m_State->BeginOnGUI(m_ObjectState);
    }
    void TearDown() override
    {
        m_State->EndOnGUI();
        SetGUIState(m_Previous);
        m_State.reset();
        GUISkinObjectTest::TearDown();
    }

    // A new event of the type at the mouse position, current from now on.
    static OxlenEngine::Event* Current(OxlenEngine::EventType type, OxlenEngine::Vector2 mouse = {0.0f, 0.0f})
    {
        auto* event = static_cast<OxlenEngine::Event*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Event")));
        event->Construct();
        event->set_type(type);
        event->set_mousePosition(mouse);
        OxlenEngine::Event::set_current(event);
        return event;
    }

    GUIState& State() { return *m_State; }
    // A new event of the type at the mouse position, current from now on; the clip stack begins its frame
    // with it, so mouse events reach the controls under the mouse.
    OxlenEngine::Event* Begin(OxlenEngine::EventType type, OxlenEngine::Vector2 mouse = {0.0f, 0.0f})
    {
        OxlenEngine::Event* event = Current(type, mouse);
        m_State->clip.BeginFrame(m_State->GetEvent());
        return event;
    }

private:
    GUIState* m_Previous = nullptr;
    std::unique_ptr<GUIState> m_State;
    ObjectGUIState m_ObjectState;
};
