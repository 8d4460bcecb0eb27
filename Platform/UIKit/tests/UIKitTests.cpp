/*
 * Exercises the application life cycle, version comparison, screens, the view tree, windows with
 * their root controllers, touch dispatch and buttons. Several tests write callbacks or
 * notifications to a log and compare it with the exact order expected. Views and controllers
 * belong to the tests and are linked by plain pointers. The application, the notification center
 * and the key window are shared by the process, so observers are removed and the application is
 * destroyed before the log they write to goes away.
 */
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIApplication.h"
#include "Platform/UIKit/UIButton.h"
#include "Platform/UIKit/UIDevice.h"
#include "Platform/UIKit/UIScreen.h"
#include "Platform/UIKit/UIWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
class RecordingDelegate : public UIApplicationDelegate
{
public:
    explicit RecordingDelegate(std::vector<std::string>& log) : m_Log(log) {}

    bool WillFinishLaunchingWithOptions(UIApplication&, const NotificationInfo&) override
    {
        m_Log.push_back("will finish");
        return true;
    }
    bool DidFinishLaunchingWithOptions(UIApplication&, const NotificationInfo& options) override
    {
        // The number of options goes into the log, which shows that the dictionary given to Launch
        // arrives here.
        m_Log.push_back("did finish " + std::to_string(options.size()));
        return true;
    }
    void DidBecomeActive(UIApplication&) override { m_Log.push_back("active"); }
    void WillResignActive(UIApplication&) override { m_Log.push_back("resign"); }
    void DidEnterBackground(UIApplication&) override { m_Log.push_back("background"); }
    void WillEnterForeground(UIApplication&) override { m_Log.push_back("foreground"); }
    void WillTerminate(UIApplication&) override { m_Log.push_back("terminate"); }

private:
    // A reference to the test's local, so the log must outlive the delegate.
    std::vector<std::string>& m_Log;
};
} // namespace

TEST(UIApplication, LifeCycleCallsTheDelegateThenPostsOncePerChange)
{
    std::vector<std::string> log;
    // The factory captures the log by reference and may be called only while this test is running.
    RegisterApplicationDelegateClass("Recording",
                                     [&log] { return std::make_unique<RecordingDelegate>(log); });
    EXPECT_EQ(MakeApplicationDelegate("Unknown"), nullptr);
    UIApplication& application = UIApplication::Create(MakeApplicationDelegate("Recording"));
    EXPECT_EQ(UIApplication::SharedApplication(), &application);
    // Only the address matters: it identifies the observer, so that one RemoveObserver call can
    // name what was registered in the loop.
    int observer = 0;
    for (const char* name :
         {"UIApplicationDidFinishLaunchingNotification", "UIApplicationDidBecomeActiveNotification",
          "UIApplicationWillResignActiveNotification", "UIApplicationDidEnterBackgroundNotification",
          "UIApplicationWillEnterForegroundNotification", "UIApplicationWillTerminateNotification"})
        NotificationCenter::Default().AddObserver(&observer, name,
                                                  [&log](const Notification& n)
                                                  {
                                                      EXPECT_EQ(n.object, UIApplication::SharedApplication());
                                                      // "UIApplication" is 13 characters long, so
                                                      // UIApplicationDidFinishLaunchingNotification is
                                                      // logged as "posted DidFini".
                                                      log.push_back("posted " + n.name.substr(13, 7));
                                                  });

    EXPECT_TRUE(application.Launch({{"a", 1}}));
    application.BecomeActive();
    // Each repeated call asks for a state the application is already in and must add nothing to
    // the log.
    application.BecomeActive();
    // Called while active, so the log must show the resignation and its notification before the
    // background ones.
    application.EnterBackground();
    application.EnterBackground();
    // Coming to the foreground also activates: the log gains "foreground" and then "active"
    // without a BecomeActive call here.
    application.EnterForeground();
    application.ResignActive();
    application.ResignActive();
    application.Terminate();
    application.Terminate();
    // The observers write to the local log, so they have to go before it does.
    NotificationCenter::Default().RemoveObserver(&observer);
    UIApplication::Destroy();

    EXPECT_THAT(log, ElementsAre("will finish", "did finish 1", "posted DidFini", "active", "posted DidBeco",
                                 "resign", "posted WillRes", "background", "posted DidEnte", "foreground",
                                 "posted WillEnt", "active", "posted DidBeco", "resign", "posted WillRes",
                                 "terminate", "posted WillTer"));
}

