/*
 * Holds the GLSL text for lit models, their depth and height passes, the background, particles and
 * UI quads. A vertex and a fragment source work together through the names of their in and out
 * variables, and the attribute locations are fixed numbers that the vertex setup has to match. The
 * model, depth and height shaders put position at 0 and the four model matrix columns at 4 to 7,
 * so one vertex layout can serve all three. The height shader writes world height to red, the
 * channel the model shader reads from uHeightMap. Particle and UI colours come out premultiplied.
 */
#pragma once

// The renderer's shader sources (GLSL shared by ES 3.00 and desktop 3.30; GlProgram adds the
// version line).
namespace platform::gl::detail {

// The model matrix arrives as four column attributes and the tint as a fifth, all meant to advance
// per instance. MapPoint takes clip space -1..1 to texture space 0..1, so 0 becomes 0.5; depth is
// mapped the same way for the shadow comparison. Normals go through mat3(model), which keeps them
// perpendicular under rotation and uniform scale; their length is restored in the fragment shader.
// A zero normal would break the normalize in the shadow offset.
inline constexpr const char* kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGloss;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat4 uSkyViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vGloss;
out vec3 vShadowPoint;
out vec3 vSkyPoint;

// The light's maps are orthographic, so a point's place in them is an affine function of the
// world position: computed here and interpolated, it is exact, and no fragment multiplies a matrix.
vec3 MapPoint(mat4 viewProj, vec3 world) {
    vec4 p = viewProj * vec4(world, 1.0);
    return p.xyz / p.w * 0.5 + 0.5;
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * aNormal;
    vColor = aColor * iTint;
    vGloss = aGloss;
    // Offset along the normal against shadow acne.
    vShadowPoint = MapPoint(uLightViewProj, world.xyz + normalize(vNormal) * 0.03);
    vSkyPoint = MapPoint(uSkyViewProj, world.xyz);
    gl_Position = uViewProj * world;
}
)";

// uLightDir points from the light into the scene, hence the minus. Diffuse light wraps past the
// edge: a dot of -0.3 gives 0, 0 gives about 0.23 and 1 gives 1. Full shadow still leaves 28% of
// the direct light but removes the highlight. Points outside a map count as lit and open. SkyOpen
// darkens by depth below the surface: 0.5 gives 0.4, 1 gives 0.3, and from 2.5 on it is 1 again.
// Back faces flip their normal, so both sides are lit. With ONE_SHADOW_TAP the early return makes
// the loop unreachable.
inline constexpr const char* kModelFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vGloss;
in vec3 vShadowPoint;
in vec3 vSkyPoint;
out vec4 fragColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform sampler2D uHeightMap;

bool Inside(vec3 c) {
    return c.x > 0.0 && c.x < 1.0 && c.y > 0.0 && c.y < 1.0 && c.z < 1.0;
}

float Shadow() {
    vec3 c = vShadowPoint;
    if (!Inside(c)) {
        return 1.0;
    }
#ifdef ONE_SHADOW_TAP
    // The lookup filters four texels itself: an edge a little harder than the nine taps' below,
    // at a ninth of the cost (texture lookups are most of a fragment's cost on a software renderer).
    return texture(uShadowMap, vec3(c.xy, c.z - 0.002));
#endif
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            sum += texture(uShadowMap, vec3(c.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, c.z - 0.002));
        }
    }
    return sum / 9.0;
}

// How open the point is to the sky: how far it lies below the blurred top surface around it, so
// the inside of the heap and the floor beside it darken (a cheap ambient occlusion).
float SkyOpen(vec3 world) {
    vec3 c = vSkyPoint;
    if (!Inside(c)) {
        return 1.0;
    }
    float below = texture(uHeightMap, c.xy).r - world.y;
    // Only what is close above hides the sky: something high overhead (a falling item) does not.
    return 1.0 - clamp(below * 1.2, 0.0, 0.7) * (1.0 - smoothstep(1.2, 2.5, below));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 l = -normalize(uLightDir);
    vec3 v = normalize(uCameraPos - vWorld);
    float diffuse = clamp((dot(n, l) + 0.3) / 1.3, 0.0, 1.0);
    float shadow = Shadow();
    float sky = SkyOpen(vWorld);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), mix(8.0, 72.0, vGloss)) * vGloss * shadow;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.22 * sky;
    vec3 hemisphere = mix(uAmbient * 0.75, uAmbient * 1.3, n.y * 0.5 + 0.5);
    vec3 light = hemisphere * mix(0.5, 1.0, sky) * 0.8 + uLightColor * diffuse * mix(0.28, 1.0, shadow) * 0.68;
    vec3 color = vColor.rgb * light + uLightColor * specular * 0.55 + vec3(rim);
    fragColor = vec4(color, vColor.a);
}
)";

// Prepended to kModelFragment for the low quality.
inline constexpr const char* kOneShadowTap = "#define ONE_SHADOW_TAP\n";

