/*
 * Draws a frame's views and then its screen list with OpenGL ES 3.0, making GL objects for meshes,
 * textures and font sizes when they are first needed. init() must succeed before drawing.
 * drawFrame() takes each view through an optional depth pass, opaque and transparent items,
 * particles and held items, then stretches a smaller target over the window and draws quads and
 * text at full size. An item's path is drawItem(), programFor(), setViewUniforms(), submit().
 * viewStamp_ tells programs and the instance buffer whether they already hold the current view's
 * data. renderAsBefore() selects other shader code, and the uniforms uploaded must match it.
 */
#include "engine/backends/desktop/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>

#include "engine/core/content.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/screen/screen_draw.h"

namespace engine {

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A run of `count` code points from `first`: {32, 224} is 32 to 255, and {0x2010, 23} is 0x2010 to
// 0x2026.
struct GlyphRange {
    int first, count;
};
// Printable ASCII and Latin-1, dashes, quotes and the ellipsis, the euro sign.
constexpr GlyphRange kGlyphRanges[] = {{32, 224}, {0x2010, 23}, {0x20AC, 1}};
// Must equal the sum of the counts above (248). font() sizes its glyph array by this and fills it
// by the ranges, so a new range has to be added in both places.
constexpr int kGlyphCount = 224 + 23 + 1;

// ---------------------------------------------------------------- shader sources
// A draw's lamps are the mask bits below the sun's (DIR_BIT), so the light loop's index from a
// bit stays small.
static_assert(kMaxLightsPerBatch <= kDirectionalMaskBit, "lampLights' mask bits");

// renderAsBefore() (HAGWEN_RENDER_BEFORE=1) draws as before: every light slot of a draw
// walked, the lightmap slot of every lit draw sampled, the quotients of falloff, cone and fog
// worked out a fragment, one flush a frame, the views drawn under a full-screen card too,
// textures blended between two mip levels.

/// Draws between flushes in the software rasteriser: fewer keep it waiting for work, more
/// pay for each flush's tile loads and stores (timed on the house's start view). The first
/// flush of a frame comes sooner: near to far, its first draws cover the most pixels, and
/// its threads shade them while this thread bins the rest.
constexpr int kSoftwareFlushDraws = 64;
constexpr int kSoftwareFirstFlushDraws = 16;

// Placed before both the vertex and the fragment source, so the same functions light a mesh by
// vertex or by pixel. The two WALK_EVERY_LIGHT forms read uLightPos.w, uLightAxis and uEyeLight
// differently, and drawItem() and setViewUniforms() upload to suit. The lamp loop takes the lowest
// set bit each time: for m = 6, b is 2, the exponent of 2.0 is 128, and 128 - 127 gives light 1; m
// becomes 4 and light 2 follows. With m = 0 the index is held at 0 and the light is multiplied by
// 0.
constexpr const char* kLightingGlsl = R"(
uniform vec3 uAmbient;
uniform int uDirCount;
uniform vec3 uDirDir[MAX_DIRECTIONAL];
uniform vec3 uDirColor[MAX_DIRECTIONAL];
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];   // xyz, range (walking every light) or 1 / range squared
uniform vec4 uLightColor[MAX_LIGHTS]; // rgb, cosine of the spot's half cone (-2: point light)
#ifdef WALK_EVERY_LIGHT
uniform vec3 uLightAxis[MAX_LIGHTS];
#else
uniform vec4 uLightAxis[MAX_LIGHTS];  // xyz, 1 / (cosine of the cone's inner edge - that of its half cone)
#endif
uniform vec3 uEye;

// mask: bit i lets light i reach this surface, bit DIR_BIT + i directional light i (the ones
// that cannot get past the walls and floors are left out).
vec3 sceneLight(vec3 n, uint mask) {
    vec3 c = uAmbient;
#ifdef WALK_EVERY_LIGHT
    for (int i = 0; i < MAX_DIRECTIONAL; ++i) {
        if (i >= uDirCount) break;
        if ((mask & (1u << uint(DIR_BIT + i))) == 0u) continue;
        c += uDirColor[i] * max(dot(n, -uDirDir[i]), 0.0);
    }
#else
    // Every slot, without a branch: an unused one has no colour.
    for (int i = 0; i < MAX_DIRECTIONAL; ++i)
        c += uDirColor[i] * (max(dot(n, -uDirDir[i]), 0.0) * float((mask >> uint(DIR_BIT + i)) & 1u));
#endif
    return c;
}

float falloff(float d2, float range) {
    float x = clamp(1.0 - d2 / (range * range), 0.0, 1.0);
    return x * x;
}

vec3 lampLights(vec3 p, vec3 n, uint mask) {
    vec3 c = vec3(0.0);
#ifdef WALK_EVERY_LIGHT
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i >= uLightCount) break;
        if ((mask & (1u << uint(i))) == 0u) continue;
        vec3 L = uLightPos[i].xyz - p;
        float d2 = max(dot(L, L), 1e-6);
        vec3 l = L * inversesqrt(d2);
        float att = falloff(d2, uLightPos[i].w);
        float cosCut = uLightColor[i].w;
        if (cosCut > -1.5) att *= smoothstep(cosCut, mix(cosCut, 1.0, 0.25), dot(-l, uLightAxis[i]));
        c += uLightColor[i].rgb * (max(dot(n, l), 0.0) * att);
    }
#else
    // Only the lights this surface's mask lets in, lowest first (the order of a full walk).
    // The software rasteriser runs a loop's body once even when no pixel of the block enters
    // it, and leaves the loop as soon as none has a light left: so the test is at the bottom,
    // and a pixel without lights adds nothing in that one pass.
    uint m = mask & ((1u << uint(uLightCount)) - 1u);
    do {
        uint b = m & (~m + 1u); // the lowest light left
        int i = max(int(floatBitsToUint(float(b)) >> 23u) - 127, 0); // its index: exact for a power of two
        m ^= b;
        vec3 L = uLightPos[i].xyz - p;
        float d2 = max(dot(L, L), 1e-6);
        vec3 l = L * inversesqrt(d2);
        float x = clamp(1.0 - d2 * uLightPos[i].w, 0.0, 1.0); // the quotients come with the light
#ifdef SPOT_LIGHTS // a point light's cone (-2) lets every direction in, so no lane branches
        float t = clamp((dot(-l, uLightAxis[i].xyz) - uLightColor[i].w) * uLightAxis[i].w, 0.0, 1.0);
        float att = x * x * (t * t * (3.0 - 2.0 * t));
#else
        float att = x * x; // point lights only: no cone
#endif
        c += uLightColor[i].rgb * (max(dot(n, l), 0.0) * (b != 0u ? att : 0.0));
    } while (m != 0u);
#endif
    return c;
}

#ifdef WALK_EVERY_LIGHT
uniform vec2 uEyeLight; // intensity, range
vec3 localLights(vec3 p, vec3 n, uint mask) {
    vec3 c = lampLights(p, n, mask);
    if (uEyeLight.x > 0.0) {
        vec3 L = uEye - p;
        float d2 = max(dot(L, L), 1e-6);
        // Wrapped so walls seen edge-on still show.
        c += vec3(uEyeLight.x) * falloff(d2, uEyeLight.y) * (0.4 + 0.6 * max(dot(n, L * inversesqrt(d2)), 0.0));
    }
    return c;
}
#else
uniform vec3 uEyeLight; // intensity (0: off, so it adds nothing), range, 1 / range squared
// The light the player's eye carries, from e = uEye - p with e2 = its length squared (at least
// 1e-6) and er = 1 / its length: wrapped, so walls seen edge-on still show.
vec3 eyeLight(vec3 n, vec3 e, float e2, float er) {
    float x = clamp(1.0 - e2 * uEyeLight.z, 0.0, 1.0);
    return vec3(uEyeLight.x * x * x * (0.4 + 0.6 * max(dot(n, e * er), 0.0)));
}
vec3 localLights(vec3 p, vec3 n, uint mask) {
    vec3 e = uEye - p;
    float e2 = max(dot(e, e), 1e-6);
    return lampLights(p, n, mask) + eyeLight(n, e, e2, inversesqrt(e2));
}
#endif
)";

// Compiled into each fragment shader. The mix factor is the share of the surface's own colour that
// is kept: 1 is clear and 0 is all fog. With fog from 10 to 50 the slope is 1 / 40, so at distance
// 20 the factor is (50 - 20) / 40 = 0.75.
constexpr const char* kFogGlsl = R"(
uniform vec3 uFogColor;
uniform vec3 uFogEye;
#ifdef WALK_EVERY_LIGHT
uniform vec4 uFog; // start, end, on
vec3 applyFog(vec3 c, vec3 p) {
    if (uFog.z < 0.5) return c;
    float d = length(p - uFogEye);
    float f;
    if (uFog.y <= 0.0) f = 0.0;
    else if (uFog.y <= uFog.x) f = d < uFog.y ? 1.0 : 0.0;
    else f = clamp((uFog.y - d) / (uFog.y - uFog.x), 0.0, 1.0);
    return mix(uFogColor, c, f);
}
#else
uniform vec4 uFog; // end, slope, offset: how much of the surface shows is (end - d) * slope + offset
vec3 fogAt(vec3 c, float d) { return mix(uFogColor, c, clamp((uFog.x - d) * uFog.y + uFog.z, 0.0, 1.0)); }
vec3 applyFog(vec3 c, vec3 p) { return fogAt(c, length(p - uFogEye)); }
#endif
)";

