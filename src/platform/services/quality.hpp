#pragma once
// Graphics quality levels: 1 low, 2 medium, 3 high. The game sets the level; the window reads it and draws
// with that level's parameters.
#include <array>

namespace yearling {

class Log;

inline constexpr int kLowQuality = 1;
inline constexpr int kMediumQuality = 2;
inline constexpr int kHighQuality = 3;

struct QualityParameters {
    float render_scale; // of the window's size, for the 3D view (the UI is always drawn at full size)
    bool shadows;
    float draw_distance; // world units; the camera's far plane
};

inline constexpr std::array<QualityParameters, 3> kQualityTable{{
    {0.5f, false, 120.0f}, // low: a quarter of the pixels, stretched
    {1.0f, false, 250.0f}, // medium
    {1.0f, true, 500.0f},  // high
}};

bool is_quality_level(int level);                       // 1, 2 or 3
const QualityParameters& quality_parameters(int level); // a level outside 1..3 reads as the nearest one

class QualityLevels {
public:
    virtual ~QualityLevels() = default;
    virtual bool set_level(int level) = 0; // kept as asked; false (logged) outside 1..3: drawn as the nearest
    virtual int level() const = 0;
};

// Just keeps the level; the window reads it each frame.
class StoredQualityLevels final : public QualityLevels {
public:
    explicit StoredQualityLevels(Log& log, int level = kMediumQuality); // as set_level
    bool set_level(int level) override;
    int level() const override { return level_; }
    const QualityParameters& parameters() const { return quality_parameters(level_); }

private:
    Log& log_;
    int level_ = kMediumQuality;
};

} // namespace yearling
