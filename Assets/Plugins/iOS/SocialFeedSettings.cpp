/*
 * Chooses between settings held in memory and the bundle's texts, which are looked up anew on each
 * call.
 */
#include "Assets/Plugins/iOS/SocialFeedSettings.h"

#include "Assets/Plugins/iOS/GlueSettings.h"

namespace
{
std::optional<SocialFeedSettings>& GivenSettings()
{
    static std::optional<SocialFeedSettings> settings;
    return settings;
}
} // namespace

SocialFeedSettings CurrentSocialFeedSettings()
{
    if (GivenSettings())
        return *GivenSettings();
    // Aggregate initialization fills by position, so this order must follow the fields of
    // SocialFeedSettings.
    return {GlueSetting("MorrowcartSocialAppId"), GlueSetting("MorrowcartSocialPictureAddress"),
            GlueSetting("MorrowcartSocialLoginAddress"), GlueSetting("MorrowcartSocialDialogAddress")};
}

void ConfigureSocialFeed(std::optional<SocialFeedSettings> settings)
{
    GivenSettings() = std::move(settings);
}
