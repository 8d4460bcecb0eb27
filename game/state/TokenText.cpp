#include "game/state/TokenText.h"

#include "game/state/StateTexts.h"

namespace Morrowcart
{
using namespace StateTexts;

std::string EscapeToken(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        if (c == kTokenEscapeLead)
            escaped += {kTokenEscapeLead, kTokenEscapeLead};
        else if (c == kTokenSeparator[0])
            escaped += {kTokenEscapeLead, kEscapedTokenSeparator};
        else if (c == kListSeparator[0])
            escaped += {kTokenEscapeLead, kEscapedListSeparator};
        else
            escaped += c;
    }
    return escaped;
}

bool UnescapeToken(std::string_view token, std::string& text)
{
    text.clear();
    for (size_t i = 0; i < token.size(); ++i)
    {
        if (token[i] != kTokenEscapeLead)
        {
            text += token[i];
            continue;
        }
        if (++i == token.size())
            return false;
        if (token[i] == kTokenEscapeLead)
            text += kTokenEscapeLead;
        else if (token[i] == kEscapedTokenSeparator)
            text += kTokenSeparator;
        else if (token[i] == kEscapedListSeparator)
            text += kListSeparator;
        else
            return false;
    }
    return true;
}

std::vector<std::string_view> SplitBefore(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (size_t found = text.find(separator); found != std::string_view::npos; found = text.find(separator))
    {
        pieces.push_back(text.substr(0, found));
        text.remove_prefix(found + 1);
    }
    return pieces;
}
std::vector<std::string_view> SplitTokens(std::string_view text)
{
    return SplitBefore(text, kTokenSeparator[0]);
}

std::vector<std::string_view> SplitList(std::string_view text)
{
    return SplitBefore(text, kListSeparator[0]);
}

void AppendToken(std::string& text, std::string_view token)
{
    text += token;
    text += kTokenSeparator;
}

void AppendListPiece(std::string& text, std::string_view piece)
{
    text += piece;
    text += kListSeparator;
}
} // namespace Morrowcart
