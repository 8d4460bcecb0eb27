#pragma once
#include <cstdint>

namespace Morrowcart
{
// What the word-list spawner needs of the input hub: fetching it (created when missing) and whether an action
// of a player went down this frame. The input hub derives from it and sets the instance; without one nothing
// is fetched and no action goes down. When the input hub is built, these calls become direct and the view
// goes.
class InputHubView
{
public:
    virtual ~InputHubView() = default;

    static InputHubView* GetInstance() { return s_Instance; }
    static void SetInstance(InputHubView* view) { s_Instance = view; }

    virtual void FetchInputHub() = 0;
    virtual bool GetActionDown(int32_t player, int32_t action) = 0;

private:
    static inline InputHubView* s_Instance = nullptr;
};
} // namespace Morrowcart