// Locations 0 to 4 come from the mesh buffer laid out in gpuMesh(), and 5 to 10 from the instance
// buffer that submit() points at; a change here needs the same change there. For an instance, the
// instance's light mask replaces the vertex masks. Coordinates taken from the model multiply the
// position by the object's scale: a corner at x = 0.5 on an object scaled by 4 lies at 2 metres. A
// zero scale gives an inverse of 0, which avoids a division by zero.
constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec2 aUv2;
layout(location = 4) in uint aLightMask;
#ifdef INSTANCED
layout(location = 5) in vec4 aModel0; // the instance's model matrix, by column
layout(location = 6) in vec4 aModel1;
layout(location = 7) in vec4 aModel2;
layout(location = 8) in vec4 aModel3;
layout(location = 9) in uint aInstanceMask;
#ifndef WALK_EVERY_LIGHT
layout(location = 10) in vec4 aInstanceColor;
flat out vec4 vInstanceColor; // one colour an instance
#endif
#endif
uniform mat4 uModel;
uniform uint uLightMaskAll;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uUvST;
uniform vec4 uLmST;
#ifndef WALK_EVERY_LIGHT
uniform int uMetreFromModel;
// Texture coordinates in metres on a flat face (p and its normal n in the object's own space
// times its scale): floors and ceilings by x and z, other faces along and up the face.
vec2 metreUv(vec3 p, vec3 n) {
    if (abs(n.y) > 0.999) return p.xz;
    vec3 right = normalize(cross(n, vec3(0.0, 1.0, 0.0)));
    return vec2(dot(p, right), dot(p, cross(right, n)));
}
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vUv2;
flat out uint vLightMask;
#ifdef VERTEX_LIT
out vec3 vLight;
#endif
invariant gl_Position; // the depth pass and the lit pass must land on the same depths
void main() {
#ifdef INSTANCED
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 normalMat = transpose(inverse(mat3(model)));
    uint mask = aInstanceMask;
#ifndef WALK_EVERY_LIGHT
    vInstanceColor = aInstanceColor;
#endif
#else
    mat4 model = uModel;
    mat3 normalMat = uNormalMat;
    uint mask = aLightMask;
#endif
    vec4 w = model * vec4(aPos, 1.0);
    vWorld = w.xyz;
#ifdef WALK_EVERY_LIGHT
    vNormal = normalMat * aNormal;
#else
    vNormal = normalize(normalMat * aNormal); // a flat face's pixels then need no normalize
#endif
    vec2 uv = aUv;
#ifndef WALK_EVERY_LIGHT
    if (uMetreFromModel == 1) {
        vec3 s = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
        vec3 inv = vec3(s.x != 0.0 ? 1.0 / s.x : 0.0, s.y != 0.0 ? 1.0 / s.y : 0.0, s.z != 0.0 ? 1.0 / s.z : 0.0);
        vec3 n = aNormal * inv;
        float len = length(n);
        uv = metreUv(aPos * s, len > 1e-12 ? n / len : vec3(0.0, 1.0, 0.0));
    }
#endif
    vUv = uv * uUvST.xy + uUvST.zw;
    vUv2 = aUv2 * uLmST.xy + uLmST.zw;
    vLightMask = mask | uLightMaskAll;
#ifdef VERTEX_LIT
    vec3 n = normalize(vNormal);
#if defined(SUN) || defined(WALK_EVERY_LIGHT)
    vLight = sceneLight(n, vLightMask) + localLights(vWorld, n, vLightMask);
#else
    vLight = uAmbient + localLights(vWorld, n, vLightMask);
#endif
#endif
    gl_Position = uViewProj * w;
}
)";

// One source for unlit, vertex-lit and pixel-lit meshes. With neither PIXEL_LIT nor VERTEX_LIT
// defined the result is texture times colour plus emission. Emission is added after the lighting,
// so it shows in the dark, but before the fog, which still hides it.
constexpr const char* kMeshFs = R"(
uniform sampler2D uTex;
uniform sampler2D uLightmap;
#ifdef WALK_EVERY_LIGHT
uniform int uUseLightmap;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vUv2;
flat in uint vLightMask;
#if defined(INSTANCED) && !defined(WALK_EVERY_LIGHT)
flat in vec4 vInstanceColor;
#endif
#ifdef VERTEX_LIT
in vec3 vLight;
#endif
out vec4 fragColor;
void main() {
#if defined(INSTANCED) && !defined(WALK_EVERY_LIGHT)
    vec4 albedo = texture(uTex, vUv) * vInstanceColor; // each instance in its material's colour
#else
    vec4 albedo = texture(uTex, vUv) * uColor;
#endif
#if defined(PIXEL_LIT)
#ifdef FLAT_NORMALS
    vec3 n = vNormal; // the same unit normal at each corner of every triangle
#else
    vec3 n = normalize(vNormal);
#endif
#if defined(LIGHTMAP)
    vec3 base = texture(uLightmap, vUv2).rgb;
#elif defined(WALK_EVERY_LIGHT) // as before the lightmapped variant: both sides shaded
    vec3 base = uUseLightmap == 1 ? texture(uLightmap, vUv2).rgb : sceneLight(n, vLightMask);
#elif defined(SUN)
    vec3 base = sceneLight(n, vLightMask); // no lightmap sample where there is none
#else
    vec3 base = uAmbient; // nor the sun, where it reaches no part of the draw
#endif
#ifdef WALK_EVERY_LIGHT
    vec3 c = albedo.rgb * (base + localLights(vWorld, n, vLightMask)) + uEmission;
#else
    // The eye is the fog's eye too: one distance for both.
    vec3 e = uEye - vWorld;
    float e2 = max(dot(e, e), 1e-6);
    float er = inversesqrt(e2);
    vec3 c = albedo.rgb * (base + lampLights(vWorld, n, vLightMask) + eyeLight(n, e, e2, er)) + uEmission;
    fragColor = vec4(fogAt(c, e2 * er), albedo.a);
    return;
#endif
#elif defined(VERTEX_LIT)
    vec3 c = albedo.rgb * vLight + uEmission;
#else
    vec3 c = albedo.rgb + uEmission;
#endif
    fragColor = vec4(applyFog(c, vWorld), albedo.a);
}
)";

// Used with the mesh vertex shader for the depth pass and for counting. Sharing that vertex shader
// is what gives the same depths as the lit draws.
constexpr const char* kPlainFs = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

// Takes world positions without a model matrix, because drawParticles() has already worked out the
// corners.
constexpr const char* kParticleVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPos;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kParticleFs = R"(
uniform sampler2D uTex;
uniform int uUseTexture;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uUseTexture == 1) c *= texture(uTex, vUv);
    else c.a *= smoothstep(0.5, 0.15, length(vUv - vec2(0.5)));
    fragColor = vec4(applyFog(c.rgb, vWorld), c.a);
}
)";

// Maps positions from 0..uScreen to GL's -1..1 with y upward. On a width of 1280, x = 640 lands at
// 0, the centre.
constexpr const char* kScreenVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Text and quads share this shader. A font atlas has one channel, so its red value is the glyph's
// coverage and scales the alpha, while the colour comes from the vertex.
constexpr const char* kScreenFs = R"(
uniform sampler2D uTex;
uniform int uAlphaOnly;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

