/*
 * Turns a script string into a SpriteText's plain text, display text, line breaks and one colour
 * per display character. ParseText copies the string into shared buffers, expands tabs, finds the
 * colour tags, then builds plain and display side by side, in whole runs or, when wrapping,
 * character by character. Tag contents pass through the float or hex colour reader and are
 * recorded as changes at display indexes. Single-line text is then truncated, and FinishParse
 * stores the results. Because the buffers are shared, one parse has to end before the next begins.
 */
#include "sprite_ui/text/SpriteText.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteTextTexts.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parse of a sprite text: tabs, colour tags, wrapping, single-line truncation, the password mask and the
// colour of every display character.
namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// A colour that holds from display index start until the next change. Indexes count display
// characters, not source ones, so an inserted line break has to shift them.
struct ColorChange
{
    int32_t start;
    api::Color value;
};

// The parse's working state, kept between parses so that a parse allocates no new buffers once they are
// large enough.
struct ParseState
{
    std::u16string source;
    std::u16string plain;
    std::u16string display;
    std::vector<int32_t> tagPositions;
    std::vector<ColorChange> changes;
};

ParseState& State()
{
    static ParseState state;
    return state;
}

std::u16string_view View(ScriptingString* s)
{
    return s != nullptr ? std::u16string_view(s->Characters(), static_cast<size_t>(s->length))
                        : std::u16string_view();
}

ScriptingString* NewString(const std::u16string& units)
{
    return script_runtime::AllocateString(units.data(), static_cast<int32_t>(units.size()));
}

bool IsMarkupWhiteSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 ||
           c == 0xa0 || c == 0x2028 || c == 0x2029 || c == 0x3000 || (c >= 0x2000 && c <= 0x200a);
}

