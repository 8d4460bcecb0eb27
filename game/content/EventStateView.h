#pragma once
#include <cstdint>
#include <string>

namespace Morrowcart
{
// What the text database needs of the game flow: the stage text of the store's stage index and the supply
// counter of a supply kind. The game flow derives from it and sets the instance; without one a stage-word
// slot stays empty and every counter reads 0.
class EventStateView
{
public:
    virtual ~EventStateView() = default;

    static EventStateView* GetInstance() { return s_Instance; }
    static void SetInstance(EventStateView* view) { s_Instance = view; }

    virtual std::string GetStageText() = 0;
    virtual int32_t GetSupply(int32_t kind) = 0;

private:
    static inline EventStateView* s_Instance = nullptr;
};
} // namespace Morrowcart
