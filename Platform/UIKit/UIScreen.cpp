/*
 * Keeps the process-wide list of screens and posts a notification when a further screen comes or
 * goes. The vector "all" owns the screens, and "connected" points into it. The main screen must be
 * the first entry of "all", so ConnectScreen calls MainScreen before it adds its own.
 * ConfigureMainScreen has an effect only before that first creation.
 */
#include "Platform/UIKit/UIScreen.h"

#include "Platform/Foundation/NotificationCenter.h"

#include <algorithm>
#include <mutex>

namespace
{
struct ScreenList
{
    // Every screen ever made, kept alive for the process; the connected ones in order.
    std::vector<std::unique_ptr<UIScreen>> all;
    std::vector<UIScreen*> connected;
    CGSize mainSize = UIScreen::kDefaultMainScreenSize;
    double mainScale = 1.0;
};

ScreenList& List()
{
    static ScreenList list;
    return list;
}
} // namespace

// The mode is in pixels: 1280 x 720 points at scale 2 give 2560 x 1440. The current mode points
// into this same object.
UIScreen::UIScreen(CGSize size, double scale)
    : m_Size(size), m_Scale(scale), m_PreferredMode{{size.width * scale, size.height * scale}},
      m_CurrentMode(&m_PreferredMode)
{
}

void UIScreen::ConfigureMainScreen(CGSize size, double scale)
{
    List().mainSize = size;
    List().mainScale = scale;
}

UIScreen* UIScreen::MainScreen()
{
    ScreenList& list = List();
    if (list.all.empty())
    {
        list.all.push_back(std::make_unique<UIScreen>(list.mainSize, list.mainScale));
        list.connected.insert(list.connected.begin(), list.all.front().get());
    }
    return list.all.front().get();
}

std::vector<UIScreen*> UIScreen::Screens()
{
    MainScreen();
    return List().connected;
}

UIScreen* UIScreen::ConnectScreen(CGSize size, double scale)
{
    MainScreen();
    ScreenList& list = List();
    list.all.push_back(std::make_unique<UIScreen>(size, scale));
    UIScreen* screen = list.all.back().get();
    list.connected.push_back(screen);
    NotificationCenter::Default().Post("UIScreenDidConnectNotification", screen);
    return screen;
}

void UIScreen::DisconnectScreen(UIScreen* screen)
{
    ScreenList& list = List();
    if (screen == MainScreen() ||
        std::find(list.connected.begin(), list.connected.end(), screen) == list.connected.end())
        return;
    // Unlisted before the post, so an observer that calls Screens no longer finds it, while its
    // pointer stays valid through "all".
    std::erase(list.connected, screen);
    NotificationCenter::Default().Post("UIScreenDidDisconnectNotification", screen);
}