TEST(UIDevice, VersionsCompareNumberByNumber)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // Parts compare as numbers: 8.10 is above 8.9, though as text it would come first. A missing
    // part counts as 0, so "8" equals "8.0" and "7.0" is below "7.0.1".
    const Case cases[] = {{"9.0", "8.2", 1},  {"8.10", "8.9", 1}, {"8", "8.0", 0},  {"7.0", "7.0.1", -1},
                          {"8.1", "8.2", -1}, {"10", "9.9.9", 1}, {"8.2", "8.2", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CompareVersionsNumerically(c.a, c.b), c.expected) << c.a << " " << c.b;
    EXPECT_GE(CompareVersionsNumerically(UIDevice::CurrentDevice().SystemVersion(), "8.2"), 0);
}

TEST(UIScreen, ScreensConnectAndDisconnectWithNotifications)
{
    std::vector<std::string> log;
    int observer = 0;
    for (const char* name : {"UIScreenDidConnectNotification", "UIScreenDidDisconnectNotification"})
        NotificationCenter::Default().AddObserver(&observer, name,
                                                  [&log](const Notification& n) { log.push_back(n.name); });
    UIScreen* main = UIScreen::MainScreen();
    EXPECT_EQ(main->Bounds().size, UIScreen::kDefaultMainScreenSize);
    // The size is in points and the mode in pixels: 1920 by 1080 at scale 2 gives a mode of 3840
    // by 2160.
    UIScreen* external = UIScreen::ConnectScreen({1920, 1080}, 2.0);
    EXPECT_THAT(UIScreen::Screens(), ElementsAre(main, external));
    EXPECT_EQ(external->PreferredMode()->size, (CGSize{3840, 2160}));
    EXPECT_EQ(external->CurrentMode(), external->PreferredMode());
    // The main screen cannot be disconnected, and disconnecting the external one twice counts
    // once, so the log holds one connection and one disconnection.
    UIScreen::DisconnectScreen(main);
    UIScreen::DisconnectScreen(external);
    UIScreen::DisconnectScreen(external);
    EXPECT_THAT(UIScreen::Screens(), ElementsAre(main));
    NotificationCenter::Default().RemoveObserver(&observer);
    EXPECT_THAT(log, ElementsAre("UIScreenDidConnectNotification", "UIScreenDidDisconnectNotification"));
}

TEST(UIView, HierarchyAndLayerFollowTheView)
{
    UIWindow window({{0, 0}, {100, 50}});
    // Held by a unique_ptr so that the test can destroy the view while it is still in the window.
    auto view = std::make_unique<UIView>(CGRect{{0, 0}, {100, 50}});
    view->SetContentScaleFactor(2.0);
    EXPECT_EQ(view->Layer().ContentsScale(), 2.0);
    window.AddSubview(view.get());
    EXPECT_EQ(view->Superview(), &window);
    view->SetFrame({{0, 0}, {20, 10}});
    EXPECT_EQ(view->Layer().Bounds().size, (CGSize{20, 10}));
    // A view that is destroyed must take itself out of its parent, or the window would keep a
    // dangling pointer.
    view.reset();
    EXPECT_TRUE(window.Subviews().empty());
    EXPECT_TRUE(window.IsHidden());
    window.MakeKeyAndVisible();
    EXPECT_EQ(UIWindow::KeyWindow(), &window);
    EXPECT_EQ(window.Screen(), UIScreen::MainScreen());
}

TEST(UIView, AHiddenViewAndItsSubviewsTakeNoTouches)
{
    UIView root({{0, 0}, {200, 100}});
    // The bar covers the lower half of the root, y from 50 to 100, and the field covers the left
    // half of the bar. Root point (10, 60) is (10, 10) in both.
    UIView bar({{0, 50}, {200, 50}});
    UIView field({{0, 0}, {100, 50}});
    root.AddSubview(&bar);
    bar.AddSubview(&field);
    bar.SetHidden(true);
    // The field is not hidden itself, but its hidden parent takes it out of the search too, so the
    // hit falls to the root.
    EXPECT_EQ(root.HitTest({10, 60}), &root);
    bar.SetHidden(false);
    EXPECT_EQ(root.HitTest({10, 60}), &field);
    // x = 150 is past the field's width of 100 but still within the bar.
    EXPECT_EQ(root.HitTest({150, 60}), &bar);
}

