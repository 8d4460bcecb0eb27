/*
 * Joins, splits and cleans path texts without touching the disk. The separator is '/'; backslashes
 * are turned into it only by ReplaceBackslashes, which RemoveVolumePrefix runs on its copy of the
 * path. NormalizePath starts with RemoveVolumePrefix, splits what is left into components,
 * resolves the dots and builds the text again.
 */
#include "Runtime/foundation/files/PathUtilities.h"

namespace
{
EngineString ToEngineString(std::string_view text)
{
    return EngineString(text.data(), text.size());
}

bool PathStartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// Removes the first count characters, the whole text when it is shorter.
void RemoveFront(EngineString& text, size_t count)
{
    text.erase(0, count < text.size() ? count : text.size());
}
} // namespace

// Puts one '/' at the seam: "a" and "b", "a/" and "b", and "a/" and "/b" all give "a/b". An empty
// side adds no slash, and the early returns also make back and front valid below.
EngineString JoinPath(std::string_view a, std::string_view b)
{
    if (a.empty())
        return ToEngineString(b);
    if (b.empty())
        return ToEngineString(a);

    EngineString joined = ToEngineString(a);
    if (a.back() == '/')
    {
        if (b.front() == '/')
            b.remove_prefix(1);
    }
    else if (b.front() != '/')
    {
        joined += '/';
    }
    joined.append(b.data(), b.size());
    return joined;
}

EngineString AddPathExtension(std::string_view path, std::string_view extension)
{
    EngineString result = ToEngineString(path);
    if (extension.empty())
        return result;
    // The dot is added here, so the extension is passed without one.
    result += '.';
    result.append(extension.data(), extension.size());
    return result;
}

EngineString GetPathExtension(std::string_view path)
{
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last '/' belongs to a folder name, so "a.b/c" has no extension. A name such
    // as "a." gives an empty one too.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return EngineString();
    return ToEngineString(path.substr(dot + 1));
}

EngineString RemovePathExtension(std::string_view path)
{
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return ToEngineString(path);
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return ToEngineString(path.substr(0, dot));
}

// Ignores slashes at the end and doubled ones before the last component: "/a//b/" gives "/a". "/a"
// gives "/", while "a" and "/" both give an empty text.
EngineString ParentPath(std::string_view path)
{
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return EngineString();
    while (slash > 0 && path[slash - 1] == '/')
        --slash;
    if (slash == 0)
        return EngineString("/");
    return ToEngineString(path.substr(0, slash));
}

EngineString LastPathComponent(std::string_view path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ToEngineString(path);
    // A slash at the end is not skipped, so "a/b/" gives an empty text.
    return ToEngineString(path.substr(slash + 1));
}

std::vector<EngineString> SplitPathComponents(const char* text, size_t length, char separator)
{
    std::vector<EngineString> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i)
    {
        // The end of the text acts as a last separator and is tested first, so text[length] is
        // never read. Empty pieces are dropped: "/a//b" gives "a" and "b".
        if (i == length || text[i] == separator)
        {
            if (i > start)
                pieces.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    return pieces;
}

EngineString StripLeadingSlash(std::string_view path)
{
    // Two slashes at the front mark a network path and are kept, as is a lone "/".
    if (path.size() >= 2 && path[0] == '/' && path[1] != '/')
        return ToEngineString(path.substr(1));
    return ToEngineString(path);
}

void ReplaceBackslashes(char* text)
{
    if (text == nullptr)
        return;
    for (; *text != '\0'; ++text)
    {
        if (*text == '\\')
            *text = '/';
    }
}

// Answers the index just after the count-th '/' found from start on, or after the last one if
// there are fewer; without any, or with a count of 0, it answers start. In "//server/share/x",
// start 3 and count 2 pass index 9 and give 15.
size_t SkipPathComponents(std::string_view text, size_t start, int count)
{
    size_t slash = text.find('/', start);
    if (slash == std::string_view::npos || count == 0)
        return start;
    for (;;)
    {
        size_t next = slash + 1;
        if (next >= text.size())
            return next;
        --count;
        slash = text.find('/', next);
        if (slash == std::string_view::npos || count == 0)
            return next;
    }
}

EngineString RemoveVolumePrefix(std::string_view path)
{
    EngineString text = ToEngineString(path);
    ReplaceBackslashes(text.data());

    if (PathStartsWith(text, "//?/"))
    {
        bool unc = std::string_view(text).substr(4, 4) == "UNC/";
        bool drive = text.find(':', 4) != EngineString::npos;
        // The position lies just after a '/', and removing one character less keeps that slash:
        // "//?/C:/x" gives position 7 and leaves "/x". With "UNC/" and no drive, server and share
        // are both skipped, so "//?/UNC/server/share/x" also leaves "/x".
        size_t position = SkipPathComponents(text, unc ? 9 : 5, drive ? 1 : 2);
        RemoveFront(text, position - 1);
    }
    if (PathStartsWith(text, "//./"))
    {
        size_t position = SkipPathComponents(text, 5, 1);
        RemoveFront(text, position - 1);
    }
    if (text.size() > 1 && text.find("//") == 0)
    {
        size_t position = SkipPathComponents(text, 3, 2);
        RemoveFront(text, position - 1);
    }
    size_t colon = text.find(':');
    // Everything up to the first colon goes, be it a drive or a scheme: "C:/x" leaves "/x" and
    // "mem:/a" leaves "/a".
    if (colon != EngineString::npos)
        text.erase(0, colon + 1);
    return text;
}

// For example, "a/./b/../c/" keeps "a", drops ".", lets ".." take "b" away again, keeps "c" and
// gives "a/c/".
EngineString NormalizePath(std::string_view path, int flags)
{
    EngineString text = RemoveVolumePrefix(path);
    for (size_t doubled = text.find("//"); doubled != EngineString::npos; doubled = text.find("//"))
        text.erase(doubled, 1);
    if (text.empty())
        return text;

    const bool relative = (flags & kNormalizePathRelative) != 0;
    // Both ends are noted before the split, which drops empty pieces and with them the outer
    // slashes.
    const bool leadingSlash = text.front() == '/';
    const bool trailingSlash = text.back() == '/';

    std::vector<EngineString> kept;
    for (EngineString& component : SplitPathComponents(text.data(), text.size(), '/'))
    {
        if (component == ".")
            continue;
        if (component == "..")
        {
            if (!kept.empty())
                kept.pop_back();
            else if (!relative)
                kept.push_back(std::move(component));
            continue;
        }
        kept.push_back(std::move(component));
    }
    // With nothing kept no slash is put back either, so "/" and "a/.." both give an empty text.
    if (kept.empty())
        return EngineString();

    EngineString result;
    if (leadingSlash && !relative)
        result += '/';
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (i > 0)
            result += '/';
        result += kept[i];
    }
    if (trailingSlash)
        result += '/';
    return result;
}
