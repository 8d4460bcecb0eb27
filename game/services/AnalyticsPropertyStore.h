#pragma once
#include "game/services/PropertyCodecs.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morrowcart
{
// Where a property table is kept: loads one, saves one.
class IPropertySource
{
public:
    virtual ~IPropertySource() = default;
    virtual PropertyTable Load() = 0;
    virtual void Save(const PropertyTable& table) = 0;
};

// A source keeping a codec's text: loads by parsing what ReadText gives, saves what Serialize makes.
class TextPropertySource : public IPropertySource
{
public:
    explicit TextPropertySource(std::unique_ptr<PropertyTextCodec> codec) : m_Codec(std::move(codec)) {}
    PropertyTable Load() override;
    void Save(const PropertyTable& table) override;
    virtual std::string ReadText() = 0;
    virtual void WriteText(const std::string& text) = 0;

private:
    std::unique_ptr<PropertyTextCodec> m_Codec;
};

// The text in a file: read as UTF-8 (a leading byte order mark dropped), the empty text for no file; an
// empty text deletes the file, another replaces it whole.
class FilePropertySource final : public TextPropertySource
{
public:
    FilePropertySource(std::unique_ptr<PropertyTextCodec> codec, std::string path)
        : TextPropertySource(std::move(codec)), m_Path(std::move(path))
    {
    }
    const std::string& GetPath() const { return m_Path; }
    void SetPath(std::string path) { m_Path = std::move(path); }
    std::string ReadText() override;
    void WriteText(const std::string& text) override;

private:
    std::string m_Path;
};

// The device's and the client's facts in a quoted pair file in the persistent data folder, loaded on first
// use; a first launch (no properties) registers ten device facts and saves. Every change marks the store
// dirty; a save writes only once something changed, and from then on every time. A typed getter of a value
// of another type raises the invalid cast naming both types. Nothing in the game calls it.
struct AnalyticsPropertyStore
{
    static inline std::function<void()> onDefaultsCreated;
    static inline std::function<void()> onLoaded;
    static inline std::string clientText;
    static inline std::optional<PropertyTable> table;
    static inline std::vector<std::unique_ptr<IPropertySource>> sources;
    static inline bool dirty = false;

    // The class set-up: no table, clean, one file source in the persistent data folder.
    static void InitializeStatics();
    static PropertyTable& GetTable();
    static void SetClientText(const std::string& text) { clientText = text; }
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);
    static bool Contains(const std::string& key);
    static std::optional<std::string> GetString(const std::string& key);
    static int32_t GetInt(const std::string& key);
    static float GetFloat(const std::string& key);
    static bool GetBool(const std::string& key);
    static std::string GetOrAddString(const std::string& key, const std::string& fallback);
    static int32_t GetOrAddInt(const std::string& key, int32_t fallback);
    static float GetOrAddFloat(const std::string& key, float fallback);
    static bool GetOrAddBool(const std::string& key, bool fallback);
    static void Remove(const std::string& key);
    static void Reset();
    static void Save();

    // 100-ns intervals since 1601-01-01 UTC.
    static int64_t FileTimeNow();
    // The file's path: the persistent data folder and the file name, joined with a separator.
    static std::string FilePath();
};
} // namespace Morrowcart
