#pragma once
#include <optional>
#include <string>

// Where the game's feed posts go, text keys of the bundle's "Info.plist", all empty by default:
// "MorrowcartSocialAppId" (the application identifier at the social network),
// "MorrowcartSocialPictureAddress" (the picture shown with a post), "MorrowcartSocialLoginAddress" (the
// network's login page) and "MorrowcartSocialDialogAddress" (where its dialogs are sent, "<address>/feed" for
// a post). Without the identifier, the login address or the dialog address a post logs one line and opens
// nothing.
struct SocialFeedSettings
{
    std::string appId;
    std::string pictureAddress;
    std::string loginAddress;
    std::string dialogAddress;

    bool CanPost() const { return !appId.empty() && !loginAddress.empty() && !dialogAddress.empty(); }
};

// The settings in force: those given to ConfigureSocialFeed, else the main bundle's.
SocialFeedSettings CurrentSocialFeedSettings();
// Replaces the settings in force (tests); none goes back to the bundle's.
void ConfigureSocialFeed(std::optional<SocialFeedSettings> settings);