// Returns 0 and the driver's log in `error` when the source does not compile; the failed shader is
// deleted here. On success the caller owns the shader.
GLuint compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = gl::CreateShader(type);
    const char* text = src.c_str();
    gl::ShaderSource(s, 1, &text, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

namespace {
// Variants of the lit mesh shader, by the defines they take.
constexpr unsigned kLitPerVertex = 1, kLitInstanced = 2, kLitLightmapped = 4, kLitSpots = 8, kLitSun = 16, kLitFlat = 32;
// Turns variant bits into the defines that kLightingGlsl and the mesh shaders test. Without the
// per-vertex bit the mesh is pixel lit: 2 | 4 = 6 gives PIXEL_LIT, INSTANCED and LIGHTMAP.
std::string litDefines(unsigned v) {
    std::string d = v & kLitPerVertex ? "#define VERTEX_LIT\n" : "#define PIXEL_LIT\n";
    if (v & kLitInstanced) d += "#define INSTANCED\n";
    if (v & kLitLightmapped) d += "#define LIGHTMAP\n";
    if (v & kLitSpots) d += "#define SPOT_LIGHTS\n";
    if (v & kLitSun) d += "#define SUN\n";
    if (v & kLitFlat) d += "#define FLAT_NORMALS\n";
    return d;
}
} // namespace

// A linked program and the locations of its uniforms. A location is -1 when the shader lacks that
// uniform or does not use it. GL ignores uploads to -1, so the checks for >= 0 mostly save work.
struct GlRenderer::Program {
    GLuint id = 0;
    // The stamp of the view whose uniforms this program last received. All ones stands for none
    // yet.
    uint64_t viewStamp = ~0ULL;
    GLint uModel, uViewProj, uNormalMat, uUvST, uLmST, uColor, uEmission, uUseLightmap, uTex, uLightmap;
    GLint uAmbient, uDirCount, uDirDir, uDirColor, uLightCount, uLightPos, uLightColor, uLightAxis, uEye, uEyeLight;
    GLint uFog, uFogColor, uFogEye, uUseTexture, uScreen, uAlphaOnly, uLightMaskAll, uMetreFromModel;

    bool build(const std::string& defines, const char* vs, const char* fs, bool lighting, std::string& error) {
        // The head comes first because #version must open the source, and the defines must precede
        // the text that tests them. Array sizes and DIR_BIT are written from the C++ constants,
        // which keeps the shader and the uploads in step.
        const std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n#define MAX_LIGHTS " +
                                 std::to_string(renderAsBefore() ? kMaxLightsPerDraw : kMaxLightsPerBatch) +
                                 "\n#define MAX_DIRECTIONAL " +
                                 std::to_string(kMaxDirectionalLights) + "\n#define DIR_BIT " +
                                 std::to_string(kDirectionalMaskBit) + "\n" +
                                 (renderAsBefore() ? "#define WALK_EVERY_LIGHT\n" : "") + defines;
        const std::string light = lighting ? kLightingGlsl : "";
        GLuint v = compile(GL_VERTEX_SHADER, head + light + vs, error);
        if (!v) return false;
        GLuint f = compile(GL_FRAGMENT_SHADER, head + light + kFogGlsl + fs, error);
        if (!f) {
            gl::DeleteShader(v);
            return false;
        }
        id = gl::CreateProgram();
        gl::AttachShader(id, v);
        gl::AttachShader(id, f);
        gl::LinkProgram(id);
        // The shaders are still attached, so GL only marks them now and frees them together with
        // the program.
        gl::DeleteShader(v);
        gl::DeleteShader(f);
        GLint ok = 0;
        gl::GetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            gl::GetProgramInfoLog(id, sizeof log, nullptr, log);
            error = std::string("link: ") + log;
            return false;
        }
        auto u = [&](const char* n) { return gl::GetUniformLocation(id, n); };
        uModel = u("uModel"), uViewProj = u("uViewProj"), uNormalMat = u("uNormalMat"), uUvST = u("uUvST");
        uLmST = u("uLmST"), uColor = u("uColor"), uEmission = u("uEmission"), uUseLightmap = u("uUseLightmap");
        uTex = u("uTex"), uLightmap = u("uLightmap"), uAmbient = u("uAmbient"), uDirCount = u("uDirCount");
        uDirDir = u("uDirDir"), uDirColor = u("uDirColor"), uLightCount = u("uLightCount"), uLightPos = u("uLightPos");
        uLightColor = u("uLightColor"), uLightAxis = u("uLightAxis"), uEye = u("uEye"), uEyeLight = u("uEyeLight");
        uFog = u("uFog"), uFogColor = u("uFogColor"), uFogEye = u("uFogEye"), uUseTexture = u("uUseTexture");
        uScreen = u("uScreen"), uAlphaOnly = u("uAlphaOnly"), uLightMaskAll = u("uLightMaskAll");
        uMetreFromModel = u("uMetreFromModel");
        // Uniform1i acts on the program in use. The units are fixed here once: 0 for the main
        // texture and 1 for the lightmap, as drawItem() binds them.
        gl::UseProgram(id);
        if (uTex >= 0) gl::Uniform1i(uTex, 0);
        if (uLightmap >= 0) gl::Uniform1i(uLightmap, 1);
        return true;
    }
};

GlRenderer::GlRenderer() = default;

// Needs the GL context to be current still, which is why DesktopBackend resets the renderer before
// it deletes the context.
GlRenderer::~GlRenderer() {
    if (!unlit_) return; // never initialised: no context to free in
    for (auto& [id, m] : meshes_) {
        gl::DeleteVertexArrays(1, &m.vao);
        gl::DeleteBuffers(1, &m.vbo);
        gl::DeleteBuffers(1, &m.ibo);
    }
    // The entry of a texture that could not be read holds white_, so white_ may be deleted here
    // and again below. GL ignores names that no longer exist.
    for (auto& [name, t] : textures_) gl::DeleteTextures(1, &t);
    for (auto& [px, f] : fonts_) gl::DeleteTextures(1, &f.texture);
    gl::DeleteTextures(1, &white_);
    for (Stream* s : {&particleStream_, &screenStream_}) {
        gl::DeleteVertexArrays(1, &s->vao);
        gl::DeleteBuffers(1, &s->vbo);
    }
    gl::DeleteBuffers(1, &instanceVbo_);
    // These names are 0 if no smaller target was ever made, and GL ignores 0.
    gl::DeleteFramebuffers(1, &sceneFbo_);
    gl::DeleteRenderbuffers(1, &sceneColor_);
    gl::DeleteRenderbuffers(1, &sceneDepth_);
    for (auto* p : {&unlit_, &particles_, &screen_, &unlitInstanced_, &plain_, &plainInstanced_})
        if (*p) gl::DeleteProgram((*p)->id);
    for (auto& [variant, p] : litPrograms_)
        if (p) gl::DeleteProgram(p->id);
}

// Builds what drawing needs: shader programs, the white texture, the vertex streams and the font.
// A shader that fails to build makes it return false with the reason. An unreadable font is only
// logged, and drawing goes on without text.
bool GlRenderer::init(const std::string& fontPath, std::string& error) {
    auto make = [&](std::unique_ptr<Program>& p, const char* defines, const char* vs, const char* fs, bool lighting,
                    const char* what) {
        p = std::make_unique<Program>();
        std::string err;
        if (p->build(defines, vs, fs, lighting, err)) return true;
        error = std::string(what) + ": " + err;
        return false;
    };
    if (!make(unlit_, "", kMeshVs, kMeshFs, true, "unlit shader") ||
        !make(unlitInstanced_, "#define INSTANCED\n", kMeshVs, kMeshFs, true, "instanced unlit shader") ||
        !make(plain_, "", kMeshVs, kPlainFs, true, "depth shader") ||
        !make(plainInstanced_, "#define INSTANCED\n", kMeshVs, kPlainFs, true, "instanced depth shader") ||
        !make(particles_, "", kParticleVs, kParticleFs, false, "particle shader") ||
        !make(screen_, "", kScreenVs, kScreenFs, false, "screen shader")) {
        return false;
    }
    // The lit ones most draws take, made now so a fault shows at the start; the rest when
    // first drawn with.
    for (unsigned v : {0u, kLitPerVertex, kLitInstanced, kLitPerVertex | kLitInstanced, kLitLightmapped,
                       kLitLightmapped | kLitInstanced}) {
        // litProgram() falls back on these six when a variant with extras does not build, so none
        // of them may be dropped from the list.
        auto p = std::make_unique<Program>();
        std::string err;
        if (!p->build(litDefines(v), kMeshVs, kMeshFs, true, err)) {
            error = "lit shader (" + litDefines(v) + "): " + err;
            return false;
        }
        litPrograms_[v] = std::move(p);
    }
    // The screen shader has no fog; its applyFog is unused, so nothing else differs.

    // Mesa's software rasteriser bins a frame's draws on this thread and shades them on its
    // own threads only once the frame is flushed: flushing every few dozen draws lets them
    // shade the first part while the rest is binned. A GPU (a phone's above all, which keeps
    // the frame in tiles) is better off with one flush a frame.
    const auto* glRenderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    if (!renderAsBefore() && glRenderer && std::string_view(glRenderer).find("llvmpipe") != std::string_view::npos)
        flushEvery_ = kSoftwareFlushDraws, firstFlush_ = kSoftwareFirstFlushDraws;

    // One white texel, bound wherever there is no image: for an empty name, an unreadable file or
    // a draw without a lightmap. Multiplying by it changes nothing, so the shaders need no case
    // for a missing texture.
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    const uint8_t px[4] = {255, 255, 255, 255};
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // GL's default minifying filter reads mip levels. This texture has one level only and would
    // count as incomplete with it.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Describes interleaved float attributes, one for each size given. {3, 2, 4} makes 9 floats, a
    // stride of 36 bytes and offsets 0, 12 and 20. VertexAttribPointer stores the buffer bound at
    // that moment in the vertex array, so the buffer is bound first.
    auto stream = [](Stream& s, std::initializer_list<int> sizes) {
        gl::GenVertexArrays(1, &s.vao);
        gl::GenBuffers(1, &s.vbo);
        gl::BindVertexArray(s.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, s.vbo);
        int stride = 0;
        for (int n : sizes) stride += n;
        int offset = 0, index = 0;
        for (int n : sizes) {
            gl::EnableVertexAttribArray(GLuint(index));
            gl::VertexAttribPointer(GLuint(index), n, GL_FLOAT, GL_FALSE, stride * 4,
                                    reinterpret_cast<const void*>(intptr_t(offset * 4)));
            offset += n;
            ++index;
        }
        gl::BindVertexArray(0);
    };
    gl::GenBuffers(1, &instanceVbo_);
    // Position, texture coordinates, colour. drawParticles() writes 9 floats a vertex in this
    // order.
    stream(particleStream_, {3, 2, 4});
    // drawScreen() and drawText() write 8 floats a vertex in this order.
    stream(screenStream_, {2, 2, 4});

    const std::string fontFile = fontPath.empty() ? kDefaultFont : fontPath;
    std::ifstream in(fontFile, std::ios::binary);
    fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Raw bytes that hold the stbtt_fontinfo. After stbtt_InitFont it points into fontData_, so
    // fontData_ must not be changed or moved while the font is in use.
    fontInfo_.resize(sizeof(stbtt_fontinfo));
    auto* info = reinterpret_cast<stbtt_fontinfo*>(fontInfo_.data());
    if (fontData_.empty() || !stbtt_InitFont(info, fontData_.data(), stbtt_GetFontOffsetForIndex(fontData_.data(), 0))) {
        logError("font ", fontFile, " could not be read; screen text will not show");
        // Empty font data is the sign for "no font": font() then returns null, measureText()
        // estimates and drawText() draws nothing.
        fontData_.clear();
    }
    return true;
}

