// Arbitrary bytes as the body of every kind of answer of the game service: sign-in, friends, players,
// achievement descriptions, achievements, score pages and images. Each reader either reads it or gives a
// reason; what it reads keeps within the limits it promises.
#include "Platform/GameKit/GKImage.h"
#include "Platform/GameKit/GameServiceAnswers.h"

#include <cstdint>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

template <typename Answer> void CheckRead(const Answer& answer, const std::string& problem)
{
    Check(answer.has_value() == problem.empty());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> body(data, data + size);
    std::string problem;
    CheckRead(ReadSignInAnswer(body, problem), problem);
    problem.clear();
    CheckRead(ReadFriendIDs(body, problem), problem);
    problem.clear();
    CheckRead(ReadPlayers(body, problem), problem);
    problem.clear();
    CheckRead(ReadAchievementDescriptions(body, problem), problem);
    problem.clear();
    CheckRead(ReadAchievements(body, problem), problem);
    problem.clear();
    CheckRead(ReadScorePage(body, problem), problem);
    problem.clear();
    const std::shared_ptr<GKImage> image = GKImage::FromPNGData(body, "fuzz", problem);
    Check((image != nullptr) == problem.empty());
    if (image)
        Check(image->Width() >= 1 && image->Width() <= 4096 && image->Height() >= 1 &&
              image->Height() <= 4096);
    return 0;
}
