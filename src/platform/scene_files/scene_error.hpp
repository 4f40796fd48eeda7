#pragma once
// A scene file, prefab or build table that cannot be used, with the file and the JSON path at fault.
#include <stdexcept>
#include <string>

namespace yearling {

class SceneError : public std::runtime_error {
public:
    SceneError(const std::string& file, const std::string& json_path, const std::string& reason)
        : std::runtime_error(file + ": " + (json_path.empty() ? "" : json_path + ": ") + reason) {}
};

} // namespace yearling
