#pragma once
#include "Platform/QuartzCore/CGGeometry.h"

#include <memory>
#include <vector>

struct UIScreenMode
{
    CGSize size;
};

// A screen the application can draw to. The main screen is the player's window (1280 x 720 points at
// scale 1 unless the application layer sets it otherwise before first use); further screens connect and
// disconnect while the application runs, posting "UIScreenDidConnectNotification" and
// "UIScreenDidDisconnectNotification" with the screen as object. A disconnected screen object stays
// valid (it is no longer listed).
class UIScreen
{
public:
    static constexpr CGSize kDefaultMainScreenSize{1280.0, 720.0};

    static UIScreen* MainScreen();
    // The connected screens, the main screen first.
    static std::vector<UIScreen*> Screens();

    // Sets the main screen's size and scale before its first use.
    static void ConfigureMainScreen(CGSize size, double scale);
    static UIScreen* ConnectScreen(CGSize size, double scale);
    static void DisconnectScreen(UIScreen* screen);

    CGRect Bounds() const { return {{0.0, 0.0}, m_Size}; }
    double Scale() const { return m_Scale; }
    // Every screen here answers its native scale, equal to its scale.
    double NativeScale() const { return m_Scale; }

    const UIScreenMode* PreferredMode() const { return &m_PreferredMode; }
    const UIScreenMode* CurrentMode() const { return m_CurrentMode; }
    void SetCurrentMode(const UIScreenMode* mode) { m_CurrentMode = mode; }
    int OverscanCompensation() const { return m_OverscanCompensation; }
    void SetOverscanCompensation(int compensation) { m_OverscanCompensation = compensation; }

    UIScreen(CGSize size, double scale);

private:
    CGSize m_Size;
    double m_Scale;
    UIScreenMode m_PreferredMode;
    const UIScreenMode* m_CurrentMode;
    int m_OverscanCompensation = 0;
};
