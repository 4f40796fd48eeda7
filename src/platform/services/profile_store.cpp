/*
 * Keeps typed values in a hash map and hands them out with a fallback. The three getters share one
 * lookup that yields a pointer only when the key exists and holds the asked type; the setters
 * replace whatever was there, its type included.
 */
#include "platform/services/profile_store.hpp"

namespace yearling {

namespace {

// A value stored under another type reads as the fallback: the profile never converts between types.
template <typename T, typename Map> const T* typed(const Map& values, std::string_view key) {
    // The map's hash accepts a string_view, so a read builds no std::string for the key.
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

} // namespace

std::int32_t MemoryProfileStore::get_int(std::string_view key, std::int32_t fallback) const {
    const auto* value = typed<std::int32_t>(values_, key);
    return value ? *value : fallback;
}

float MemoryProfileStore::get_float(std::string_view key, float fallback) const {
    const auto* value = typed<float>(values_, key);
    return value ? *value : fallback;
}

std::string MemoryProfileStore::get_text(std::string_view key, std::string_view fallback) const {
    const auto* value = typed<std::string>(values_, key);
    return value ? *value : std::string(fallback);
}

void MemoryProfileStore::set_int(std::string_view key, std::int32_t value) {
    // After this, get_float or get_text on the same key gives its fallback, even if it held such a
    // value before.
    values_.insert_or_assign(std::string(key), value);
}

void MemoryProfileStore::set_float(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}

void MemoryProfileStore::set_text(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

const StoredValue* MemoryProfileStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

std::map<std::string, StoredValue> MemoryProfileStore::all() const {
    // Copying into a std::map does the sorting, and later writes to the store don't show in the
    // result.
    return {values_.begin(), values_.end()};
}

} // namespace yearling