void GlRenderer::setDrawableSize(int w, int h) {
    // A minimised window can report 0; at least one pixel keeps the target sizes and the divisions
    // by them valid.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
}

void GlRenderer::setRenderScale(float scale) {
    // NaN and infinity become 1, since clamp would let NaN through. A scale of 0.1 is raised to
    // 0.25.
    renderScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

// At full size the views go straight into the window's framebuffer. Otherwise they go into an
// offscreen target that is made on first use and gets new storage only when its size changes.
// False means that the window is bound after all and the caller must use the full size.
bool GlRenderer::bindSceneTarget(int w, int h) {
    if (w == width_ && h == height_) {
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        return true;
    }
    if (!sceneFbo_) {
        gl::GenFramebuffers(1, &sceneFbo_);
        gl::GenRenderbuffers(1, &sceneColor_);
        gl::GenRenderbuffers(1, &sceneDepth_);
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    if (sceneW_ != w || sceneH_ != h) {
        sceneW_ = w;
        sceneH_ = h;
        gl::BindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        gl::BindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
        gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    }
    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logErrorOnce("render scale: the smaller target is incomplete; drawing at the window's size");
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        // Later frames then skip the offscreen target until setRenderScale() is called again.
        renderScale_ = 1;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- resources
GlRenderer::Program* GlRenderer::litProgram(unsigned variant) {
    // Variants are kept by their bits, so each combination that builds is compiled once.
    if (auto it = litPrograms_.find(variant); it != litPrograms_.end()) return it->second.get();
    auto p = std::make_unique<Program>();
    std::string err;
    if (!p->build(litDefines(variant), kMeshVs, kMeshFs, true, err)) {
        // Drawn by the variant without the extras rather than not at all.
        logErrorOnce("lit shader (", litDefines(variant), "): ", err);
        p.reset();
        // Masking leaves per-vertex, instanced and lightmapped. programFor() does not combine
        // per-vertex with lightmapped, so what remains is one of the six that init() built, and
        // at() finds it.
        return litPrograms_.at(variant & (kLitPerVertex | kLitInstanced | kLitLightmapped)).get();
    }
    return (litPrograms_[variant] = std::move(p)).get();
}

GlRenderer::Program* GlRenderer::programFor(const Material& m, bool instanced, bool lightmapped, bool spots, bool sun,
                                            bool flat) {
    // The renderer before works every cone, the sun and each pixel's normal out on every lit draw.
    const unsigned extra =
        renderAsBefore() ? 0u : (spots ? kLitSpots : 0u) | (sun ? kLitSun : 0u) | (flat ? kLitFlat : 0u);
    // An opaque, instanced draw in the sun has the bits 2 | 16 = 18. Vertex-lit materials do not
    // get the lightmap bit, and the kinds not listed below use the unlit programs.
    const unsigned shape = instanced ? kLitInstanced : 0u;
    switch (m.shaderOrDefault().kind) {
    case ShaderKind::Opaque:
    case ShaderKind::Transparent: return litProgram(shape | extra | (lightmapped ? kLitLightmapped : 0u));
    case ShaderKind::TransparentVertexLit: return litProgram(shape | extra | kLitPerVertex);
    default: return (instanced ? unlitInstanced_ : unlit_).get();
    }
}

// Uploads a mesh the first time its id is seen and returns the stored copy from then on without
// looking at the mesh's data again. A mesh that fails validation gives null, and callers skip the
// draw.
GlRenderer::GpuMesh* GlRenderer::gpuMesh(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh->id());
    if (it != meshes_.end()) return &it->second;
    std::string err;
    if (!mesh->validate(err)) {
        logErrorOnce("mesh \"", mesh->name, "\" not drawn: ", err);
        return nullptr;
    }
    GpuMesh g;
    // Does not keep the mesh alive; sweepMeshes() frees the GL objects once it has expired.
    g.source = mesh;
    // The OR of the vertex masks. drawItem() uses it to see whether the sun can reach any vertex.
    g.maskUnion = 0;
    // Flat when each triangle's corners share one normal (boxes, and batches of them).
    g.flatTriangles = !mesh->indices.empty();
    for (size_t i = 0; i + 2 < mesh->indices.size() && g.flatTriangles; i += 3) {
        const uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], c = mesh->indices[i + 2];
        // The comparison is exact. Normals that differ slightly make the mesh count as not flat,
        // which costs a normalize for each pixel but not a wrong picture.
        g.flatTriangles = mesh->normals[a] == mesh->normals[b] && mesh->normals[a] == mesh->normals[c];
    }
    g.indexCount = uint32_t(mesh->indices.size());
    const size_t n = mesh->positions.size();
    // 11 values of 4 bytes make 44 bytes a vertex, at offsets 0, 12, 24, 32 and 40.
    constexpr size_t kStride = 11; // position, normal, uv, uv2 as floats; the light mask as bits
    scratch_.resize(n * kStride);
    for (size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kStride];
        const Vec3 p = mesh->positions[i], nr = mesh->normals[i];
        const Vec2 uv = mesh->uvs.empty() ? Vec2(0) : mesh->uvs[i];
        // Without a second set, the lightmap is read with the first.
        const Vec2 uv2 = mesh->uvs2.empty() ? uv : mesh->uvs2[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nr.x, v[4] = nr.y, v[5] = nr.z;
        v[6] = uv.x, v[7] = uv.y, v[8] = uv2.x, v[9] = uv2.y;
        // A mesh without masks lets each light through: all bits are set.
        const uint32_t mask = mesh->lightMasks.empty() ? ~0u : mesh->lightMasks[i];
        g.maskUnion |= mask;
        // The bits are copied unchanged into the float's place. A conversion to float would round
        // large masks; attribute 4 is read back as an integer below.
        std::memcpy(&v[10], &mask, 4);
    }
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
    gl::BindVertexArray(g.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
    // The vertex array records the index buffer bound while it is itself bound, so this has to
    // come between the two BindVertexArray calls.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * 4), mesh->indices.data(), GL_STATIC_DRAW);
    const int sizes[4] = {3, 3, 2, 2};
    int offset = 0;
    for (int a = 0; a < 4; ++a) {
        gl::EnableVertexAttribArray(GLuint(a));
        gl::VertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, GLsizei(kStride * 4),
                                reinterpret_cast<const void*>(intptr_t(offset)));
        offset += sizes[a] * 4;
    }
    gl::EnableVertexAttribArray(4);
    gl::VertexAttribIPointer(4, 1, GL_UNSIGNED_INT, GLsizei(kStride * 4), reinterpret_cast<const void*>(intptr_t(offset)));
    gl::BindVertexArray(0);
    return &meshes_.emplace(mesh->id(), g).first->second;
}

// Frees the GL objects of meshes that nothing else holds any more. drawFrame() calls it every 120
// frames, so they can outlive their mesh for that long.
void GlRenderer::sweepMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            gl::DeleteVertexArrays(1, &it->second.vao);
            gl::DeleteBuffers(1, &it->second.vbo);
            gl::DeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

GLuint GlRenderer::texture(const std::string& contentDir, const std::string& name) {
    // Materials and quads without an image, and emitters without a texture, get the white texel.
    if (name.empty()) return white_;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // Names may carry their extension; without one they are PNGs.
    const bool hasExtension = name.find('.') != std::string::npos;
    // A dot anywhere in the name counts as an extension: "wall" becomes "wall.png", while
    // "wall.jpg" stays as it is.
    const std::string file = contentDir + "/textures/" + name + (hasExtension ? "" : ".png");
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    // Stays white_ if the file cannot be read, and that result is stored under the name as well.
    GLuint t = white_;
    if (!data) {
        logError("texture \"", name, "\": cannot read ", file);
    } else {
        // Our textures are stored top row first; GL wants the bottom row first.
        std::vector<uint8_t> flipped(size_t(w) * size_t(h) * 4);
        // Row y takes source row h - 1 - y: with h = 4, row 0 gets row 3.
        for (int y = 0; y < h; ++y)
            std::memcpy(&flipped[size_t(y) * size_t(w) * 4], data + size_t(h - 1 - y) * size_t(w) * 4, size_t(w) * 4);
        stbi_image_free(data);
        gl::GenTextures(1, &t);
        gl::BindTexture(GL_TEXTURE_2D, t);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        gl::GenerateMipmap(GL_TEXTURE_2D);
        // Bilinear in the nearer mip level: half the texel reads of blending two levels, and at
        // these distances in the fog the step between levels does not show.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                          renderAsBefore() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    textures_.emplace(name, t); // a missing file is reported once and drawn white
    return t;
}

// Returns the glyph atlas for a whole pixel size, baked on first use. Sizes are held to 4..256, so
// larger text is drawn with the 256 pixel glyphs. Null means that there is no font or that the
// glyphs fit no atlas.
GlRenderer::FontSize* GlRenderer::font(int px) {
    if (fontData_.empty()) return nullptr;
    px = std::clamp(px, 4, 256);
    auto it = fonts_.find(px);
    if (it == fonts_.end()) {
        FontSize f;
        f.chars.resize(sizeof(stbtt_packedchar) * kGlyphCount);
        auto* chars = reinterpret_cast<stbtt_packedchar*>(f.chars.data());
        std::vector<uint8_t> bitmap;
        // Tries square atlases of 256, 512 and so on up to 4096, and keeps the first that takes
        // all glyphs.
        for (int side = 256; side <= 4096; side *= 2) {
            // Cleared for each try, because a try that failed may already have drawn some glyphs.
            bitmap.assign(size_t(side) * size_t(side), 0);
            stbtt_pack_context pack;
            // Rows are tightly packed (stride 0), with one empty texel between glyphs so that
            // neighbours do not touch.
            if (!stbtt_PackBegin(&pack, bitmap.data(), side, side, 0, 1, nullptr)) break;
            stbtt_PackSetOversampling(&pack, 1, 1); // baked at the drawn size: crisp as it is
            stbtt_pack_range ranges[std::size(kGlyphRanges)] = {};
            int offset = 0;
            for (size_t i = 0; i < std::size(kGlyphRanges); ++i) {
                ranges[i].font_size = float(px);
                ranges[i].first_unicode_codepoint_in_range = kGlyphRanges[i].first;
                ranges[i].num_chars = kGlyphRanges[i].count;
                // The ranges lie end to end in one array, in the order in which glyphIndex()
                // counts them.
                ranges[i].chardata_for_range = chars + offset;
                offset += kGlyphRanges[i].count;
            }
            const int ok = stbtt_PackFontRanges(&pack, fontData_.data(), 0, ranges, int(std::size(kGlyphRanges)));
            stbtt_PackEnd(&pack);
            if (ok) {
                f.atlasW = f.atlasH = side;
                break;
            }
        }
        if (f.atlasW == 0) return nullptr;
        auto* info = reinterpret_cast<stbtt_fontinfo*>(fontInfo_.data());
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
        // The ascent comes in font units; the scale turns it into pixels. drawText() uses it to
        // get from a line's top to its baseline.
        f.ascent = float(ascent) * stbtt_ScaleForPixelHeight(info, float(px));
        gl::GenTextures(1, &f.texture);
        gl::BindTexture(GL_TEXTURE_2D, f.texture);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, f.atlasW, f.atlasH, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
        // Glyphs are baked at the size they are drawn and placed on whole pixels, so one texel
        // meets one pixel and filtering would only blur them.
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sizes come and go with window resizes and fades; keep the recent ones only.
        if (fonts_.size() >= 24) {
            // The size used longest ago makes room. Its texture is deleted by hand because erasing
            // the entry does not free it. The new size is added afterwards, so 24 is the most that
            // are kept.
            auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                           [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
            gl::DeleteTextures(1, &oldest->second.texture);
            fonts_.erase(oldest);
        }
        it = fonts_.emplace(px, std::move(f)).first;
    }
    it->second.lastUse = frameNo_;
    return &it->second;
}

namespace {
/// Next code point of UTF-8 text; bad bytes read as '?'.
uint32_t nextCodePoint(std::string_view s, size_t& i) {
    // Moves i on by at least one byte, so loops over the text come to an end. "é" is C3 A9: C3
    // announces one more byte and leaves 3 after masking, and (3 << 6) | 0x29 = 0xE9.
    const auto b = uint8_t(s[i++]);
    if (b < 0x80) return b;
    int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return '?';
    uint32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // A sequence cut short gives '?' without taking the byte that broke it; that byte is read
        // as a character of its own next.
        if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (uint8_t(s[i++]) & 0x3F);
    }
    return cp;
}
// Position of a code point in the glyph array: the euro sign 0x20AC comes after 224 + 23 glyphs,
// at 247. Characters outside the ranges get the glyph of '?', 63 - 32 = 31.
int glyphIndex(uint32_t cp) {
    int offset = 0;
    for (const GlyphRange& r : kGlyphRanges) {
        if (cp >= uint32_t(r.first) && cp < uint32_t(r.first + r.count)) return offset + int(cp) - r.first;
        offset += r.count;
    }
    return '?' - kGlyphRanges[0].first;
}
// Gives at least one line, even for empty text, and "a\n" gives "a" and an empty line. The parts
// are views, so the text must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}
// Adds up the advances without kerning. drawText() moves on by the same advances, so measured and
// drawn widths agree.
float lineWidth(const stbtt_packedchar* chars, std::string_view line) {
    float w = 0;
    for (size_t i = 0; i < line.size();) w += chars[glyphIndex(nextCodePoint(line, i))].xadvance;
    return w;
}
} // namespace

bool coversScreen(const ScreenDrawList& list) {
    // The position in the order does not matter: whatever comes after a covering quad is drawn
    // over it, and the views stay hidden either way. Several quads that cover the screen only
    // together are not recognised.
    for (const auto& item : list.order) {
        if (item.isText || size_t(item.index) >= list.quads.size()) continue;
        const ScreenQuad& q = list.quads[size_t(item.index)];
        // A texture may have holes; a plain colour at full alpha has none.
        if (q.texture.empty() && q.color.a >= 1 && q.rectPx.z > 0 && q.rectPx.w > 0 && q.rectPx.x <= 0 &&
            q.rectPx.y <= 0 && q.rectPx.x + q.rectPx.z >= list.screenSize.x && q.rectPx.y + q.rectPx.w >= list.screenSize.y)
            return true;
    }
    return false;
}

Vec2 GlRenderer::measureText(std::string_view text, float fontPx) {
    const auto lines = splitLines(text);
    FontSize* f = font(int(std::lround(fontPx)));
    // The estimate without a font is half the font size for each byte: "Hello" at 20 pixels is
    // taken as 50 wide and 20 high.
    if (!f) return {float(text.size()) * fontPx * 0.5f, float(lines.size()) * fontPx};
    const auto* chars = reinterpret_cast<const stbtt_packedchar*>(f->chars.data());
    float w = 0;
    for (auto l : lines) w = std::max(w, lineWidth(chars, l));
    // The height goes by the size asked for, not by the rounded one used to find the glyphs;
    // drawText() spaces its lines the same way.
    return {w, float(lines.size()) * fontPx};
}

// ---------------------------------------------------------------- frame
void GlRenderer::drawFrame(World& world, const FrameDrawList& frame) {
    ++frameNo_;
    stats_ = {};
    sinceFlush_ = 0; // the last frame ended with a flush of its own
    flushedThisFrame_ = false;
    const std::string& contentDir = world.content().dir();
    // A request to count holds for one frame. That frame is drawn with the plain shader and
    // without particles or the screen list.
    counting_ = countNext_;
    countNext_ = false;
    // Under a plain opaque quad over the whole screen (the day's title card, a fade at its
    // darkest) no view shows: none is drawn, nor a smaller target stretched. The draw list was
    // made all the same.
    const bool covered = !counting_ && !renderAsBefore() && frame.screen && coversScreen(*frame.screen);
    // A 1920x1080 window at scale 0.5 draws its views at 960x540. A covered frame takes the full
    // size, so it needs neither the offscreen target nor the stretch.
    int sw = covered ? width_ : std::max(1, int(std::lround(float(width_) * renderScale_)));
    int sh = covered ? height_ : std::max(1, int(std::lround(float(height_) * renderScale_)));
    if (!bindSceneTarget(sw, sh)) sw = width_, sh = height_;
    gl::Viewport(0, 0, sw, sh);
    // glClear obeys the depth mask, the colour mask and the scissor, so what an earlier frame left
    // behind is reset before the clear.
    gl::DepthMask(GL_TRUE);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::Disable(GL_SCISSOR_TEST);
    // Skipped when the first view clears colour and depth itself in beginView().
    if (counting_ || frame.views.empty() || frame.views.front().camera.clear != CameraClear::SolidColor) {
        gl::ClearColor(0, 0, 0, 1);
        gl::ClearDepthf(1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Set by hand together with the GL state, because drawScreen() leaves blending on at the end
    // of a frame and setBlended() trusts blended_.
    blended_ = false;
    gl::Disable(GL_BLEND);
    for (const ViewDrawList& view : frame.views) {
        if (covered) break;
        setBlended(false); // depth writes on for the clear
        beginView(frame, view);
        gl::Enable(GL_DEPTH_TEST);
        // The lit pass meets the depths that the depth pass wrote, so equal must pass; with
        // GL_LESS the opaque items would vanish.
        gl::DepthFunc(GL_LEQUAL);
        gl::Enable(GL_CULL_FACE);
        gl::CullFace(GL_BACK);
        if (counting_) gl::BlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE);
        else gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depths first (when on): the lit pass then shades only what is seen. Counting adds the depth
        // pass's fragments to green and the lit ones to red.
        if (counting_) gl::ColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_FALSE);
        else gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        if (depthPass_)
            for (const DrawItem& item : view.opaque) drawDepth(frame, view, item);
        gl::ColorMask(GL_TRUE, !counting_, !counting_, !counting_);
        // The queue orders the draws; the shader alone says whether one blends.
        for (const DrawItem& item : view.opaque) drawItem(contentDir, frame, view, item);
        for (const DrawItem& item : view.transparent) drawItem(contentDir, frame, view, item);
        // drawParticles() does not set blending itself. It comes after the solid items, whose
        // depths hide the particles behind them, and writes no depth of its own.
        setBlended(true);
        if (!counting_) drawParticles(contentDir, frame, view);
        // Turns depth writes on again; without them the depth clear below would do nothing.
        setBlended(false);
        if (!view.viewModels.empty()) {
            // Held items: their own depth, so the wall in front of the player cannot cut them.
            gl::ClearDepthf(1);
            gl::Clear(GL_DEPTH_BUFFER_BIT);
            for (const DrawItem& item : view.viewModels) drawItem(contentDir, frame, view, item);
            setBlended(false);
        }
    }
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (counting_) readCounts(sw, sh);
    if (sw != width_ || sh != height_) {
        // Copies the colour only, smoothed by the linear filter. The viewport then goes back to
        // the window's size for the screen list.
        gl::BindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl::BlitFramebuffer(0, 0, sw, sh, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl::Viewport(0, 0, width_, height_);
    }
    // Comes after the stretch, so text and quads keep the window's full resolution at any render
    // scale.
    if (frame.screen && !counting_) drawScreen(contentDir, *frame.screen);
    counting_ = false;
    gl::BindVertexArray(0);
    if (frameNo_ % 120 == 0) sweepMeshes();
    stats_.meshesOnGpu = int(meshes_.size());
    stats_.textures = int(textures_.size());
}

// Returns early when nothing changes. Code that switches blending or depth writes on its own must
// also set blended_, or a later call here would wrongly be skipped.
void GlRenderer::setBlended(bool on) {
    if (blended_ == on) return;
    blended_ = on;
    if (on || counting_) gl::Enable(GL_BLEND);
    else gl::Disable(GL_BLEND);
    gl::DepthMask(on ? GL_FALSE : GL_TRUE); // blended surfaces must not hide what is behind them
}

void GlRenderer::beginView(const FrameDrawList&, const ViewDrawList& view) {
    // A new stamp makes the uniforms held by the programs and the uploaded instances out of date
    // at one stroke.
    ++viewStamp_;
    const CameraView& c = view.camera;
    if (c.clear == CameraClear::SolidColor) {
        if (counting_) gl::ClearColor(0, 0, 0, 0);
        else gl::ClearColor(c.clearColor.r, c.clearColor.g, c.clearColor.b, 1);
        gl::ClearDepthf(1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (c.clear == CameraClear::DepthOnly) {
        gl::ClearDepthf(1);
        gl::Clear(GL_DEPTH_BUFFER_BIT);
    }
}

void GlRenderer::setViewUniforms(Program& p, const FrameDrawList& frame, const ViewDrawList& view) {
    // The program is selected on each call, since the caller's own uniforms go to the program in
    // use. Only the view's uniforms below are skipped when this program has them already.
    gl::UseProgram(p.id);
    if (p.viewStamp == viewStamp_) return;
    p.viewStamp = viewStamp_;
    const CameraView& c = view.camera;
    const RenderSettings& s = frame.settings;
    // Applied from right to left: world to view, then view to clip space.
    const Mat4 viewProj = c.projection * c.view;
    gl::UniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &viewProj[0][0]);
    if (p.uEye >= 0) gl::Uniform3f(p.uEye, c.position.x, c.position.y, c.position.z);
    if (p.uFogEye >= 0) gl::Uniform3f(p.uFogEye, c.position.x, c.position.y, c.position.z);
    if (p.uEyeLight >= 0 && renderAsBefore()) {
        gl::Uniform2f(p.uEyeLight, std::max(0.0f, s.eyeLightIntensity), std::max(0.01f, s.eyeLightRange));
    } else if (p.uEyeLight >= 0) {
        // Held to at least 0.01, so the division is valid. A range of 5 gives 0.04, and the shader
        // then multiplies where it would have to divide.
        const float range = std::max(0.01f, s.eyeLightRange);
        gl::Uniform3f(p.uEyeLight, std::max(0.0f, s.eyeLightIntensity), range, 1 / (range * range));
    }
    if (p.uFog >= 0 && renderAsBefore()) {
        gl::Uniform4f(p.uFog, s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f, 0);
    } else if (p.uFog >= 0) {
        // One line for every case: off shows all, an end at or before 0 fogs all, an end at or
        // before the start is a hard edge at the end, otherwise a ramp from start to end.
        float slope = 0, offset = 1;
        // The defaults, slope 0 and offset 1, give 1 at any distance: no fog. The huge slope makes
        // the hard edge: with the end at 30, distance 29.9 gives 0.1 * 1e30, clamped to 1, and
        // 30.1 gives 0.
        if (s.fog && s.fogEndDistance <= 0) offset = 0;
        else if (s.fog && s.fogEndDistance <= s.fogStartDistance) slope = 1e30f, offset = 0;
        else if (s.fog) slope = 1 / (s.fogEndDistance - s.fogStartDistance), offset = 0;
        gl::Uniform4f(p.uFog, s.fogEndDistance, slope, offset, 0);
    }
    if (p.uFogColor >= 0) gl::Uniform3f(p.uFogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
    if (p.uAmbient >= 0) gl::Uniform3f(p.uAmbient, s.ambientLight.r, s.ambientLight.g, s.ambientLight.b);
}

void GlRenderer::drawItem(const std::string& contentDir, const FrameDrawList& frame, const ViewDrawList& view,
                          const DrawItem& item) {
    // Items without a mesh or a material are passed over, as are those whose mesh cannot be used.
    if (!item.mesh || !item.material) return;
    GpuMesh* g = gpuMesh(item.mesh);
    if (!g) return;
    const Material& m = *item.material;
    const bool instanced = item.instanceCount > 0;
    if (counting_) {
        Program& p = instanced ? *plainInstanced_ : *plain_;
        setViewUniforms(p, frame, view);
        setBlended(m.shaderOrDefault().blended);
        gl::FrontFace(item.mirrored ? GL_CCW : GL_CW);
        gl::UniformMatrix4fv(p.uModel, 1, GL_FALSE, &item.model[0][0]);
        gl::Uniform4f(p.uColor, 1 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1 / 255.0f);
        submit(view, item, *g);
        return;
    }
    // 0 means no lightmap, also when the index lies outside the list, and selects a shader without
    // one. An unreadable lightmap file gives the white texture instead and so counts as a
    // lightmap.
    GLuint lightmap = 0;
    if (item.lightmapIndex >= 0 && size_t(item.lightmapIndex) < frame.settings.lightmaps.size())
        lightmap = texture(contentDir, frame.settings.lightmaps[size_t(item.lightmapIndex)].color);
    // The light slots as the shader takes them, and whether one is a spot light.
    Vec4 pos[kMaxLightsPerBatch], col[kMaxLightsPerBatch], axis[kMaxLightsPerBatch];
    bool spots = false;
    // Slot i belongs to bit i of the light masks, so a light keeps its place whatever the others
    // do. lightCount must not exceed kMaxLightsPerBatch, the length of these arrays.
    for (int i = 0; i < item.lightCount; ++i) {
        const uint16_t index = item.lights[size_t(i)];
        if (index >= frame.pointLights.size()) { // a light that is off: its slot adds nothing
            // The slot is filled and not removed, since closing the gap would move later lights to
            // other mask bits. Black colour makes it add nothing, and -2 marks it as a light
            // without a cone.
            pos[i] = Vec4(0, 0, 0, 1);
            col[i] = Vec4(0, 0, 0, -2);
            axis[i] = Vec4(0, 0, 1, 1);
            continue;
        }
        const PointLightView& l = frame.pointLights[index];
        spots = spots || l.spotCos > -1.5f;
        pos[i] = Vec4(l.position, l.range);
        col[i] = Vec4(l.color, l.spotCos);
        axis[i] = Vec4(l.direction, 0);
        if (!renderAsBefore()) {
            // 1 / range squared. With a range of 5 that is 0.04; at distance 3 the shader gets 1 -
            // 9 * 0.04 = 0.64 and squares it to about 0.41. The lower limit keeps a range of 0
            // from dividing by zero.
            pos[i].w = 1 / std::max(l.range * l.range, 1e-12f);
            // The cone's soft edge runs over its outer quarter (as smoothstep's edges before).
            const float cosCut = l.spotCos > -1.5f ? l.spotCos : -2.0f;
            // For a half cone of cosine 0.8 the soft edge runs from 0.8 to 0.85, so this is 1 /
            // 0.05 = 20 and a direction at 0.825 gets t = 0.5. For a point light cosCut is -2 and
            // this is 1 / 0.75; even the opposite direction (-1) gives 1.33, clamped to 1, so the
            // cone has no effect.
            axis[i].w = 1 / std::max((1 - cosCut) * 0.25f, 1e-6f);
            col[i].w = cosCut;
        }
    }
    // Whether the sun reaches any of it: its mask bits in any instance, any vertex, or all.
    uint32_t masks = item.ignoreLightMasks ? ~0u : g->maskUnion;
    // An instanced draw takes its masks from the instances and not from the vertices, so the union
    // is formed over them.
    if (instanced && !item.ignoreLightMasks) {
        masks = 0;
        for (uint32_t i = item.instanceBegin; i < item.instanceBegin + item.instanceCount && i < view.instances.size(); ++i)
            masks |= view.instances[i].lightMask;
    }
    // One bit for each directional light, starting at kDirectionalMaskBit, just as the shader
    // reads them.
    const uint32_t sunBits = ((1u << kMaxDirectionalLights) - 1u) << kDirectionalMaskBit;
    const bool sun = item.directionalCount > 0 && (masks & sunBits) != 0;
    // The features found above choose the cheapest shader that still shows them: no cones without
    // a spot light, no sun where no mask lets it in.
    Program& p = *programFor(m, instanced, lightmap != 0, spots, sun, g->flatTriangles);
    setViewUniforms(p, frame, view);
    setBlended(m.shaderOrDefault().blended);
    gl::FrontFace(item.mirrored ? GL_CCW : GL_CW); // outward faces turn clockwise in our view
    gl::UniformMatrix4fv(p.uModel, 1, GL_FALSE, &item.model[0][0]);
    // The inverse transpose keeps normals at right angles to their faces when the scale is uneven.
    // Instanced shaders work it out from each instance's matrix.
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
    if (p.uNormalMat >= 0) gl::UniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, &normalMat[0][0]);
    // Coordinates in metres are divided by the tile size: with tiles of 2 metres, 3 metres of wall
    // take 1.5 repeats. The lower limit keeps a tile size of 0 from dividing by zero.
    const Vec2 uvScale = item.metreUvs ? 1.0f / glm::max(m.tileSize, Vec2(1e-3f)) : m.mainTextureScale;
    gl::Uniform4f(p.uUvST, uvScale.x, uvScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    if (p.uMetreFromModel >= 0) gl::Uniform1i(p.uMetreFromModel, item.metreUvsFromModel ? 1 : 0);
    gl::Uniform4f(p.uColor, m.color.r, m.color.g, m.color.b, m.color.a);
    const Color e = m.emission();
    gl::Uniform3f(p.uEmission, e.r, e.g, e.b);

    if (p.uUseLightmap >= 0) gl::Uniform1i(p.uUseLightmap, lightmap ? 1 : 0);
    if (p.uLmST >= 0) {
        const Vec4& so = item.lightmapScaleOffset;
        gl::Uniform4f(p.uLmST, so.x, so.y, so.z, so.w);
    }
    if (p.uLightCount >= 0) {
        // The shader ORs this into the mask, so all ones lets each light through whatever the
        // vertices or instances say.
        if (p.uLightMaskAll >= 0) gl::Uniform1ui(p.uLightMaskAll, item.ignoreLightMasks ? ~0u : 0u);
        if (p.uDirDir >= 0) { // a shader without the sun has none of them
            // Starts at zero because the shader may add up the slots without looking at the count;
            // an unused one must have no colour.
            Vec3 dirs[kMaxDirectionalLights]{}, cols[kMaxDirectionalLights]{};
            for (int i = 0; i < item.directionalCount && i < kMaxDirectionalLights; ++i) {
                const uint16_t index = item.directional[size_t(i)];
                if (index >= frame.directional.size()) continue; // off: adds nothing
                dirs[i] = glm::normalize(frame.directional[index].direction);
                cols[i] = frame.directional[index].color;
            }
            if (p.uDirCount >= 0) gl::Uniform1i(p.uDirCount, std::min(item.directionalCount, kMaxDirectionalLights));
            // Uploads the full arrays, so a slot that this draw does not use cannot keep the light
            // of an earlier draw.
            gl::Uniform3fv(p.uDirDir, kMaxDirectionalLights, &dirs[0].x);
            gl::Uniform3fv(p.uDirColor, kMaxDirectionalLights, &cols[0].x);
        }
        gl::Uniform1i(p.uLightCount, item.lightCount);
        // With a count of 0 the shader masks out the lamps, so older values may stay in the
        // arrays.
        if (item.lightCount > 0) {
            gl::Uniform4fv(p.uLightPos, item.lightCount, &pos[0].x);
            gl::Uniform4fv(p.uLightColor, item.lightCount, &col[0].x);
            if (renderAsBefore()) {
                // The WALK_EVERY_LIGHT shader declares the axis as vec3, and Uniform3fv wants
                // those packed without the fourth number.
                Vec3 axis3[kMaxLightsPerBatch];
                for (int i = 0; i < item.lightCount; ++i) axis3[i] = Vec3(axis[i]);
                gl::Uniform3fv(p.uLightAxis, item.lightCount, &axis3[0].x);
            } else {
                gl::Uniform4fv(p.uLightAxis, item.lightCount, &axis[0].x);
            }
        }
    }
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, lightmap ? lightmap : white_);
    // Unit 0 must be active before texture() is called below: a texture loaded there is bound to
    // the active unit and would push the lightmap off unit 1.
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture(contentDir, m.mainTexture));
    submit(view, item, *g);
}

void GlRenderer::drawDepth(const FrameDrawList& frame, const ViewDrawList& view, const DrawItem& item) {
    // Blended items are left out, since their depth would hide what should show through them.
    if (!item.mesh || !item.material || item.material->shaderOrDefault().blended) return;
    GpuMesh* g = gpuMesh(item.mesh);
    if (!g) return;
    Program& p = item.instanceCount > 0 ? *plainInstanced_ : *plain_;
    setViewUniforms(p, frame, view);
    setBlended(false);
    gl::FrontFace(item.mirrored ? GL_CCW : GL_CW);
    gl::UniformMatrix4fv(p.uModel, 1, GL_FALSE, &item.model[0][0]);
    // The colour mask decides what becomes of this: nothing in a normal frame, the green channel
    // in a counting one.
    gl::Uniform4f(p.uColor, 1 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1 / 255.0f);
    submit(view, item, *g);
}

void GlRenderer::drawn() {
    // With the software rasteriser's values of 16 and 64, the flushes come after draws 16, 80, 144
    // and so on. With flushEvery_ at 0 there are none here. Only draws made by submit() are
    // counted.
    if (flushEvery_ > 0 && ++sinceFlush_ >= (flushedThisFrame_ ? flushEvery_ : firstFlush_)) {
        sinceFlush_ = 0;
        flushedThisFrame_ = true;
        gl::Flush();
    }
}

void GlRenderer::submit(const ViewDrawList& view, const DrawItem& item, const GpuMesh& gm) {
    // Issues the GL draws for an item whose program and uniforms are already set: all instances in
    // one call, the whole mesh, or the listed index ranges one by one.
    const GpuMesh* g = &gm;
    const bool instanced = item.instanceCount > 0;
    gl::BindVertexArray(g->vao);
    if (instanced) {
        // An instance range that runs past the view's list draws nothing, as GL would otherwise
        // read beyond the buffer.
        if (item.instanceBegin + item.instanceCount > view.instances.size()) return;
        gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        if (instancesUploaded_ != viewStamp_) { // once per view, every instance of it
            instancesUploaded_ = viewStamp_;
            gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(view.instances.size() * sizeof(DrawInstance)), view.instances.data(),
                           GL_STREAM_DRAW);
        }
        // ES 3.0 has no draw call that starts at a given instance. Instead the attributes are
        // pointed at the item's first instance, on each draw.
        const uintptr_t base = uintptr_t(item.instanceBegin) * sizeof(DrawInstance);
        // A mat4 attribute takes four locations, one for each column. Divisor 1 moves on once per
        // instance and not once per vertex.
        for (GLuint c = 0; c < 4; ++c) {
            gl::EnableVertexAttribArray(5 + c);
            gl::VertexAttribPointer(5 + c, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                    reinterpret_cast<const void*>(base + offsetof(DrawInstance, model) + c * sizeof(Vec4)));
            gl::VertexAttribDivisor(5 + c, 1);
        }
        gl::EnableVertexAttribArray(9);
        gl::VertexAttribIPointer(9, 1, GL_UNSIGNED_INT, sizeof(DrawInstance),
                                 reinterpret_cast<const void*>(base + offsetof(DrawInstance, lightMask)));
        gl::VertexAttribDivisor(9, 1);
        // Enabled for each instanced draw; shaders that do not declare location 10 ignore it.
        gl::EnableVertexAttribArray(10);
        gl::VertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                                reinterpret_cast<const void*>(base + offsetof(DrawInstance, color)));
        gl::VertexAttribDivisor(10, 1);
        gl::DrawElementsInstanced(GL_TRIANGLES, GLsizei(g->indexCount), GL_UNSIGNED_INT, nullptr, GLsizei(item.instanceCount));
        drawn();
        ++stats_.drawCalls;
        // 12 triangles drawn as 50 instances count as 600.
        stats_.triangles += int64_t(g->indexCount / 3) * item.instanceCount;
        return;
    }
    // No ranges means the whole mesh.
    if (item.rangeCount == 0) {
        gl::DrawElements(GL_TRIANGLES, GLsizei(g->indexCount), GL_UNSIGNED_INT, nullptr);
        drawn();
        ++stats_.drawCalls;
        stats_.triangles += g->indexCount / 3;
    } else {
        for (uint32_t r = item.rangeBegin; r < item.rangeBegin + item.rangeCount && r < view.ranges.size(); ++r) {
            const IndexRange& range = view.ranges[r];
            // A range that reaches past the index buffer is skipped, and the rest are still drawn.
            if (range.first + range.count > g->indexCount) continue;
            gl::DrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(uintptr_t(range.first) * 4));
            // Counted for each range, since each is a GL draw of its own.
            drawn();
            ++stats_.drawCalls;
            stats_.triangles += range.count / 3;
        }
    }
}

