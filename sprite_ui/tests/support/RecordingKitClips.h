#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/support/KitClips.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A legacy Animation component of the tests' image (a behaviour with no state of its own).
struct TestAnimation : OxlenEngine::MonoBehaviour
{
};

// The kit's clips over the tests' Animation components: records every Play and Blend ("Play <clip> <mode>",
// "Blend <clip> <weight> <fade>") and lets a requested clip play for a set number of IsPlaying queries (one
// per pump step), or for ever with -1.
class RecordingKitClips : public SpriteUI::KitClips
{
public:
    OxlenEngine::Component* GetAnimation(OxlenEngine::GameObject* gameObject) override
    {
        return gameObject->GetComponent<TestAnimation>();
    }
    void Play(OxlenEngine::Component*, ScriptingString* clipName, int32_t playMode) override
    {
        Request("Play " + Name(clipName) + " " + std::to_string(playMode), clipName);
    }
    void Blend(OxlenEngine::Component*, ScriptingString* clipName, float weight, float fadeLength) override
    {
        Request("Blend " + Name(clipName) + " " + Number(weight) + " " + Number(fadeLength), clipName);
    }
    bool IsPlaying(OxlenEngine::Component*, ScriptingString* clipName) override
    {
        auto left = m_FramesLeft.find(Name(clipName));
        if (left == m_FramesLeft.end() || left->second == 0)
            return false;
        if (left->second > 0)
            --left->second;
        return true;
    }

    // The queries a clip requested from now on answers as playing; -1 for a looping clip.
    int32_t clipFrames = 1;
    std::vector<std::string> calls;

    static void Register(script_runtime::ImageBuilder& image)
    {
        image.Class<TestAnimation, OxlenEngine::MonoBehaviour>("Tests", "TestAnimation");
    }

private:
    static std::string Name(ScriptingString* clipName) { return ScriptingStringToUtf8(clipName).c_str(); }
    static std::string Number(float value)
    {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    }
    void Request(std::string call, ScriptingString* clipName)
    {
        calls.push_back(std::move(call));
        m_FramesLeft[Name(clipName)] = clipFrames;
    }

    std::map<std::string, int32_t> m_FramesLeft;
};