TEST(UIWindow, AResizeOfThePlayersWindowLaysOutTheRootViewOnlyWhenTheSizeChanges)
{
    // Replaces the layout step with a counter, so each layout of the root view can be seen from
    // outside.
    struct LayoutCounter : UIView
    {
        using UIView::UIView;
        void LayoutSubviews() override { ++layouts; }
        int layouts = 0;
    };
    UIWindow window({{0, 0}, {100, 50}});
    // The root already has the window's size, so the SetFrame in SetRootViewController does not
    // change it; the one layout counted comes from the LayoutSubviews call that follows.
    LayoutCounter root({{0, 0}, {100, 50}});
    UIViewController controller;
    controller.SetView(&root);
    // The root's view is laid out once when it joins the window.
    window.SetRootViewController(&controller);
    window.MakeKeyAndVisible();
    EXPECT_EQ(root.layouts, 1);

    // The size is the same as before, so the frames are set again but no layout may follow.
    UIWindow::ResizeKeyWindow({100, 50});
    EXPECT_EQ(root.layouts, 1);
    // Both sides change in one resize, and this still has to cost a single layout.
    UIWindow::ResizeKeyWindow({50, 100});
    EXPECT_EQ(root.layouts, 2);
    EXPECT_EQ(window.Frame().size, (CGSize{50, 100}));
    EXPECT_EQ(root.Bounds().size, (CGSize{50, 100}));
}