void GlRenderer::drawParticles(const std::string& contentDir, const FrameDrawList& frame, const ViewDrawList& view) {
    if (view.particles.empty()) return;
    Program& p = *particles_;
    setViewUniforms(p, frame, view);
    // The squares should show whichever way their corners turn.
    gl::Disable(GL_CULL_FACE);
    // Camera-facing squares: the view's right and up in world space.
    const Mat4 inv = glm::inverse(view.camera.view);
    // The columns of the inverse view matrix are the camera's axes in world space, so the squares
    // always face the camera.
    const Vec3 right = Vec3(inv[0]), up = Vec3(inv[1]);
    gl::BindVertexArray(particleStream_.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, particleStream_.vbo);
    for (const ParticleEmitter* e : view.particles) {
        scratch_.clear();
        const float half = e->size * 0.5f;
        for (const auto& pt : e->particles()) {
            // Goes from 0 at birth to 1 at the end. At age 1 of 4 the particle keeps 0.75 of the
            // emitter's alpha; one with a lifetime of 0 counts as over and is invisible.
            const float life = pt.lifetime > 0 ? pt.age / pt.lifetime : 1;
            const float alpha = e->color.a * (1 - life);
            const Vec3 r = right * half, u = up * half;
            const Vec3 corners[4] = {pt.position - r - u, pt.position + r - u, pt.position + r + u, pt.position - r + u};
            const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Two triangles from four corners, sharing the diagonal from 0 to 2.
            for (int k : {0, 1, 2, 0, 2, 3}) {
                const Vec3& c = corners[k];
                scratch_.insert(scratch_.end(), {c.x, c.y, c.z, uvs[k].x, uvs[k].y, e->color.r, e->color.g, e->color.b, alpha});
            }
        }
        if (scratch_.empty()) continue;
        // One upload and one draw for each emitter, because each may have its own texture.
        gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * 4), scratch_.data(), GL_STREAM_DRAW);
        gl::Uniform1i(p.uUseTexture, e->texture.empty() ? 0 : 1);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, texture(contentDir, e->texture));
        gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(scratch_.size() / 9));
        ++stats_.drawCalls;
    }
    // The held items that follow rely on culling again.
    gl::Enable(GL_CULL_FACE);
}

