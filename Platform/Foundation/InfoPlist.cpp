#include "Platform/Foundation/InfoPlist.h"

#include <cctype>
#include <charconv>

namespace
{
struct Element
{
    std::string name;
    std::string text;
    std::vector<Element> children;
};

class XmlReader
{
public:
    explicit XmlReader(std::string_view text) : m_Text(text) {}

    // The document's one root element, or none with the problem set.
    std::optional<Element> ReadDocument(std::string& problem)
    {
        SkipMisc();
        std::optional<Element> root = ReadElement(0);
        if (root)
        {
            SkipMisc();
            if (m_Position != m_Text.size())
                m_Problem = "text after the root element";
        }
        problem = m_Problem;
        return m_Problem.empty() ? root : std::nullopt;
    }

private:
    static constexpr int kMaximumDepth = 64;

    bool StartsWith(std::string_view prefix) const { return m_Text.substr(m_Position).starts_with(prefix); }

    bool SkipPast(std::string_view terminator)
    {
        const size_t end = m_Text.find(terminator, m_Position);
        if (end == std::string_view::npos)
            return Fail("unterminated markup");
        m_Position = end + terminator.size();
        return true;
    }

    bool Fail(const std::string& problem)
    {
        if (m_Problem.empty())
            m_Problem = problem;
        m_Position = m_Text.size();
        return false;
    }

    std::optional<Element> FailElement(const std::string& problem)
    {
        Fail(problem);
        return std::nullopt;
    }

    void SkipSpace()
    {
        while (m_Position < m_Text.size() &&
               std::string_view(" \t\r\n").find(m_Text[m_Position]) != std::string_view::npos)
            ++m_Position;
    }

    // Declarations, document types, comments and blanks.
    void SkipMisc()
    {
        for (;;)
        {
            SkipSpace();
            if (StartsWith("<?"))
                SkipPast("?>");
            else if (StartsWith("<!--"))
                SkipPast("-->");
            else if (StartsWith("<!"))
                SkipPast(">");
            else
                return;
        }
    }

    bool AppendEntity(std::string& text)
    {
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [entity, character] : kEntities)
            if (StartsWith(entity))
            {
                text += character;
                m_Position += entity.size();
                return true;
            }
        return Fail("unknown character reference");
    }

    std::optional<Element> ReadElement(int depth)
    {
        if (depth > kMaximumDepth)
            return FailElement("elements nested too deeply");
        if (!StartsWith("<"))
            return FailElement("an element was expected");
        ++m_Position;
        Element element;
        while (m_Position < m_Text.size() && (std::isalnum(static_cast<unsigned char>(m_Text[m_Position])) ||
                                              m_Text[m_Position] == '_' || m_Text[m_Position] == '-'))
            element.name += m_Text[m_Position++];
        if (element.name.empty())
            return FailElement("an element without a name");
        // Attributes are skipped: the reader needs none.
        const size_t close = m_Text.find('>', m_Position);
        if (close == std::string_view::npos)
            return FailElement("unterminated element");
        const bool empty = m_Text[close - 1] == '/';
        m_Position = close + 1;
        if (empty)
            return element;

        const std::string endTag = "</" + element.name;
        for (;;)
        {
            if (m_Position >= m_Text.size())
                return FailElement("element " + element.name + " is not closed");
            if (StartsWith(endTag))
            {
                m_Position += endTag.size();
                SkipSpace();
                if (!StartsWith(">"))
                    return FailElement("malformed end of " + element.name);
                ++m_Position;
                return element;
            }
            if (StartsWith("<!--"))
            {
                if (!SkipPast("-->"))
                    return std::nullopt;
            }
            else if (StartsWith("</"))
                return FailElement("mismatched end of " + element.name);
            else if (StartsWith("<"))
            {
                std::optional<Element> child = ReadElement(depth + 1);
                if (!child)
                    return std::nullopt;
                element.children.push_back(std::move(*child));
            }
            else if (StartsWith("&"))
            {
                if (!AppendEntity(element.text))
                    return std::nullopt;
            }
            else
                element.text += m_Text[m_Position++];
        }
    }

    std::string_view m_Text;
    size_t m_Position = 0;
    std::string m_Problem;
};

// The value an element holds; none when it is of a kind the reader leaves out, or, with the problem set,
// when it is damaged.
std::optional<PlistValue> ConvertValue(const Element& element, std::string& problem)
{
    if (element.name == "true")
        return PlistValue(true);
    if (element.name == "false")
        return PlistValue(false);
    if (element.name == "string")
        return PlistValue(element.text);
    if (element.name == "integer")
    {
        int64_t value = 0;
        const char* begin = element.text.data();
        const char* end = begin + element.text.size();
        const auto [last, error] = std::from_chars(begin, end, value);
        if (error != std::errc() || last != end || begin == end)
        {
            problem = "is not an integer of 64 bits";
            return std::nullopt;
        }
        return PlistValue(value);
    }
    if (element.name == "array")
    {
        std::vector<std::string> texts;
        for (const Element& item : element.children)
        {
            if (item.name != "string")
                return std::nullopt;
            texts.push_back(item.text);
        }
        return PlistValue(std::move(texts));
    }
    return std::nullopt;
}
} // namespace

std::optional<PlistDictionary> ParseInfoPlist(std::string_view text, std::string& problem)
{
    XmlReader reader(text);
    std::optional<Element> root = reader.ReadDocument(problem);
    if (!root)
        return std::nullopt;
    if (root->name != "plist" || root->children.size() != 1 || root->children[0].name != "dict")
    {
        problem = "the root is not a plist holding one dict";
        return std::nullopt;
    }
    const std::vector<Element>& entries = root->children[0].children;
    if (entries.size() % 2 != 0)
    {
        problem = "a key without a value";
        return std::nullopt;
    }
    PlistDictionary dictionary;
    for (size_t index = 0; index < entries.size(); index += 2)
    {
        if (entries[index].name != "key")
        {
            problem = "a value where a key was expected";
            return std::nullopt;
        }
        std::string valueProblem;
        if (std::optional<PlistValue> value = ConvertValue(entries[index + 1], valueProblem))
            dictionary[entries[index].text] = std::move(*value);
        else if (!valueProblem.empty())
        {
            problem = "the value of \"" + entries[index].text + "\" " + valueProblem;
            return std::nullopt;
        }
    }
    return dictionary;
}
