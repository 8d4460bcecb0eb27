#pragma once
#include <string>
#include <string_view>
#include <vector>

// Composite values stored as one text: every token is followed by the token separator; lists inside a token
// use the list separator. A text token (a name typed by the player, a note) is escaped so that it holds
// neither separator.
namespace Morrowcart
{
std::string EscapeToken(std::string_view text);
// The text an escaped token stands for; nothing for a lead character without a known escape after it.
bool UnescapeToken(std::string_view token, std::string& text);

// The pieces of the text, each the text before the next separator; text after the last one is ignored.
std::vector<std::string_view> SplitBefore(std::string_view text, char separator);
// The tokens of the text, each the text before the next token separator; text after the last one is ignored.
std::vector<std::string_view> SplitTokens(std::string_view text);
// The pieces before each list separator; text after the last one is ignored.
std::vector<std::string_view> SplitList(std::string_view text);

// Appends the token and its separator.
void AppendToken(std::string& text, std::string_view token);
// Appends the piece and the list separator that ends it.
void AppendListPiece(std::string& text, std::string_view piece);
} // namespace Morrowcart
