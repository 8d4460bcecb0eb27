#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The error a request of the game service ends with: a code and a text for the player. Null in a
// completion means the request succeeded.
class GKError
{
public:
    GKError(int64_t code, std::string localizedDescription)
        : m_Code(code), m_LocalizedDescription(std::move(localizedDescription))
    {
    }

    int64_t Code() const { return m_Code; }
    const std::string& LocalizedDescription() const { return m_LocalizedDescription; }

private:
    int64_t m_Code;
    std::string m_LocalizedDescription;
};

using GKErrorPtr = std::shared_ptr<const GKError>;

// The codes of errors the layer makes itself; an HTTP answer outside 200..299 gives its status as the code,
// a failed connection its URL error code.
constexpr int64_t kGKErrorNotConfigured = 1;
constexpr int64_t kGKErrorMalformedAnswer = 2;
constexpr int64_t kGKErrorNotAuthenticated = 3;
