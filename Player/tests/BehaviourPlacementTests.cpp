// Every behaviour class of the game's image reaches the player: a level of the default data folder holds it,
// the game's code makes it while it runs, or the game's notes list it among the classes built ahead of their
// callers, each with its reason.
#include "Platform/script_runtime/Metadata.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/TypeCodes.h"
#include "Runtime/Mono/MonoScript.h"
#include "game/MorrowcartImage.h"
#include "support/GameScenesFixture.h"

#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// The behaviours the game's code adds to objects it makes as it runs, beside the code that makes them.
constexpr std::string_view kMadeAtRunTime[] = {
    "SocialPlatformService", // the platform services' facade, on its first use
    "InputHub",              // its instance's first query where no scene holds one
};

// The classes the game's notes list under "Built ahead of their callers": the lines "- `Class`: reason".
std::set<std::string> ClassesListedAheadOfTheirCallers()
{
    std::ifstream notes(OXLEN_GAME_NOTES);
    std::set<std::string> listed;
    bool inList = false;
    for (std::string line; std::getline(notes, line);)
    {
        if (line.starts_with("## "))
            inList = line == "## Built ahead of their callers";
        const size_t end = line.find("`: ");
        if (inList && line.starts_with("- `") && end != std::string::npos && end > 3)
            listed.insert(line.substr(3, end - 3));
    }
    return listed;
}

std::string Lines(const std::vector<std::string>& names)
{
    std::string lines;
    for (const std::string& name : names)
        lines += name + "\n";
    return lines;
}

bool IsBehaviourClass(const ScriptingClass& scriptClass)
{
    for (const ScriptingClass* base = scriptClass.parent; base != nullptr; base = base->parent)
        if (base->name == "MonoBehaviour" && base->namespaceName == "OxlenEngine")
            return true;
    return false;
}

// The player on the game's scenes, which notes every game class the data folder gave a script for.
class BehaviourPlacementTest : public GameScenesWrittenTest
{
protected:
    bool AddToDataFolder(DataFolderContent& content) override
    {
        if (!GameScenesWrittenTest::AddToDataFolder(content))
            return false;
        for (Object* asset : content.sharedAssets)
            if (asset->GetClassID() == MonoScript::kClassID)
                if (const auto* script = static_cast<const MonoScript*>(asset);
                    script->GetAssemblyName().find("Morrowcart") == 0)
                    placed.insert(std::string(script->GetScriptClassName().c_str()));
        return true;
    }

    std::set<std::string> placed;
};

TEST_F(BehaviourPlacementTest, EveryBehaviourClassIsPlacedMadeAtRunTimeOrListedWithItsReason)
{
    const ScriptingImage* image = script_runtime::FindImage(Morrowcart::kMorrowcartImageName);
    ASSERT_NE(image, nullptr);
    ASSERT_FALSE(placed.empty());
    const std::set<std::string> listed = ClassesListedAheadOfTheirCallers();
    const std::set<std::string> madeAtRunTime(std::begin(kMadeAtRunTime), std::end(kMadeAtRunTime));
    // A base class runs where a class derived from it does.
    const auto reached = [&](const ScriptingClass& scriptClass)
    {
        for (const ScriptingClass* other : image->classes)
            for (const ScriptingClass* base = other; base != nullptr; base = base->parent)
                if (base == &scriptClass &&
                    (placed.contains(other->name) || madeAtRunTime.contains(other->name)))
                    return true;
        return listed.contains(scriptClass.name);
    };
    std::vector<std::string> unreached;
    for (const ScriptingClass* scriptClass : image->classes)
        if (IsBehaviourClass(*scriptClass) && (scriptClass->flags & kTypeAttributeAbstract) == 0 &&
            !reached(*scriptClass))
            unreached.push_back(scriptClass->name);
    EXPECT_EQ(Lines(unreached), "") << "neither in a level, made at run time nor listed";
}
} // namespace
