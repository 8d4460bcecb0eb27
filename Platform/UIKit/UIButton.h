#pragma once
#include "Platform/UIKit/UIView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Control events of a button's touches.
constexpr uint32_t kUIControlEventTouchDown = 1u << 0;
constexpr uint32_t kUIControlEventTouchUpInside = 1u << 6;
constexpr uint32_t kUIControlEventTouchUpOutside = 1u << 7;
constexpr uint32_t kUIControlEventTouchCancel = 1u << 8;

// A button: its type, titles by control state and the actions of control events. A touch that begins on it
// sends touch down; its end sends touch up inside when it ends within the button's bounds, else touch up
// outside; a cancelled touch sends touch cancel. The button is not drawn; callers may also send events
// through SendActionsForControlEvents.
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

    void TouchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void TouchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void TouchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void TouchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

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
