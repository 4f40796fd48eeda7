#pragma once
// The persistent key-value store behind the profile: typed values under text keys, a default at every read.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace yearling {

using StoredValue = std::variant<std::int32_t, float, std::string>;

class ProfileStore {
public:
    virtual ~ProfileStore() = default;
    virtual std::int32_t get_int(std::string_view key, std::int32_t fallback) const = 0;
    virtual float get_float(std::string_view key, float fallback) const = 0;
    virtual std::string get_text(std::string_view key, std::string_view fallback) const = 0;
    virtual void set_int(std::string_view key, std::int32_t value) = 0;
    virtual void set_float(std::string_view key, float value) = 0;
    virtual void set_text(std::string_view key, std::string_view value) = 0;

    virtual const StoredValue* find(std::string_view key) const = 0; // nullptr when absent
    virtual std::map<std::string, StoredValue> all() const = 0;      // sorted by key
    virtual void commit() {}                                         // end of frame, scene load, exit
};

// The store of tests and of the first builds: the map alone, nothing on disk.
class MemoryProfileStore : public ProfileStore {
public:
    std::int32_t get_int(std::string_view key, std::int32_t fallback) const override;
    float get_float(std::string_view key, float fallback) const override;
    std::string get_text(std::string_view key, std::string_view fallback) const override;
    void set_int(std::string_view key, std::int32_t value) override;
    void set_float(std::string_view key, float value) override;
    void set_text(std::string_view key, std::string_view value) override;
    const StoredValue* find(std::string_view key) const override;
    std::map<std::string, StoredValue> all() const override;

protected:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, StoredValue, KeyHash, std::equal_to<>> values_;
};

} // namespace yearling
