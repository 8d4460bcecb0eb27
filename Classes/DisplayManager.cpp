#include "Classes/DisplayManager.h"

#include "Classes/ShellAssertion.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIView.h"
#include "Runtime/platform_ios/entry/PlayerEntry.h"

#include <cmath>

DisplayConnection::DisplayConnection(UIScreen* screen) : _screen(screen)
{
    _screen->SetCurrentMode(_screen->PreferredMode());
    _screen->SetOverscanCompensation(2);
    _screenSize = _screen->CurrentMode()->size;
}

DisplayConnection::~DisplayConnection() = default;

void DisplayConnection::createWithWindowAndView(UIWindow* window, UIView* view)
{
    _window = window;
    _view = view;
    const CGSize bounds = view->Layer().Bounds().size;
    const double scale = view->ContentScaleFactor();
    _screenSize = {std::round(bounds.width) * scale, std::round(bounds.height) * scale};
}

namespace
{
std::unique_ptr<DisplayManager>& Shared()
{
    static std::unique_ptr<DisplayManager> manager;
    return manager;
}
} // namespace

void DisplayManager::Initialize()
{
    ShellAssert(!Shared(), "[DisplayManager Initialize] called after creating handler");
    Instance();
}

DisplayManager& DisplayManager::Instance()
{
    if (!Shared())
        Shared().reset(new DisplayManager());
    return *Shared();
}

void DisplayManager::Destroy()
{
    Shared().reset();
}

DisplayManager::DisplayManager()
{
    NotificationCenter& center = NotificationCenter::Default();
    center.AddObserver(this, "UIScreenDidConnectNotification",
                       [this](const Notification& n)
                       { screenDidConnect(static_cast<UIScreen*>(const_cast<void*>(n.object))); });
    center.AddObserver(this, "UIScreenDidDisconnectNotification",
                       [this](const Notification& n)
                       { screenDidDisconnect(static_cast<UIScreen*>(const_cast<void*>(n.object))); });
    for (UIScreen* screen : UIScreen::Screens())
        registerScreen(screen);
    _mainDisplay = display(UIScreen::MainScreen());
}

DisplayManager::~DisplayManager()
{
    NotificationCenter::Default().RemoveObserver(this);
}

DisplayConnection* DisplayManager::display(const UIScreen* screen) const
{
    for (const auto& [key, connection] : _displayConnection)
        if (key == screen)
            return connection.get();
    return nullptr;
}

void DisplayManager::registerScreen(UIScreen* screen)
{
    auto connection = std::make_unique<DisplayConnection>(screen);
    for (auto& [key, existing] : _displayConnection)
        if (key == screen)
        {
            existing = std::move(connection);
            return;
        }
    _displayConnection.emplace_back(screen, std::move(connection));
}

void DisplayManager::startFrameRendering() {}

void DisplayManager::endFrameRendering() {}

void DisplayManager::present() {}

void DisplayManager::updateDisplayListInOxlen()
{
    UpdateDisplayListInScripts();
}

std::vector<const void*> DisplayManager::AvailableScreens() const
{
    std::vector<const void*> screens;
    for (UIScreen* screen : UIScreen::Screens())
        if (displayAvailable(screen))
            screens.push_back(screen);
    return screens;
}

void DisplayManager::screenDidConnect(UIScreen* screen)
{
    registerScreen(screen);
    updateDisplayListInOxlen();
}

void DisplayManager::screenDidDisconnect(UIScreen* screen)
{
    std::erase_if(_displayConnection, [screen](const auto& entry) { return entry.first == screen; });
    updateDisplayListInOxlen();
}
