#pragma once
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/testsupport/audio/CaptureAudio.h"
#include "Runtime/testsupport/engine/PlayerLoopFrames.h"
#include "Runtime/testsupport/script_api/ScriptBehaviourStart.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "game/flow/RemoteValueTable.h"
#include "game/services/PlatformCallbacks.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "support/GameFixture.h"

#include <optional>
#include <string>
#include <vector>

// The game's script side with script behaviours and the player loop's frames: the kit's image, the game's
// and a test image after them ("MorrowcartTests.dll", registered by the test), an awake script manager over
// them, and frames run by RunFrame. The platform service starts out not created. Listener delegates log what
// they receive. The audio classes are registered; a test that plays sounds starts the real audio on the
// capture output (StartAudio).
class ServicesTest : public GameTest
{
protected:
    using ImageRegistration = void (*)(script_runtime::ImageBuilder& image);

    explicit ServicesTest(ImageRegistration registerTests) : m_RegisterTests(registerTests) {}

    ScriptRuntimeContent ScriptContent() override
    {
        m_Images = {{OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
                    {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage},
                    {Morrowcart::kMorrowcartImageName, &Morrowcart::RegisterMorrowcartImage,
                     &Morrowcart::ReleaseMorrowcartImage},
                    {"MorrowcartTests.dll", &RegisterTestImage}};
        s_RegisterTests = m_RegisterTests;
        return ScriptRuntimeContent{&RegisterAllBindings, m_Images.data(), m_Images.size()};
    }

    void RegisterClasses() override
    {
        GameTest::RegisterClasses();
        RegisterScriptBehaviourClasses();
        RegisterQualitySettingsClass();
        // The social back end the facade creates makes the local user's 32 x 32 image on its sign-in.
        RegisterTextureClass();
        RegisterTexture2DClass();
        CaptureAudio::RegisterClasses();
    }

    void SetUp() override
    {
        GameTest::SetUp();
        MakeAwakeScriptManager(
            {SpriteUI::kSpriteUIImageName, Morrowcart::kMorrowcartImageName, "MorrowcartTests.dll"});
        m_Frames.emplace();
        Morrowcart::PlatformServices::InitializeStatics();
        Log().clear();
    }

    void TearDown() override
    {
        m_Frames.reset();
        audio.reset();
        GameTest::TearDown();
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Frames->Run();
            if (audio)
                audio->Frame();
        }
    }

    void StartAudio() { audio.emplace(); }

    std::optional<CaptureAudio> audio;

    // A new game object of the name carrying a new component of the class.
    template <typename T> static T* NewComponent(const char* name)
    {
        auto* gameObject = script_runtime::New<OxlenEngine::GameObject>();
        gameObject->ConstructWithName(S(name));
        return gameObject->AddComponent<T>();
    }

public:
    using GameTest::S;
    using GameTest::Text;

    // What the test's scripts and listeners did, in order.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }

    // Logs "<name>: <text>" for each callback it is bound to.
    struct Listener : ScriptingObject
    {
        ScriptingString* name;
        void OnText(ScriptingString* text) { Log().push_back(Text(name) + ": " + Text(text)); }
        void OnDone() { Log().push_back(Text(name) + ": done"); }
        void OnTable(Morrowcart::RemoteValueTable* table)
        {
            Log().push_back(Text(name) + ": " + TableText(table));
        }
        void OnDecided(bool useRemote, Morrowcart::RemoteValueTable* local,
                       Morrowcart::RemoteValueTable* remote)
        {
            Log().push_back(Text(name) + ": " + (useRemote ? "remote " : "local ") + TableText(local) + " " +
                            TableText(remote));
        }
    };

    template <typename T> static T* ListenerCallback(const std::string& name, const char* method)
    {
        auto* listener = script_runtime::New<Listener>();
        listener->name = S(name);
        for (const ScriptingMethodInfo* candidate : script_runtime::ClassOf<Listener>()->methods)
            if (candidate->name == method)
                return static_cast<T*>(
                    OxlenEngine::Delegate::Create(script_runtime::ClassOf<T>(), listener, candidate));
        return nullptr;
    }
    static Morrowcart::TextCallback* TextListener(const std::string& name)
    {
        return ListenerCallback<Morrowcart::TextCallback>(name, "OnText");
    }
    static Morrowcart::ActionCallback* DoneListener(const std::string& name)
    {
        return ListenerCallback<Morrowcart::ActionCallback>(name, "OnDone");
    }

    // "{key=value,...}" in the table's order; "none" for no table.
    static std::string TableText(Morrowcart::RemoteValueTable* table)
    {
        if (table == nullptr)
            return "none";
        std::string text = "{";
        for (int32_t i = 0; i < table->get_Count(); ++i)
            text += (i > 0 ? "," : "") + Text(table->KeyAt(i)) + "=" + Text(table->ValueAt(i));
        return text + "}";
    }

    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log = Log();
        Log().clear();
        return log;
    }

private:
    static void RegisterTestImage(script_runtime::ImageBuilder& image)
    {
        image.Class<Listener, ScriptingObject>("", "Listener")
            .Field<&Listener::name>("name")
            .Method<&Listener::OnText>("OnText")
            .Method<&Listener::OnDone>("OnDone")
            .Method<&Listener::OnTable>("OnTable")
            .Method<&Listener::OnDecided>("OnDecided");
        s_RegisterTests(image);
    }

    static inline ImageRegistration s_RegisterTests = nullptr;
    ImageRegistration m_RegisterTests;
    std::vector<script_runtime::ImageDefinition> m_Images;
    std::optional<PlayerLoopFrames> m_Frames;
};