void GlRenderer::drawScreen(const std::string& contentDir, const ScreenDrawList& list) {
    if (list.order.empty()) return;
    Program& p = *screen_;
    // drawText() relies on the program, the vertex stream and the blending set up here, so it can
    // be called only from within this method.
    gl::UseProgram(p.id);
    gl::Uniform2f(p.uScreen, float(width_), float(height_));
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    setBlended(true);
    // Repeated here because a covered frame leaves the view loop before it sets the blend
    // function.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::BindVertexArray(screenStream_.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, screenStream_.vbo);
    // The list is laid out for its own screen size; stretch it if the window differs.
    const Vec2 scale{list.screenSize.x > 0 ? float(width_) / list.screenSize.x : 1,
                     list.screenSize.y > 0 ? float(height_) / list.screenSize.y : 1};
    // Replaces the value set above. Where the list gives a size this equals it: for a 1280x720
    // list in a 2560x1440 window uScreen is 1280x720, and x = 640 still lands in the middle.
    gl::Uniform2f(p.uScreen, float(width_) / scale.x, float(height_) / scale.y);
    // Later entries are painted over earlier ones; the depth test is off, so the order alone
    // decides.
    for (const auto& item : list.order) {
        if (item.isText) {
            if (size_t(item.index) < list.texts.size()) drawText(list.texts[size_t(item.index)]);
            continue;
        }
        if (size_t(item.index) >= list.quads.size()) continue;
        const ScreenQuad& q = list.quads[size_t(item.index)];
        // Invisible and empty quads are skipped. One with a negative size is still drawn, since
        // culling is off.
        if (q.color.a <= 0 || q.rectPx.z == 0 || q.rectPx.w == 0) continue;
        const float x0 = q.rectPx.x, y0 = q.rectPx.y, x1 = x0 + q.rectPx.z, y1 = y0 + q.rectPx.w;
        const Color& c = q.color;
        // Two triangles. uv.xy belongs to the corner at x, y and uv.zw to the opposite one.
        const float v[] = {x0, y0, q.uv.x, q.uv.y, c.r, c.g, c.b, c.a, x1, y0, q.uv.z, q.uv.y, c.r, c.g, c.b, c.a,
                           x1, y1, q.uv.z, q.uv.w, c.r, c.g, c.b, c.a, x0, y0, q.uv.x, q.uv.y, c.r, c.g, c.b, c.a,
                           x1, y1, q.uv.z, q.uv.w, c.r, c.g, c.b, c.a, x0, y1, q.uv.x, q.uv.w, c.r, c.g, c.b, c.a};
        // Set for each quad, because a text run before it may have left this at 1.
        gl::Uniform1i(p.uAlphaOnly, 0);
        gl::ActiveTexture(GL_TEXTURE0);
        gl::BindTexture(GL_TEXTURE_2D, texture(contentDir, q.texture));
        gl::BufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
        gl::DrawArrays(GL_TRIANGLES, 0, 6);
        ++stats_.drawCalls;
    }
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
}

