#pragma once
#include "Platform/UIKit/UIView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A button: its type, titles by control state and the actions of control events (touch up inside is the
// event mask 64). The button is not drawn; events reach it through SendActionsForControlEvents.
class UIButton : public UIView
{
public:
    using Action = std::function<void(UIButton&)>;

    static std::unique_ptr<UIButton> ButtonWithType(int32_t type);

    int32_t ButtonType() const { return m_Type; }
    void SetTitle(const std::string& title, uint32_t state);
    // The title of the state, else of the normal state (0), else empty.
    std::string TitleForState(uint32_t state) const;
    void AddTarget(Action action, uint32_t eventMask);
    // Runs the actions whose mask shares a bit with the events, in the order added.
    void SendActionsForControlEvents(uint32_t events);

private:
    explicit UIButton(int32_t type) : UIView({}), m_Type(type) {}

    struct Target
    {
        Action action;
        uint32_t eventMask;
    };

    int32_t m_Type;
    std::map<uint32_t, std::string> m_Titles;
    std::vector<Target> m_Targets;
};
