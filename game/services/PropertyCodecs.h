#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The analytics property store's table and its text formats. A table is a list of keyed values (text,
// 32-bit integer, 32-bit float, boolean) that enumerates in the order its keys were added. A codec turns a
// table into one text and back: the pairs joined with the pair separator between a prefix and a suffix,
// each pair's fields joined with the field separator; a separator inside a key or value is escaped.
namespace Morrowcart
{
using PropertyValue = std::variant<std::string, int32_t, float, bool>;
using PropertyTable = std::vector<std::pair<std::string, PropertyValue>>;

// The value's text form: the text, the number in decimal, "True" or "False".
std::string PropertyValueText(const PropertyValue& value);
PropertyValue* FindProperty(PropertyTable& table, const std::string& key);

class PropertyTextCodec
{
public:
    virtual ~PropertyTextCodec() = default;

    virtual std::string FieldSeparator() const = 0;
    virtual std::string PairSeparator() const = 0;
    virtual std::string Prefix() const = 0;
    virtual std::string Suffix() const = 0;
    virtual std::vector<std::string> EncodePair(const std::string& key, const PropertyValue& value) const = 0;
    // A key or a value may be missing; warnings of the reading are appended.
    virtual std::pair<std::optional<std::string>, std::optional<PropertyValue>>
    DecodePair(const std::vector<std::string>& fields, std::vector<std::string>& warnings) const = 0;

    std::string Serialize(const PropertyTable& table) const;
    // The prefix's and the suffix's lengths are dropped from the ends unchecked (when the text is longer). A
    // pair without key or value, and a second pair of a key already read, are skipped with a warning.
    PropertyTable Parse(const std::string& text, std::vector<std::string>& warnings) const;
    std::string Escape(const std::string& text) const;
    std::string Unescape(const std::string& text) const;

private:
    std::vector<std::string> SplitUnescaped(const std::string& text, const std::string& separator) const;
};

// The store's format: the key in double quotation marks and the formatted value.
class QuotedPropertyCodec final : public PropertyTextCodec
{
public:
    std::string FieldSeparator() const override;
    std::string PairSeparator() const override;
    std::string Prefix() const override;
    std::string Suffix() const override;
    std::vector<std::string> EncodePair(const std::string& key, const PropertyValue& value) const override;
    std::pair<std::optional<std::string>, std::optional<PropertyValue>>
    DecodePair(const std::vector<std::string>& fields, std::vector<std::string>& warnings) const override;

    // The value's text form, quoted when it matches the quoting pattern and does not read as a boolean,
    // lower-cased by the invariant (ASCII) rules.
    static std::string FormatValue(const PropertyValue& value);
    // Quoted: the text. Otherwise a boolean, a float (only with the marker), an integer, else the text.
    static PropertyValue ReadValue(const std::string& text, std::vector<std::string>& warnings);
};

// Key, value text and the value's type name.
class TypedPropertyCodec final : public PropertyTextCodec
{
public:
    std::string FieldSeparator() const override;
    std::string PairSeparator() const override;
    std::string Prefix() const override;
    std::string Suffix() const override;
    std::vector<std::string> EncodePair(const std::string& key, const PropertyValue& value) const override;
    std::pair<std::optional<std::string>, std::optional<PropertyValue>>
    DecodePair(const std::vector<std::string>& fields, std::vector<std::string>& warnings) const override;
};

// The typed reading of a value text by its type name; an unknown type name gives none with an error.
std::optional<PropertyValue> ParseTypedValue(const std::string& typeName, const std::string& text,
                                             std::vector<std::string>& errors);
} // namespace Morrowcart
