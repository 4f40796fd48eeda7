#pragma once
// The GLSL of the 3D view: lit, fogged meshes with procedural surface patterns and shadows; the sky dome;
// the depth pass of the shadow map; falling snow.
namespace yearling::shaders {

// Light and fog are worked out per vertex (the models are low-poly and the ground is a grid), the surface
// pattern and shadow per pixel: on a software renderer the pixels are the cost.
inline constexpr const char* kMeshVertex = R"(#version 330 core
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_normal_matrix;
uniform mat4 u_view_proj;
uniform mat4 u_light_matrix;
uniform vec4 u_tint;
uniform vec3 u_light_dir;
uniform vec3 u_sun_color;
uniform vec3 u_ambient;
uniform float u_fog_density;
uniform vec3 u_eye;
uniform float u_glow;
out vec3 v_base;    // the vertex colour under the renderer's tint
out vec3 v_ambient; // sky light, and glow
out vec3 v_sun;     // direct sunlight, before shadow
out float v_fog;    // how much of the surface shows through the fog
out vec2 v_uv;      // the surface pattern's coordinates
out vec4 v_light;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(u_normal_matrix) * a_normal);
    v_base = a_color.rgb * mix(vec3(1.0), u_tint.rgb, a_color.a);
    v_ambient = u_ambient * (0.8 + 0.25 * n.y) + vec3(u_glow);
    v_sun = u_sun_color * 0.8 * max(dot(n, -normalize(u_light_dir)), 0.0);
    float depth = length(world.xyz - u_eye) * u_fog_density;
    v_fog = clamp(exp(-depth * depth), 0.0, 1.0);
    vec2 side = abs(n.x) > abs(n.z) ? world.zy : world.xy;
    v_uv = abs(n.y) > 0.7 ? world.xz : side;
    v_light = u_light_matrix * world;
    gl_Position = u_view_proj * world;
}
)";

// Compiled twice, with and without SHADOWS defined: a uniform switch would still cost every pixel its
// shadow taps on a software renderer.
inline constexpr const char* kMeshFragment = R"(
in vec3 v_base;
in vec3 v_ambient;
in vec3 v_sun;
in float v_fog;
in vec2 v_uv;
in vec4 v_light;
uniform vec4 u_tint;
uniform vec3 u_fog_color;
uniform vec4 u_grain;   // surface pattern: noise frequency and depth, stripe frequency and depth
uniform float u_checker; // 1: a checked banner
uniform vec2 u_offset;  // the material's scrolling texture offset
uniform sampler2D u_shadow_map;
uniform vec4 u_screen_tint; // the UI's leading full-screen tint, folded in here
out vec4 frag;

// A hash without sin(), which a software renderer evaluates slowly.
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}

float lit_by_sun() {
#ifdef SHADOWS
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float lit = 0.0;
    vec2 texel = 1.0 / vec2(textureSize(u_shadow_map, 0));
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            lit += p.z - 0.0025 > texture(u_shadow_map, p.xy + vec2(x, y) * texel * 0.75).r ? 0.0 : 1.0;
    return mix(0.35, 1.0, lit * 0.25);
#else
    return 1.0;
#endif
}

void main() {
    // One path for every pattern, shaped by uniforms: noise, stripes, a checker.
    vec2 uv = v_uv + u_offset * 10.0;
    float k = 1.0 + u_grain.y * (noise(uv * u_grain.x) - 0.5) * 2.0;
    k *= 1.0 - u_grain.w * (1.0 - step(0.12, fract(uv.y * u_grain.z)));
    k *= mix(1.0, mix(0.15, 1.0, mod(floor(uv.x * 2.0) + floor(uv.y * 2.0), 2.0)), u_checker);
    vec3 color = v_base * k * (v_ambient + v_sun * lit_by_sun());
    // A soft shoulder above 0.8 keeps sunlit snow from burning out to flat white.
    vec3 over = max(color - 0.8, 0.0);
    color = min(color, 0.8) + over / (1.0 + over * 5.0);
    frag = vec4(mix(mix(u_fog_color, color, v_fog), u_screen_tint.rgb, u_screen_tint.a), u_tint.a);
}
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_view_proj_rotation;
out vec3 v_direction;
void main() {
    v_direction = a_position;
    vec4 p = u_view_proj_rotation * vec4(a_position * 10.0, 1.0);
    gl_Position = p.xyww; // on the far plane
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_direction;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun;
uniform vec3 u_to_sun;
uniform float u_stars;
uniform vec4 u_screen_tint;
out vec4 frag;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    vec3 d = normalize(v_direction);
    vec3 color = d.y >= 0.0 ? mix(u_horizon, u_zenith, pow(d.y, 0.6)) : mix(u_horizon, u_ground, pow(-d.y, 0.4));
    float sun = max(dot(d, normalize(u_to_sun)), 0.0);
    color += u_sun * (pow(sun, 400.0) * 1.2 + pow(sun, 12.0) * 0.25);
    if (u_stars > 0.0 && d.y > 0.05) {
        vec3 cell = floor(d * 180.0);
        float star = step(0.996, hash(cell));
        color += vec3(star * u_stars * d.y);
    }
    frag = vec4(mix(color, u_screen_tint.rgb, u_screen_tint.a), 1.0);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_light_matrix;
void main() { gl_Position = u_light_matrix * u_model * vec4(a_position, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

inline constexpr const char* kSnowVertex = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_view_proj;
uniform vec3 u_centre;
uniform float u_time;
uniform float u_box;
uniform float u_pixels;
out float v_fade;
void main() {
    vec3 seed = a_position;
    vec3 fall = vec3(sin(u_time * 0.7 + seed.z * 20.0) * 0.02, -u_time * (0.06 + seed.y * 0.03), 0.0);
    vec3 p = fract(seed + fall - u_centre / u_box) - 0.5;
    vec3 world = u_centre + p * u_box;
    vec4 clip = u_view_proj * vec4(world, 1.0);
    gl_Position = clip;
    float distance = max(clip.w, 0.5);
    gl_PointSize = clamp(u_pixels * (0.05 + seed.x * 0.04) / distance, 1.0, 14.0);
    v_fade = clamp(1.0 - distance / (u_box * 0.5), 0.0, 1.0);
}
)";

inline constexpr const char* kSnowFragment = R"(#version 330 core
in float v_fade;
uniform vec4 u_screen_tint;
out vec4 frag;
void main() {
    vec2 c = gl_PointCoord - 0.5;
    float r = dot(c, c);
    if (r > 0.25) discard;
    frag = vec4(mix(vec3(1.0), u_screen_tint.rgb, u_screen_tint.a), v_fade * (1.0 - r * 3.0));
}
)";

} // namespace yearling::shaders