void GlRenderer::drawText(const ScreenTextRun& run) {
    if (run.text.empty() || run.color.a <= 0 || run.fontPx <= 0) return;
    // Glyphs exist for whole sizes only, so 17.6 is drawn with those of 18.
    FontSize* f = font(int(std::lround(run.fontPx)));
    if (!f) return;
    const auto* chars = reinterpret_cast<const stbtt_packedchar*>(f->chars.data());
    const auto lines = splitLines(run.text);
    std::vector<float> widths;
    float boxW = 0;
    for (auto l : lines) {
        // Each line's width is kept, so that centred and right-aligned lines can each be placed on
        // their own.
        widths.push_back(lineWidth(chars, l));
        boxW = std::max(boxW, widths.back());
    }
    const float lineH = run.fontPx;
    const float boxH = lineH * float(lines.size());
    // Anchors 0 to 8 run left to right, then top to bottom: 5 gives column 2 (right) and row 1
    // (middle). Values outside are held to the nearest.
    const int col = std::clamp(run.anchor, 0, 8) % 3, row = std::clamp(run.anchor, 0, 8) / 3;
    // Top of the text box with y upward. Two lines of 20 pixels make a box 40 high, so a middle
    // anchor puts the top 20 above the position and a top anchor puts it at the position.
    const float top = run.positionPx.y + (row == 0 ? 0 : row == 1 ? boxH * 0.5f : boxH);
    const Color& c = run.color;
    scratch_.clear();
    for (size_t li = 0; li < lines.size(); ++li) {
        const float w = widths[li];
        // Whole pixels for the start and the baseline match the unfiltered atlas; a fraction would
        // make glyphs uneven.
        float x = std::round(run.positionPx.x - (col == 0 ? 0 : col == 1 ? w * 0.5f : w));
        const float baseline = std::round(top - f->ascent - lineH * float(li));
        float y = 0;
        for (size_t i = 0; i < lines[li].size();) {
            stbtt_aligned_quad q;
            // Returns the glyph's box and moves x on by its advance. The last argument snaps the
            // box to whole pixels.
            stbtt_GetPackedQuad(chars, f->atlasW, f->atlasH, glyphIndex(nextCodePoint(lines[li], i)), &x, &y, &q, 1);
            // Packed quads run y down from the baseline; ours run up.
            const float x0 = q.x0, x1 = q.x1, y0 = baseline - q.y1, y1 = baseline - q.y0;
            // The lower edge y0 goes with t1 and the upper edge with t0, because the atlas rows
            // also run downward.
            const float quad[] = {x0, y0, q.s0, q.t1, x1, y0, q.s1, q.t1, x1, y1, q.s1, q.t0,
                                  x0, y0, q.s0, q.t1, x1, y1, q.s1, q.t0, x0, y1, q.s0, q.t0};
            for (int k = 0; k < 6; ++k)
                scratch_.insert(scratch_.end(), {quad[k * 4], quad[k * 4 + 1], quad[k * 4 + 2], quad[k * 4 + 3], c.r, c.g, c.b, c.a});
        }
    }
    if (scratch_.empty()) return;
    Program& p = *screen_;
    // Stays set afterwards; drawScreen() resets it before its next quad.
    gl::Uniform1i(p.uAlphaOnly, 1);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, f->texture);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * 4), scratch_.data(), GL_STREAM_DRAW);
    // 8 floats a vertex. A whole run is a single draw, however many lines it has.
    gl::DrawArrays(GL_TRIANGLES, 0, GLsizei(scratch_.size() / 8));
    ++stats_.drawCalls;
}

