#pragma once
// The GLSL of the 3D view: lit, fogged meshes with procedural surface patterns and shadows; the sky dome,
// the sun and the stars; the depth pass of the shadow map; falling snow.
namespace yearling::shaders {

// The mesh program is compiled per set of features (#defines): PATTERN with any of NOISE, STRIPES and
// CHECKER for a patterned surface, SHADOWS at high quality. Light, fog and the UI's screen tint are worked
// out per vertex (the models are low-poly and the ground is a grid): a plain surface costs a pixel no more
// than its interpolated colour. On a software renderer the pixels are the cost, and a uniform switch would
// still make every pixel pay for the branch it does not take.
//
// A pattern scales the lit colour by its factor k, which the soft shoulder then bends. For noise and
// stripes k stays within a narrow span, and the vertex fits the whole colour (shoulder, fog and tint) as a
// parabola in k through both ends and the middle of that span (within 2/255 of the exact colour): a pixel
// then pays two multiply-adds after its pattern. A checker's span is too wide for that, and shadows come
// in per pixel, so those work the shoulder out per pixel.
inline constexpr const char* kMeshVertex = R"(
#if defined(SHADOWS) || defined(CHECKER)
#define EXACT
#endif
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
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform vec3 u_eye;
uniform float u_glow;
uniform vec4 u_screen_tint; // the UI's leading full-screen tint, folded in here
uniform vec4 u_grain;       // surface pattern: noise frequency and depth, stripe frequency and depth
uniform vec2 u_offset;      // the material's scrolling texture offset
#ifdef EXACT
out vec3 v_lit;  // the surface colour in sky light (and in sunlight too, without shadows)
out vec4 v_fog;  // rgb: fog and screen tint added; a: how much of the surface shows through them
#elif defined(PATTERN)
out vec3 v_base;  // the pixel's colour: v_base + k * (v_slope + k * v_curve)
out vec3 v_slope;
out vec3 v_curve;
#else
out vec3 v_color; // everything worked out
#endif
#ifdef SHADOWS
out vec3 v_sun;   // the surface colour's share of direct sunlight, before shadow
out vec4 v_light;
#endif
#ifdef PATTERN
out vec2 v_uv;    // the surface pattern's coordinates
#endif

// A soft shoulder above 0.8 keeps sunlit snow from burning out to flat white.
vec3 shoulder(vec3 color) {
    vec3 over = max(color - 0.8, 0.0);
    return min(color, 0.8) + over / (1.0 + over * 5.0);
}

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(mat3(u_normal_matrix) * a_normal);
    vec3 base = a_color.rgb * mix(vec3(1.0), u_tint.rgb, a_color.a);
    vec3 ambient = base * (u_ambient * (0.8 + 0.25 * n.y) + vec3(u_glow));
    vec3 sun = base * u_sun_color * 0.8 * max(dot(n, -normalize(u_light_dir)), 0.0);
    float depth = length(world.xyz - u_eye) * u_fog_density;
    float seen = clamp(exp(-depth * depth), 0.0, 1.0);
    float keep = seen * (1.0 - u_screen_tint.a);
    vec3 added = u_fog_color * (1.0 - seen) * (1.0 - u_screen_tint.a) + u_screen_tint.rgb * u_screen_tint.a;
#ifdef EXACT
    v_fog = vec4(added, keep);
#ifdef SHADOWS
    v_lit = ambient;
    v_sun = sun;
    v_light = u_light_matrix * world;
#else
    v_lit = ambient + sun;
#endif
#elif defined(PATTERN)
    vec3 lit = ambient + sun;
    float low = 1.0;
    float high = 1.0;
#ifdef NOISE
    low -= u_grain.y;
    high += u_grain.y;
#endif
#ifdef STRIPES
    low *= 1.0 - u_grain.w;
#endif
    float mid = (low + high) * 0.5;
    float half_span = max((high - low) * 0.5, 1e-3);
    vec3 y0 = shoulder(lit * low) * keep + added;
    vec3 y1 = shoulder(lit * mid) * keep + added;
    vec3 y2 = shoulder(lit * high) * keep + added;
    vec3 rise = (y2 - y0) / (2.0 * half_span);
    v_curve = (y2 - 2.0 * y1 + y0) / (2.0 * half_span * half_span);
    v_slope = rise - 2.0 * mid * v_curve;
    v_base = y1 - mid * rise + mid * mid * v_curve;
#else
    v_color = shoulder(ambient + sun) * keep + added;
#endif
#ifdef PATTERN
    vec2 side = abs(n.x) > abs(n.z) ? world.zy : world.xy;
    v_uv = (abs(n.y) > 0.7 ? world.xz : side) + u_offset * 10.0;
#endif
    gl_Position = u_view_proj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
#if defined(SHADOWS) || defined(CHECKER)
#define EXACT
#endif
uniform float u_alpha;
out vec4 frag;
#ifdef EXACT
in vec3 v_lit;
in vec4 v_fog;
#elif defined(PATTERN)
in vec3 v_base;
in vec3 v_slope;
in vec3 v_curve;
#else
in vec3 v_color;
#endif
#ifdef SHADOWS
in vec3 v_sun;
in vec4 v_light;
uniform sampler2DShadow u_shadow_map; // compared and filtered 2x2 in one look-up
#endif
#ifdef PATTERN
in vec2 v_uv;
uniform vec4 u_grain;   // surface pattern: noise frequency and depth, stripe frequency and depth
uniform sampler2D u_noise; // smooth value noise, one lattice cell every kNoiseTexelsPerCell texels
#endif

#ifdef EXACT
vec3 shoulder(vec3 color) {
    vec3 over = max(color - 0.8, 0.0);
    return min(color, 0.8) + over / (1.0 + over * 5.0);
}
#endif

void main() {
#ifdef EXACT
    vec3 color = v_lit;
#ifdef SHADOWS
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    float lit = 1.0;
    if (p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0 && p.z <= 1.0)
        lit = mix(0.35, 1.0, texture(u_shadow_map, vec3(p.xy, p.z - 0.0025)));
    color += v_sun * lit;
#endif
#endif
#ifdef PATTERN
    vec2 uv = v_uv;
    float k = 1.0;
#ifdef NOISE
    k += u_grain.y * (texture(u_noise, uv * (u_grain.x / NOISE_CELLS)).r - 0.5) * 2.0;
#endif
#ifdef STRIPES
    k *= 1.0 - u_grain.w * (1.0 - step(0.12, fract(uv.y * u_grain.z)));
#endif
#ifdef CHECKER
    k *= mix(0.15, 1.0, mod(floor(uv.x * 2.0) + floor(uv.y * 2.0), 2.0));
#endif
#endif
#ifdef EXACT
#ifdef PATTERN
    color *= k;
#endif
    frag = vec4(shoulder(color) * v_fog.a + v_fog.rgb, u_alpha);
#elif defined(PATTERN)
    frag = vec4(v_base + k * (v_slope + k * v_curve), u_alpha);
#else
    frag = vec4(v_color, u_alpha);
#endif
}
)";

