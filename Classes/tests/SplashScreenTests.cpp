/*
 * Checks what is shown before the first frame, first as plain computation and then in a launched
 * application. ComputeSplashFacts turns the information file, storyboard name, device and screen
 * into facts, and LaunchImageName builds an image name from those facts plus orientation, system
 * and scale. The launch test then follows the splash from launch until the first turn of the run
 * loop after activation, when the root view controller changes over. The activity indicator is one
 * shared view, so its test ends by hiding it.
 */
#include "Classes/SplashScreen.h"
#include "Platform/AssetCatalog/AssetCatalogFolder.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "support/ShellFixture.h"

TEST(SplashScreen, LaunchImageNamesFollowDeviceScreenScaleSystemAndOrientation)
{
    const PlistDictionary portraitOnly{
        {"UISupportedInterfaceOrientations", std::vector<std::string>{"UIInterfaceOrientationPortrait"}}};
    const PlistDictionary bothLandscapes{{"UISupportedInterfaceOrientations",
                                          std::vector<std::string>{"UIInterfaceOrientationLandscapeLeft",
                                                                   "UIInterfaceOrientationLandscapeRight"}}};
    // Portrait and landscape are both listed, and the tablet names below say which of the two is
    // meant.
    const PlistDictionary tabletAll{
        {"UISupportedInterfaceOrientations",
         std::vector<std::string>{"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"}}};
    // One row of input with the name it must give. The rows vary few things at a time, so a
    // failure points at the part of the name that went wrong.
    struct Case
    {
        const PlistDictionary* info;
        bool tablet;
        CGSize screen;
        double scale;
        bool os7;
        int32_t orientation;
        const char* name;
    };
    // The suffix does not simply repeat the scale: the 667 point screen gets "@2x" although its
    // scale is 3.0, while the 736 point screen gets "@3x". The fifth and sixth rows differ in os7
    // alone, which adds or drops "-700". The last row has orientation 4 and a screen wider than
    // high, which gives "Landscape".
    const Case cases[] = {
        {&portraitOnly, false, {375.0, 667.0}, 3.0, true, 1, "LaunchImage-800-667h@2x"},
        {&bothLandscapes, false, {414.0, 736.0}, 3.0, true, 3, "LaunchImage-800-Landscape-736h@3x"},
        {&portraitOnly, false, {320.0, 568.0}, 2.0, true, 1, "LaunchImage-700-568h@2x"},
        {&portraitOnly, false, {320.0, 480.0}, 1.0, false, 1, "LaunchImage"},
        {&tabletAll, true, {768.0, 1024.0}, 2.0, true, 1, "LaunchImage-700-Portrait@2x~ipad"},
        {&tabletAll, true, {768.0, 1024.0}, 2.0, false, 1, "LaunchImage-Portrait@2x~ipad"},
        {&tabletAll, true, {1024.0, 768.0}, 1.0, true, 4, "LaunchImage-700-Landscape~ipad"},
    };
    for (const Case& c : cases)
    {
        // No storyboard name is passed, so these facts concern launch images alone.
        const SplashFacts facts = ComputeSplashFacts(*c.info, nullptr, c.tablet, c.screen, true);
        EXPECT_EQ(LaunchImageName(facts, c.orientation, c.os7, c.screen, c.scale), c.name);
    }
}

TEST(SplashScreen, TheLaunchStoryboardNeedsSystemEightAndTheDevicesName)
{
    const PlistDictionary landscape{{"UISupportedInterfaceOrientations",
                                     std::vector<std::string>{"UIInterfaceOrientationLandscapeLeft"}}};
    EXPECT_TRUE(
        ComputeSplashFacts(landscape, "LaunchScreen-iPhone", false, {320, 480}, true).usesLaunchStoryboard);
    EXPECT_TRUE(
        ComputeSplashFacts(landscape, "LaunchScreen-iPhone", false, {320, 480}, true).landscapeStoryboard);
    // Same input as above except for the last argument, the system condition: the storyboard is
    // refused although its name fits the device.
    EXPECT_FALSE(
        ComputeSplashFacts(landscape, "LaunchScreen-iPhone", false, {320, 480}, false).usesLaunchStoryboard);
    // Here the system is new enough, but a storyboard named for the phone does not serve a tablet.
    EXPECT_FALSE(
        ComputeSplashFacts(landscape, "LaunchScreen-iPhone", true, {768, 1024}, true).usesLaunchStoryboard);
    // The tablet is orientation aware even though the information file lists a single landscape
    // orientation.
    EXPECT_TRUE(ComputeSplashFacts(landscape, "LaunchScreen-iPad", true, {768, 1024}, true).orientationAware);
}

TEST_F(ShellTest, TheSplashShowsFromLaunchToTheFirstFrameWithTheCatalogsLaunchImage)
{
    TemporaryFolder catalog;
    // The bytes are not a real picture. The test compares the path the image came from and does
    // not look at its pixels.
    WriteTextFile(catalog.Join("LaunchImage"), "png bytes");
    SetAssetCatalogFolder(catalog.Path());

    OxlenAppController& controller = MakeApplication();
    QuietStandardOutput([] { UIApplication::SharedApplication()->Launch({}); });
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->Superview(), controller.window());
    // Until the first frame, the window belongs to the splash controller. The check after the run
    // loop turn expects the application's own controller in its place.
    EXPECT_EQ(controller.window()->RootViewController(), SplashScreenController::Instance());
    ASSERT_NE(splash->imageView(), nullptr);
    ASSERT_NE(splash->imageView()->Image(), nullptr);
    EXPECT_EQ(splash->imageView()->Image()->Source(), catalog.Join("LaunchImage"));
    // No style in the information file: no activity indicator.
    EXPECT_EQ(GetActivityIndicator(), nullptr);
    // Hiding when nothing is shown must do no harm.
    HideActivityIndicator();

    QuietStandardOutput(
        []
        {
            UIApplication::SharedApplication()->BecomeActive();
            // Activation alone is not enough for the check below: the first frame needs a turn of
            // the run loop, which may wait up to one second.
            RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::seconds(1));
        });
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(controller.window()->RootViewController(), controller.rootViewController());
    SetAssetCatalogFolder("");
}

TEST(ActivityIndicator, ShowsCentredOnceAndHidesOnlyWhenShown)
{
    UIView parent({{0.0, 0.0}, {200.0, 100.0}});
    // Style -1 stands for no indicator, so nothing is created.
    ShowActivityIndicator(&parent, -1);
    EXPECT_EQ(GetActivityIndicator(), nullptr);
    ShowActivityIndicator(&parent, 2);
    UIActivityIndicatorView* indicator = GetActivityIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->IsAnimating());
    EXPECT_EQ(indicator->Superview(), &parent);
    // The middle is tested, not the origin, so the check holds for any indicator size: half of the
    // parent's width of 200 is 100.
    EXPECT_EQ(indicator->Frame().origin.x + indicator->Frame().size.width / 2.0, 100.0);
    // A second request while one is shown keeps the existing view, even though the style differs.
    ShowActivityIndicator(&parent, 0);
    EXPECT_EQ(GetActivityIndicator(), indicator);
    HideActivityIndicator();
    EXPECT_EQ(GetActivityIndicator(), nullptr);
    // Hiding must also detach the view from its parent, not just forget the pointer.
    EXPECT_TRUE(parent.Subviews().empty());
}