// Must compute the position as kModelVertex does, or shadows would drift from their objects;
// normals, colours and tints aren't needed here.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// The colour is a constant because the depth buffer, filled by the rasteriser, carries the result.
inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Passes on the height in world units, not depth, so that the model shader can subtract its own
// world.y from it directly.
inline constexpr const char* kHeightVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
out float vHeight;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vHeight = world.y;
    gl_Position = uViewProj * world;
}
)";

// Heights below 0 are stored as 0. A height of 1.5 survives only in a float target; a normalised
// format would cut it to 1.
inline constexpr const char* kHeightFragment = R"(
in float vHeight;
out vec4 fragColor;
void main() {
    fragColor = vec4(max(vHeight, 0.0), 0.0, 0.0, 1.0);
}
)";

// A triangle that covers the screen, with UVs 0..1 over it (for the sky and the blur passes).
inline constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Blends from uBottom at vUv.y = 0 to uTop at 1. The vignette is 1 in the centre, 0.91 at the
// middle of an edge and 0.82 in a corner.
inline constexpr const char* kBackgroundFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform vec3 uTop;
uniform vec3 uBottom;
void main() {
    vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, vUv.y));
    float vignette = 1.0 - 0.18 * dot(vUv - 0.5, vUv - 0.5) * 2.0;
    fragColor = vec4(c * vignette, 1.0);
}
)";

// Builds a camera-facing quad from gl_VertexID alone: 0 to 3 give (-1,-1), (1,-1), (-1,1) and
// (1,1), a triangle strip. It therefore needs four vertices starting at 0, with both attributes
// advancing per instance. The w component is half the side when uRight and uUp have length 1, so
// 0.2 gives a quad 0.4 wide.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vCorner = corner;
    vColor = iColor;
    vec3 world = iPositionSize.xyz + (uRight * corner.x + uUp * corner.y) * iPositionSize.w;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// A round spot: full alpha up to 0.55 of the radius, half at 0.775, none from 1 on, so the quad's
// corners are discarded. The premultiplied output needs a blend with a source factor of ONE.
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    if (a <= 0.003) {
        discard;
    }
    fragColor = vec4(vColor.rgb * a, a);
}
)";

// vLocal is the pixel offset from the centre before rotation, so the fragment shader measures the
// shape along its own axes while the quad turns counterclockwise. It includes the padding and so
// can exceed uHalf. Positions count from the bottom-left corner: x = 200 on a screen 800 wide
// becomes -0.5.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
uniform vec2 uCenter;
uniform vec2 uHalf;
uniform float uPad;
uniform float uRotation;
uniform vec2 uScreen;
out vec2 vLocal;
void main() {
    vec2 local = aCorner * (uHalf + vec2(uPad));
    vLocal = local;
    float c = cos(uRotation);
    float s = sin(uRotation);
    vec2 p = uCenter + vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    gl_Position = vec4(p / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Output is premultiplied (blend ONE, ONE_MINUS_SRC_ALPHA); text textures come premultiplied.
inline constexpr const char* kUiFragment = R"(
in vec2 vLocal;
out vec4 fragColor;
uniform vec2 uHalf;
uniform int uShape;
uniform float uRadius;
uniform vec4 uColor;
uniform vec4 uOutlineColor;
uniform float uOutline;
uniform int uFillMethod;
uniform int uFillOrigin;
uniform float uFill;
uniform int uTextured;
uniform sampler2D uTexture;

float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

float Ellipse(vec2 p, vec2 ab) {
    return (length(p / ab) - 1.0) * min(ab.x, ab.y);
}

float Filled() {
    vec2 uv = vLocal / max(uHalf, vec2(0.0001)) * 0.5 + 0.5;
    float u = 0.0;
    if (uFillMethod == 0) {
        u = uFillOrigin == 1 ? 1.0 - uv.x : uv.x;
    } else if (uFillMethod == 1) {
        u = uFillOrigin == 3 ? 1.0 - uv.y : uv.y;
    } else {
        u = fract(atan(vLocal.x, vLocal.y) / 6.2831853 + 1.0);
    }
    return u <= uFill ? 1.0 : 0.0;
}

void main() {
    if (uTextured == 1) {
        vec2 uv = vec2(vLocal.x / uHalf.x * 0.5 + 0.5, 0.5 - vLocal.y / uHalf.y * 0.5);
        vec4 t = texture(uTexture, uv);
        fragColor = t * vec4(uColor.rgb * uColor.a, uColor.a);
        return;
    }
    float d;
    if (uShape == 2) {
        d = Ellipse(vLocal, uHalf);
    } else {
        float r = uShape == 1 ? min(uRadius, min(uHalf.x, uHalf.y)) : 0.0;
        d = RoundBox(vLocal, uHalf, r);
    }
    float coverage = clamp(0.5 - d, 0.0, 1.0) * Filled();
    vec4 c = uColor;
    if (uOutline > 0.0) {
        c = mix(uOutlineColor, uColor, clamp(0.5 - (d + uOutline), 0.0, 1.0));
    }
    float a = c.a * coverage;
    if (a <= 0.0) {
        discard;
    }
    fragColor = vec4(c.rgb * a, a);
}
)";

}  // namespace platform::gl::detail