// The sky's colour is worked out per vertex of a finely divided dome: a gradient from the ground through
// the horizon to the zenith, with the broad glow round the sun. The sun's disc and the stars are drawn
// apart, over the few pixels they cover.
inline constexpr const char* kSkyVertex = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_view_proj_rotation;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun;
uniform vec3 u_to_sun;
uniform vec4 u_screen_tint;
out vec3 v_color;
void main() {
    vec3 d = normalize(a_position);
    vec3 color = d.y >= 0.0 ? mix(u_horizon, u_zenith, pow(d.y, 0.6)) : mix(u_horizon, u_ground, pow(-d.y, 0.4));
    float sun = max(dot(d, normalize(u_to_sun)), 0.0);
    color += u_sun * pow(sun, 12.0) * 0.25;
    v_color = mix(color, u_screen_tint.rgb, u_screen_tint.a);
    vec4 p = u_view_proj_rotation * vec4(a_position * 10.0, 1.0);
    gl_Position = p.xyww; // on the far plane
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_color;
out vec4 frag;
void main() { frag = vec4(v_color, 1.0); }
)";

// The sun's disc: a small cap round the sun's direction, added onto the sky.
inline constexpr const char* kSunVertex = R"(#version 330 core
in vec3 a_position; // round +Z
uniform mat4 u_view_proj_rotation;
uniform mat3 u_to_sun_basis; // takes +Z to the sun
out vec3 v_direction;
void main() {
    v_direction = u_to_sun_basis * a_position;
    vec4 p = u_view_proj_rotation * vec4(v_direction * 10.0, 1.0);
    gl_Position = p.xyww;
}
)";

inline constexpr const char* kSunFragment = R"(#version 330 core
in vec3 v_direction;
uniform vec3 u_sun;
uniform vec3 u_to_sun;
uniform vec4 u_screen_tint;
out vec4 frag;
void main() {
    float sun = max(dot(normalize(v_direction), u_to_sun), 0.0);
    frag = vec4(u_sun * (pow(sun, 400.0) * 1.2 * (1.0 - u_screen_tint.a)), 1.0);
}
)";

// Stars: fixed points on the upper half of the dome, at night only.
inline constexpr const char* kStarVertex = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_view_proj_rotation;
uniform float u_stars;
uniform vec4 u_screen_tint;
out vec3 v_color;
void main() {
    v_color = vec3(u_stars * a_position.y * (1.0 - u_screen_tint.a));
    vec4 p = u_view_proj_rotation * vec4(a_position * 10.0, 1.0);
    gl_Position = p.xyww;
    gl_PointSize = 2.0;
}
)";

inline constexpr const char* kStarFragment = R"(#version 330 core
in vec3 v_color;
out vec4 frag;
void main() { frag = vec4(v_color, 1.0); }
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
