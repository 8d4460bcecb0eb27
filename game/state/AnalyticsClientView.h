#pragma once
#include <cstdint>
#include <string_view>

namespace Morrowcart
{
// The game's analytics client as the run's reports use it: the account, the start, enabling and one event
// (a page, three texts and a value). The platform services' client derives from it and sets the instance
// while it lives; without one nothing is sent.
class AnalyticsClientView
{
public:
    virtual ~AnalyticsClientView() = default;

    static AnalyticsClientView* GetInstance() { return s_Instance; }
    static void SetInstance(AnalyticsClientView* client) { s_Instance = client; }

    virtual void SetAccount(std::string_view account) = 0;
    // Chooses between the two by the account.
    virtual void Init(std::string_view first, std::string_view second) = 0;
    virtual void Enable() = 0;
    virtual void TrackEvent(std::string_view page, std::string_view text1, std::string_view text2,
                            std::string_view text3, int32_t value) = 0;

private:
    static inline AnalyticsClientView* s_Instance = nullptr;
};
} // namespace Morrowcart
