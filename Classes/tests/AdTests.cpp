/*
 * Checks where a banner's centre lands for each parent size, type, layout and visibility, and that
 * the banner's view lives in its parent only as long as the banner.
 */
#include "Classes/AdBanner.h"
#include "support/ShellFixture.h"

namespace
{
CGPoint Center(const UIView& view)
{
    const CGRect frame = view.Frame();
    return {frame.origin.x + frame.size.width / 2.0, frame.origin.y + frame.size.height / 2.0};
}
} // namespace

TEST_F(ShellTest, BannersSitAtTheirLayoutPlaceOrBelowTheParent)
{
    struct Case
    {
        CGSize parent;
        int32_t adType;
        int32_t layout;
        bool showing;
        CGPoint center;
    };
    // A type 0 banner is 320x50, so at the bottom of 480 its centre is 480 - 25 = 455, and hidden
    // it is 530, with its top at 505. A type 1 banner is 300x250: layout 6 gives 1024 - 150 = 874
    // and 768 / 2 = 384. Layouts -1 and 15 fall back to the user position.
    const Case cases[] = {
        {{320.0, 480.0}, 0, 1, true, {160.0, 455.0}},  {{320.0, 480.0}, 0, 1, false, {160.0, 530.0}},
        {{320.0, 480.0}, 0, 0, true, {160.0, 25.0}},   {{1024.0, 768.0}, 1, 6, true, {874.0, 384.0}},
        {{1024.0, 768.0}, 1, 0, true, {150.0, 125.0}}, {{1024.0, 768.0}, 1, -1, true, {100.0, 200.0}},
        {{320.0, 480.0}, 0, -1, true, {160.0, 200.0}}, {{1024.0, 768.0}, 1, 15, true, {100.0, 200.0}},
    };
    for (const Case& c : cases)
    {
        UIView parent({{0.0, 0.0}, c.parent});
        OxlenADBanner banner(&parent, c.layout, c.adType);
        banner.positionForUserLayout({100.0, 200.0});
        banner.showBanner(c.showing);
        const CGPoint center = Center(*banner.view());
        EXPECT_EQ(center.x, c.center.x) << c.adType << " " << c.layout << " " << c.showing;
        EXPECT_EQ(center.y, c.center.y) << c.adType << " " << c.layout << " " << c.showing;
    }
    UIView parent({{0.0, 0.0}, {320.0, 480.0}});
    {
        OxlenADBanner banner(&parent, 1);
        EXPECT_EQ(banner.view()->Superview(), &parent);
        EXPECT_EQ(banner.view()->Frame().size, (CGSize{320.0, 50.0}));
    }
    // Leaving the scope destroyed the banner, which took its view out of the parent.
    EXPECT_TRUE(parent.Subviews().empty());
}