TEST(UIWindow, RootControllersAppearAndDisappearOnlyOnAVisibleWindow)
{
    // Each entry starts with the controller's name, so the calls of two controllers can be told
    // apart in one shared log.
    struct Recording : UIViewController
    {
        Recording(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
        void ViewWillAppear(bool) override { log.push_back(name + " willAppear"); }
        void ViewDidAppear(bool) override { log.push_back(name + " didAppear"); }
        void ViewWillDisappear(bool) override { log.push_back(name + " willDisappear"); }
        void ViewDidDisappear(bool) override { log.push_back(name + " didDisappear"); }
        std::vector<std::string>& log;
        std::string name;
    };
    std::vector<std::string> log;
    UIWindow window({{0, 0}, {100, 50}});
    // Both views start smaller than the window, so a later size of 100 by 50 proves that the
    // window resized them.
    UIView firstView({{0, 0}, {10, 10}});
    UIView secondView({{0, 0}, {10, 10}});
    Recording first(log, "first");
    Recording second(log, "second");
    first.SetView(&firstView);
    second.SetView(&secondView);

    // The window is still hidden: the view is placed and sized, but the controller must hear
    // nothing yet.
    window.SetRootViewController(&first);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(firstView.Frame().size, (CGSize{100, 50}));
    window.MakeKeyAndVisible();
    // On a visible window the calls interleave: both "will" calls come before the views are
    // exchanged, and both "did" calls after, the old controller first each time.
    window.SetRootViewController(&second);
    EXPECT_EQ(log, (std::vector<std::string>{"first willAppear", "first didAppear", "first willDisappear",
                                             "second willAppear", "first didDisappear", "second didAppear"}));
    EXPECT_EQ(firstView.Superview(), nullptr);
    EXPECT_EQ(secondView.Superview(), &window);
}

TEST(TouchDispatcher, ContactsGoToTheViewUnderThemAndUpTheChainUntilTaken)
{
    // Takes touches by overriding the handlers without passing them on, which ends their way up
    // the chain here.
    struct TouchTaker : UIView
    {
        using UIView::UIView;
        void TouchesBegan(const UITouchSet& touches, const UIEvent& event) override
        {
            Take("began", touches, event);
        }
        void TouchesMoved(const UITouchSet& touches, const UIEvent& event) override
        {
            Take("moved", touches, event);
        }
        void TouchesEnded(const UITouchSet& touches, const UIEvent& event) override
        {
            Take("ended", touches, event);
        }
        void Take(const std::string& what, const UITouchSet& touches, const UIEvent& event)
        {
            // An entry such as "began 55,60 taps 1 of 2" holds the place in this view's
            // coordinates, the tap count and the number of touches in the event.
            const CGPoint at = touches.front()->LocationInView(this);
            log.push_back(what + " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) +
                          " taps " + std::to_string(touches.front()->TapCount()) + " of " +
                          std::to_string(event.allTouches.size()));
        }
        std::vector<std::string> log;
    };
    UIWindow window({{0, 0}, {200, 100}});
    TouchTaker root({{0, 0}, {200, 100}});
    UIView label({{50, 50}, {20, 20}});
    // Covers x from 100 to 150 and y from 0 to 50, so contact 2 at (110, 10) lands on it and must
    // go to the root behind.
    UIView inert({{100, 0}, {50, 50}});
    inert.SetUserInteractionEnabled(false);
    UIViewController controller;
    controller.SetView(&root);
    window.SetRootViewController(&controller);
    root.AddSubview(&label);
    root.AddSubview(&inert);
    window.MakeKeyAndVisible();

    TouchDispatcher touches;
    // On a plain subview: it passes the touch to the root; on a view taking no touches: the root is hit.
    touches.ContactBegan(2, {110, 10}, 1.0);
    // Lands on the label, which spans 50 to 70 both ways. The log still has 55,60 and not 5,10,
    // because the root asks for the place in its own coordinates. Contact 2 is still down, hence
    // "of 2".
    touches.ContactBegan(1, {55, 60}, 1.05);
    touches.ContactMoved(1, {58, 60}, 1.1);
    // A contact that ends is still counted in its own event, so this is "of 2" as well.
    touches.ContactEnded(1, {58, 60}, 1.2);
    // A second tap at the same place soon after counts two.
    touches.ContactBegan(3, {57, 61}, 1.3);
    EXPECT_EQ(root.log, (std::vector<std::string>{"began 110,10 taps 1 of 1", "began 55,60 taps 1 of 2",
                                                  "moved 58,60 taps 1 of 2", "ended 58,60 taps 1 of 2",
                                                  "began 57,61 taps 2 of 2"}));
    // Contacts 2 and 3 are still down; contact 1 has ended.
    EXPECT_EQ(touches.ContactCount(), 2u);

    // A contact outside the window, or whose view left the window, goes nowhere.
    touches.ContactBegan(4, {500, 500}, 2.0);
    // Contact 4 hit no view, so it is not kept and the count stays at 2.
    EXPECT_EQ(touches.ContactCount(), 2u);
    root.RemoveFromSuperview();
    root.log.clear();
    touches.CancelAll(3.0);
    EXPECT_TRUE(root.log.empty());
    // Contacts are dropped even when their view has left the window.
    EXPECT_EQ(touches.ContactCount(), 0u);
}

TEST(UIButton, ItsTouchesSendTouchDownThenUpInsideOrOutsideOrCancel)
{
    UIWindow window({{0, 0}, {200, 100}});
    UIView root({{0, 0}, {200, 100}});
    UIViewController controller;
    controller.SetView(&root);
    window.SetRootViewController(&controller);
    std::unique_ptr<UIButton> button = UIButton::ButtonWithType(1);
    // The button covers x from 20 to 80 and y from 20 to 50, the right and bottom edges excluded.
    button->SetFrame({{20, 20}, {60, 30}});
    root.AddSubview(button.get());
    window.MakeKeyAndVisible();
    std::vector<uint32_t> events;
    // One target per event, each with its own copy of the event value, so the list shows which
    // events were sent and in what order.
    for (const uint32_t event : {kUIControlEventTouchDown, kUIControlEventTouchUpInside,
                                 kUIControlEventTouchUpOutside, kUIControlEventTouchCancel})
        button->AddTarget([&events, event](UIButton&) { events.push_back(event); }, event);

    TouchDispatcher touches;
    touches.ContactBegan(1, {30, 30}, 1.0);
    // Leaving the button and coming back sends nothing by itself; only the place where the contact
    // ends decides between inside and outside. (79, 49) is just within the far corner.
    touches.ContactMoved(1, {150, 90}, 1.1);
    touches.ContactMoved(1, {79, 49}, 1.2);
    touches.ContactEnded(1, {79, 49}, 1.3);
    touches.ContactBegan(2, {50, 40}, 2.0);
    // x = 80 is exactly the right edge (20 + 60), which already counts as outside.
    touches.ContactEnded(2, {80, 40}, 2.1);
    touches.ContactBegan(3, {50, 40}, 3.0);
    touches.CancelAll(3.1);
    // Beside the button nothing is sent.
    touches.ContactBegan(4, {100, 40}, 4.0);
    touches.ContactEnded(4, {100, 40}, 4.1);
    // Three presses on the button give three pairs of events; the moves and the fourth contact add
    // none.
    EXPECT_EQ(events, (std::vector<uint32_t>{kUIControlEventTouchDown, kUIControlEventTouchUpInside,
                                             kUIControlEventTouchDown, kUIControlEventTouchUpOutside,
                                             kUIControlEventTouchDown, kUIControlEventTouchCancel}));
}