std::u16string_view TrimMarkup(std::u16string_view text)
{
    while (!text.empty() && IsMarkupWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsMarkupWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A number in the invariant form (surrounding blanks allowed); nothing for any other text.
std::optional<float> ReadNumber(std::u16string_view text)
{
    text = TrimMarkup(text);
    std::string ascii;
    for (char16_t c : text)
    {
        if (c > 0x7f)
            return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    // std::from_chars accepts a leading minus but no plus, so one plus is removed.
    if (!ascii.empty() && ascii.front() == '+')
        ascii.erase(0, 1);
    float value = 0.0f;
    const char* end = ascii.data() + ascii.size();
    const std::from_chars_result result = std::from_chars(ascii.data(), end, value);
    // The whole text has to be consumed: "1.5" gives 1.5, while "1.5x" stops before the x and
    // gives nothing, as do empty and out-of-range texts.
    if (ascii.empty() || result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

int32_t HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

api::Color Multiplied(api::Color a, api::Color b)
{
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Stores the plain and display texts and gives every display character its colour: each recorded change
// applies from its display index on (several at one index in the order recorded).
void FinishParse(SpriteText& text, const std::u16string& plain, const std::u16string& display,
                 const std::vector<ColorChange>& changes)
{
    text.plainText = NewString(plain);
    text.displayText = NewString(display);
    // The array grows but never shrinks here, so it can be longer than the display text; entries
    // past the display length are not written.
    if (text.charColors->length < display.size())
        text.charColors = NewKitArray<api::Color>(display.size());
    api::Color current = text.color;
    size_t next = 0;
    for (size_t i = 0; i < display.size(); ++i)
    {
        // One forward pass is enough because changes are recorded in rising order of start. With
        // changes at 0 and 3, indexes 0 to 2 take the first colour and later ones the second.
        // Changes beyond a truncated text are not reached.
        while (next < changes.size() && changes[next].start <= static_cast<int32_t>(i))
            current = changes[next++].value;
        (*text.charColors)[i] = current;
    }
}

// The wrapping rule's walk: a budget, the break candidate and the limit.
struct Wrapper
{
    float limit;
    float budget;
    // The latest white space as an index into display and into plain, -1 before there is one. The
    // two differ once a break has been inserted.
    int32_t candidateDisplay = -1;
    int32_t candidatePlain = -1;
};
} // namespace

float SpriteText::ScaledWidth(const std::u16string& display, int32_t first, int32_t last)
{
    return font->GetWidthOf(display.data(), static_cast<int32_t>(display.size()), first, last) *
           characterScale * characterSpacing;
}

api::Color SpriteText::ParseFloatColor(ScriptingString* content)
{
    return FloatColorOf(View(content));
}

api::Color SpriteText::ParseHexColor(ScriptingString* content)
{
    return HexColorOf(View(content));
}

// Needs exactly four comma-separated numbers and multiplies them into the base colour: with a base
// of (1, 1, 1, 0.5), "1,0,0,1" gives (1, 0, 0, 0.5). Fewer, more or unreadable parts give the base
// colour unchanged.
api::Color SpriteText::FloatColorOf(std::u16string_view content)
{
    std::u16string_view rest = content;
    float parts[4];
    int32_t count = 0;
    while (true)
    {
        const size_t comma = rest.find(u',');
        const std::optional<float> value = ReadNumber(rest.substr(0, comma));
        if (count == 4 || !value)
            return color;
        parts[count++] = *value;
        if (comma == std::u16string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return count == 4 ? Multiplied(color, {parts[0], parts[1], parts[2], parts[3]}) : color;
}

// Reads two hex digits per channel: "ff8000" gives 1, about 0.5 and 0 with alpha 1, before the
// base colour is multiplied in. Alpha is read at a length of exactly 8; at other lengths above 5,
// characters after the sixth are ignored. Shorter text or a bad digit gives the base colour.
api::Color SpriteText::HexColorOf(std::u16string_view content)
{
    const std::u16string_view digits = content;
    if (digits.size() <= 5)
        return color;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const size_t pairs = digits.size() == 8 ? 4 : 3;
    for (size_t k = 0; k < pairs; ++k)
    {
        const int32_t high = HexDigit(digits[2 * k]);
        const int32_t low = HexDigit(digits[2 * k + 1]);
        if (high < 0 || low < 0)
            return color;
        channels[k] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Multiplied(color, {channels[0], channels[1], channels[2], channels[3]});
}

void SpriteText::TruncateSingleLine(std::u16string& display, float limit)
{
    static const std::u16string kSuffix = []
    {
        std::u16string suffix;
        for (const char* c = SpriteTextTexts::kTruncationSuffix; *c != '\0'; ++c)
            suffix.push_back(static_cast<char16_t>(*c));
        return suffix;
    }();
    const size_t newline = display.find(u'\n');
    if (newline != std::u16string::npos)
    {
        display.resize(newline);
        display += kSuffix;
    }
    const auto length = [&display] { return static_cast<int32_t>(display.size()); };
    if (limit > 0.0f && ScaledWidth(display, 0, length() - 1) > limit)
    {
        // The suffix width is reserved while characters are dropped from the end. With characters
        // 1 wide and a limit of 5, "abcdef" shrinks to "ab" and becomes "ab...". If nothing fits
        // beside the suffix, the suffix stands alone.
        const float suffixWidth = ScaledWidth(kSuffix, 0, static_cast<int32_t>(kSuffix.size()) - 1);
        do
            display.pop_back();
        while (!display.empty() && ScaledWidth(display, 0, length() - 1) + suffixWidth > limit);
        display += kSuffix;
    }
    // Runs last so that the suffix is masked with the rest.
    if (password)
        std::fill(display.begin(), display.end(), maskText->Characters()[0]);
}

void SpriteText::ParseText(ScriptingString* s)
{
    ParseState& state = State();
    state.tagPositions.clear();
    state.changes.clear();
    lineBreaks->Clear();
    // The limit in world units: 200 pixels of 0.01 units each give 2. Zero or less turns off
    // wrapping and the width cut, but a single-line text is still cut at a newline.
    const float limit = maxWidth * (maxWidthInPixels ? screenPixelWorldSize : 1.0f);
    text = s;
    // The line breaks are already cleared, so an empty text leaves none behind. Plain and display
    // share one empty string, and the colours stay as they were.
    if (s == nullptr || s->length == 0 || font == nullptr)
    {
        plainText = ScriptingStringNew("");
        displayText = plainText;
        return;
    }

    std::u16string& source = state.source;
    source.assign(View(s));
    if (source.find(u'\t') != std::u16string::npos)
    {
        const std::u16string_view spaces = View(tabSpaces);
        // The search resumes after the inserted spaces, so a tab inside tabSpaces is not expanded
        // again. An empty tabSpaces deletes the tabs.
        for (size_t at = source.find(u'\t'); at != std::u16string::npos;
             at = source.find(u'\t', at + spaces.size()))
            source.replace(at, 1, spaces);
    }
    const std::u16string_view floatOpener = SpriteTextTexts::kFloatTagOpener;
    const std::u16string_view hexOpener = SpriteTextTexts::kHexTagOpener;
    if (parseColorTags)
        for (std::u16string_view opener : {floatOpener, hexOpener})
            for (size_t at = source.find(opener); at != std::u16string::npos;
                 at = source.find(opener, at + 1))
                state.tagPositions.push_back(static_cast<int32_t>(at));
    // Has to come before any masking, since the code below and TruncateSingleLine read the mask's
    // first character without testing for one.
    if (maskText == nullptr || maskText->length == 0)
        maskText = ScriptingStringNew(SpriteTextTexts::kDefaultMask);
    const char16_t mask = maskText->Characters()[0];
    const bool wrapping = limit > 0.0f && multiline;
    const float scale = characterScale * characterSpacing;
    std::u16string& plain = state.plain;
    std::u16string& display = state.display;
    plain.clear();
    display.clear();

    Wrapper wrap{limit, limit};
    // One character of the text at position at through the wrapping rule.
    auto wrapCharacter = [&](size_t at)
    {
        const char16_t c = source[at];
        const auto plainIndex = static_cast<int32_t>(plain.size());
        plain.push_back(c);
        if (IsMarkupWhiteSpace(c))
        {
            if (c == u'\n')
                wrap.budget = wrap.limit;
            wrap.candidateDisplay = static_cast<int32_t>(display.size());
            wrap.candidatePlain = plainIndex;
        }
        // Tested before the push changes the size. A character right after a candidate may begin a
        // new line, so its advance must not depend on the character before it.
        const bool afterCandidate =
            wrap.candidateDisplay >= 0 && static_cast<int32_t>(display.size()) == wrap.candidateDisplay + 1;
        display.push_back(password && c != u'\n' ? mask : c);
        const float advance =
            at == 0 || afterCandidate ? font->GetAdvance(c) : font->GetAdvanceAfter(source[at - 1], c);
        wrap.budget -= advance * scale;
        if (wrap.budget >= 0.0f)
            return;
        // On overflow, suppose the line broke at the candidate and work out the room left. With
        // characters 1 wide and a limit of 5, "ab cdef" overflows at e; "cde" takes 3, so 2 remain
        // and the blank at index 2 becomes the newline.
        const auto last = static_cast<int32_t>(display.size()) - 1;
        if (wrap.candidateDisplay == last)
            wrap.budget = wrap.limit;
        else
            wrap.budget = wrap.limit - ScaledWidth(display, wrap.candidateDisplay + 1, last);
        if (wrap.budget >= 0.0f)
        {
            if (wrap.candidateDisplay >= 0 && display[static_cast<size_t>(wrap.candidateDisplay)] != u'\n')
            {
                // The white space is overwritten, so display keeps its length and no colour change
                // has to move.
                display[static_cast<size_t>(wrap.candidateDisplay)] = u'\n';
                lineBreaks->Add({wrap.candidatePlain, false});
            }
            return;
        }
        // The word alone is wider than the line, so it is split before this character: at a limit
        // of 5, "abcdef" becomes "abcde\nf". The very first character gets no break, which would
        // leave an empty line above it.
        if (last > 0)
        {
            display.insert(display.end() - 1, u'\n');
            lineBreaks->Add({plainIndex, true});
            // A change that begins at this character moves with it, so the inserted newline keeps
            // the colour before it.
            for (ColorChange& change : state.changes)
                if (change.start >= last)
                    ++change.start;
        }
        wrap.budget = wrap.limit - font->GetAdvance(c) * scale;
    };

    if (state.tagPositions.empty())
    {
        plain = source;
        if (wrapping)
        {
            plain.clear();
            for (size_t at = 0; at < source.size(); ++at)
                wrapCharacter(at);
        }
        else if (password)
            display.assign(source.size(), mask);
        else
            display = source;
        if (!multiline)
            TruncateSingleLine(display, limit);
        state.changes.push_back({0, color});
        FinishParse(*this, plain, display, state.changes);
        return;
    }

    std::vector<int32_t>& tags = state.tagPositions;
    // The two openers were searched one after the other, so their positions have to be merged into
    // source order. The -1 goes in after the sort to end the list, and each read of tags[t] tests
    // for it.
    std::sort(tags.begin(), tags.end());
    tags.push_back(-1);
    size_t d = 0;
    size_t t = 0;
    while (d < source.size())
    {
        // A tag inside an earlier tag's content was swallowed with it.
        while (tags[t] >= 0 && static_cast<size_t>(tags[t]) < d)
            ++t;
        if (tags[t] >= 0 && static_cast<size_t>(tags[t]) == d)
        {
            const std::u16string_view rest = std::u16string_view(source).substr(d);
            const bool isFloat = rest.starts_with(floatOpener);
            const bool isHex = !isFloat && rest.starts_with(hexOpener);
            if (isFloat || isHex)
            {
                const size_t openerLength = isFloat ? floatOpener.size() : hexOpener.size();
                // A tag without its closer takes everything up to the end of the source as its
                // content.
                const size_t close = source.find(isFloat ? u')' : u']', d);
                const size_t contentEnd = close == std::u16string::npos ? source.size() : close;
                const size_t contentStart = std::min(d + openerLength, contentEnd);
                const std::u16string content = source.substr(contentStart, contentEnd - contentStart);
                ScriptingString* contentText = NewString(content);
                // The change starts at the next display character. In "Hi RGBA(1,0,0,1)!" it
                // starts at 3, the tag is skipped, and "!" lands at display index 3 in the tag's
                // colour.
                state.changes.push_back(
                    {static_cast<int32_t>(display.size()),
                     isFloat ? ParseFloatColor(contentText) : ParseHexColor(contentText)});
                d = close == std::u16string::npos ? source.size() : close + 1;
            }
            ++t;
            continue;
        }
        if (wrapping)
        {
            wrapCharacter(d);
            ++d;
            continue;
        }
        const size_t runEnd = tags[t] >= 0 ? static_cast<size_t>(tags[t]) : source.size();
        const std::u16string_view run = std::u16string_view(source).substr(d, runEnd - d);
        plain += run;
        if (password)
        {
            for (char16_t c : run)
                if (font->ContainsCharacter(c))
                    display.push_back(mask);
        }
        else
            display += run;
        d = runEnd;
    }
    if (state.changes.empty())
        state.changes.push_back({0, color});
    if (!multiline)
        TruncateSingleLine(display, limit);
    FinishParse(*this, plain, display, state.changes);
}
} // namespace SpriteUI
