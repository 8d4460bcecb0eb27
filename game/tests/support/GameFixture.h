#pragma once
#include "Platform/script_runtime/Bindings.h"
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/engine/ScriptEngineStartTest.h"
#include "artifacts/generated/common/runtime/RegisterAllBindings.h"
#include "game/MorrowcartImage.h"
#include "game/content/NameGenerator.h"
#include "game/content/TextDatabase.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/startup/GameStartup.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RecordFactory.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/startup/ScriptApiStartup.h"
#include "sprite_ui/SpriteUIImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The engine's script side started as the player starts it, with the script API's image, the kit's and the
// game's, and the game's static state at its initial values over a data folder of the test's own.
class GameTest : public ScriptEngineStartTest
{
protected:
    void SetUp() override
    {
        StartScriptApi();
        Morrowcart::StartGame();
        ScriptEngineStartTest::SetUp();
        ASSERT_FALSE(m_DataFolder.Path().empty());
        Morrowcart::PersistenceStore::InitializeStatics(m_DataFolder.Path());
        Morrowcart::GameStateStore::InitializeStatics();
        Morrowcart::RecordFactory::InitializeStatics();
        Morrowcart::NameGenerator::InitializeStatics();
        Morrowcart::TextDatabase::InitializeStatics();
        Morrowcart::AchievementRegistry::InitializeStatics();
        Morrowcart::PlatformServices::InitializeStatics();
        // The app's start creates the platform service before anything saves; a back-end object without a
        // game object answers the forwarders.
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = Morrowcart::AsPlatformService(stub);
    }
    void TearDown() override
    {
        ScriptEngineStartTest::TearDown();
        Morrowcart::StopGame();
        StopScriptApi();
    }

    ScriptRuntimeContent ScriptContent() override
    {
        static const script_runtime::ImageDefinition kImages[] = {
            {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
            {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage},
            {Morrowcart::kMorrowcartImageName, &Morrowcart::RegisterMorrowcartImage,
             &Morrowcart::ReleaseMorrowcartImage},
        };
        return ScriptRuntimeContent{&RegisterAllBindings, kImages, std::size(kImages)};
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterMonoManagerClass();
        // The kit's controls make box colliders at their start.
        RegisterColliderClass();
        RegisterBoxColliderClass();
    }

    const TemporaryFolder& DataFolder() const { return m_DataFolder; }

    static ScriptingString* S(const std::string& text)
    {
        return script_runtime::NewStringFromUtf8(text.c_str());
    }
    static std::string Text(const ScriptingString* text) { return script_runtime::StringToUtf8(text); }

    // "Namespace.Class" of the script exception the call raises; empty when it raises none.
    static std::string RaisedBy(const std::function<void()>& call)
    {
        try
        {
            call();
        }
        catch (const script_runtime::ScriptExceptionCarrier& carrier)
        {
            ScriptingClass* exceptionClass = carrier.GetException()->GetClass();
            return exceptionClass->namespaceName + "." + exceptionClass->name;
        }
        return "";
    }

private:
    TemporaryFolder m_DataFolder;
};
