/*
 * Copies the C strings into owned strings and checks both before the shared instance is touched,
 * so a refused text makes no client and starts no login.
 */
#include "Assets/Plugins/iOS/SocialFeedPosting.h"

#include "Assets/Plugins/iOS/SocialFeedIntegration.h"
#include "Platform/Foundation/UserDefaultsFile.h"
#include "Runtime/foundation/logging/Logging.h"

#include <string>

extern "C" void PostToSocialFeed(const char* caption, const char* description)
{
    // Building a std::string from a null pointer is undefined, hence the test first.
    const std::string captionText = caption != nullptr ? caption : "";
    const std::string descriptionText = description != nullptr ? description : "";
    if (!IsStorableText(captionText) || !IsStorableText(descriptionText))
    {
        ErrorString("PostToSocialFeed: the caption or the description is not UTF-8; nothing is posted");
        return;
    }
    SocialFeedIntegration::Inst().PostOnWall(captionText, descriptionText);
}
