/*
 * Describes the four Game Center records to the script runtime, so that script code sees the same
 * value types that the C++ layer fills. Fields are registered in the order the structs declare
 * them, and the offset checks in the header pin that layout.
 */
#include "script_api/social/GameCenterRecords.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/textures/Textures.h"

namespace OxlenEngine::SocialPlatforms::GameCenter
{
void RegisterGameCenterRecords(script_runtime::ImageBuilder& image)
{
    constexpr const char* kNamespace = "OxlenEngine.SocialPlatforms.GameCenter";
    // Flags are registered as 32-bit integers, not booleans: isFriend takes bytes 16 to 19, then
    // four bytes of padding put the image pointer at 24.
    image.ValueType<GcUserProfileData>(kNamespace, "GcUserProfileData")
        .Field<&GcUserProfileData::userName>("userName")
        .Field<&GcUserProfileData::userID>("userID")
        .Field<&GcUserProfileData::isFriend>("isFriend")
        .Field<&GcUserProfileData::image>("image");
    image.ValueType<GcAchievementDescriptionData>(kNamespace, "GcAchievementDescriptionData")
        .Field<&GcAchievementDescriptionData::identifier>("identifier")
        .Field<&GcAchievementDescriptionData::title>("title")
        .Field<&GcAchievementDescriptionData::image>("image")
        .Field<&GcAchievementDescriptionData::achievedDescription>("achievedDescription")
        .Field<&GcAchievementDescriptionData::unachievedDescription>("unachievedDescription")
        .Field<&GcAchievementDescriptionData::hidden>("hidden")
        .Field<&GcAchievementDescriptionData::points>("points");
    image.ValueType<GcAchievementData>(kNamespace, "GcAchievementData")
        .Field<&GcAchievementData::identifier>("identifier")
        .Field<&GcAchievementData::percentCompleted>("percentCompleted")
        .Field<&GcAchievementData::completed>("completed")
        .Field<&GcAchievementData::hidden>("hidden")
        .Field<&GcAchievementData::lastReportedDate>("lastReportedDate");
    // The two halves join as high * 2^32 plus low read as unsigned. A score of 5,000,000,000 has
    // high 1 and low 705,032,704; 3,000,000,000 has high 0 and a low that reads as -1,294,967,296.
    image.ValueType<GcScoreData>(kNamespace, "GcScoreData")
        .Field<&GcScoreData::category>("category")
        .Field<&GcScoreData::valueLow>("valueLow")
        .Field<&GcScoreData::valueHigh>("valueHigh")
        .Field<&GcScoreData::date>("date")
        .Field<&GcScoreData::formattedValue>("formattedValue")
        .Field<&GcScoreData::playerID>("playerID")
        .Field<&GcScoreData::rank>("rank");
}
} // namespace OxlenEngine::SocialPlatforms::GameCenter
