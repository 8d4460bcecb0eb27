/*
 * Packs several texts into one string and takes them apart again. A writer escapes a text, then
 * appends it with its separator; a reader splits first and unescapes each piece afterwards, since
 * unescaping earlier would bring back separators for the split to cut at. Escaping and splitting
 * test only a separator's first character while appending writes all of it, so the separators have
 * to be one character long.
 */
#include "game/state/TokenText.h"

#include "game/state/StateTexts.h"

namespace Morrowcart
{

std::string EscapeToken(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        if (c == StateTexts::kTokenEscapeLead)
            escaped += {StateTexts::kTokenEscapeLead, StateTexts::kTokenEscapeLead};
        else if (c == StateTexts::kTokenSeparator[0])
            escaped += {StateTexts::kTokenEscapeLead, StateTexts::kEscapedTokenSeparator};
        else if (c == StateTexts::kListSeparator[0])
            escaped += {StateTexts::kTokenEscapeLead, StateTexts::kEscapedListSeparator};
        else
            escaped += c;
    }
    return escaped;
}

// Clears text before reading token, so token must not view text's own characters. On false, text
// keeps what was decoded before the bad escape.
bool UnescapeToken(std::string_view token, std::string& text)
{
    text.clear();
    for (size_t i = 0; i < token.size(); ++i)
    {
        if (token[i] != StateTexts::kTokenEscapeLead)
        {
            text += token[i];
            continue;
        }
        if (++i == token.size())
            return false;
        if (token[i] == StateTexts::kTokenEscapeLead)
            text += StateTexts::kTokenEscapeLead;
        else if (token[i] == StateTexts::kEscapedTokenSeparator)
            text += StateTexts::kTokenSeparator;
        else if (token[i] == StateTexts::kEscapedListSeparator)
            text += StateTexts::kListSeparator;
        else
            return false;
    }
    return true;
}

// The pieces view the caller's characters and must not outlive them. Empty pieces are kept: "a,,b"
// split at a comma gives "a" and an empty piece.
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
    return SplitBefore(text, StateTexts::kTokenSeparator[0]);
}

std::vector<std::string_view> SplitList(std::string_view text)
{
    return SplitBefore(text, StateTexts::kListSeparator[0]);
}

void AppendToken(std::string& text, std::string_view token)
{
    text += token;
    text += StateTexts::kTokenSeparator;
}

void AppendListPiece(std::string& text, std::string_view piece)
{
    text += piece;
    text += StateTexts::kListSeparator;
}
} // namespace Morrowcart