// ---------------------------------------------------------------- read back
void GlRenderer::readCounts(int w, int h) {
    // Must run while the views' target is still bound, before the stretch over the window.
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    double lit = 0, depth = 0;
    for (size_t i = 0; i < raw.size(); i += 4) {
        lit += raw[i];
        depth += raw[i + 1];
    }
    // The results are the mean red and green byte values: a red sum of 150 over 100 pixels gives
    // 1.5.
    const double n = double(w) * double(h);
    stats_.shadedPerPixel = lit / n;
    stats_.depthPerPixel = depth / n;
}

// Reads the framebuffer that is bound, which after drawFrame() is the window's. Call it before the
// swap, since the back buffer's contents are not defined after one.
bool GlRenderer::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    w = width_;
    h = height_;
    std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // An error left over from earlier GL calls also ends up here and makes this return false.
    if (gl::GetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = size_t(w) * 4;
    // GL returns the bottom row first and image files want the top row first: with h = 4, row 0 is
    // taken from row 3.
    for (int y = 0; y < h; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(h - 1 - y) * row], row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255; // the window has no use for alpha
    return true;
}

bool GlRenderer::writeScreenshot(const std::string& path) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) {
        logError("screenshot: reading the frame failed");
        return false;
    }
    // The last argument is the length of a row in bytes, 4 for each pixel without padding. stb
    // returns 0 when it cannot write the file.
    if (!stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4)) {
        logError("screenshot: cannot write ", path);
        return false;
    }
    return true;
}

} // namespace engine
