/*
 * Draws frames with OpenGL ES 3 through three shader programs: sky, instanced meshes and sprites.
 * Create() needs a current context and builds the programs, stream buffers and white texture.
 * BeginFrame() then clears the target, keeps the frame constants and sets the uniforms and depth
 * state that the draw calls rely on. Those calls take GPU copies of meshes and textures from
 * caches keyed by id, uploading again when a version differs, and append their instances or
 * vertices to a stream buffer. EndFrame() logs a GL error and periodically frees cache entries
 * left unused.
 */
#include "engine/render/GlRenderBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace zb {
namespace {

// Locations 0 to 2 advance per vertex and 3 to 8 per instance; they must match MeshFor() and
// DrawMeshInstances(). For the normal, an axis scaled by 2 divides by 4 and is multiplied by 2
// again, giving the 1/2 an inverse-transpose needs; the 1e-8 floor avoids dividing by zero on a
// flattened axis. In the outline pass iHighlight.x is the distance a vertex moves along its world
// normal; otherwise uOutline is 0 and nothing moves.
constexpr const char* kMeshVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iTint;
layout(location = 8) in vec4 iHighlight;
uniform mat4 uViewProj;
uniform vec4 uUvTransform;
uniform float uOutline;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTint;
out vec4 vHighlight;
out vec3 vWorld;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    // Inverse-transpose of a rotation-scale matrix: divide by the squared column lengths.
    vec3 s2 = max(vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz)), vec3(1e-8));
    vec3 n = normalize(mat3(m) * (aNormal / s2));
    vec4 w = m * vec4(aPos, 1.0);
    w.xyz += n * (uOutline * iHighlight.x);
    vNormal = n;
    vUv = aUv * uUvTransform.zw + uUvTransform.xy;
    vTint = iTint;
    vHighlight = iHighlight;
    vWorld = w.xyz;
    gl_Position = uViewProj * w;
}
)";

// The order of the steps matters: the highlight is mixed in after light and emission, so lighting
// does not darken it, and fog comes last and covers everything before it. With fog from 10 to 30,
// a fragment 15 away gets a quarter fog. An outline returns early with the plain tint colour,
// without light, texture or fog. Normals flip on back faces so double-sided materials are lit from
// the visible side.
constexpr const char* kMeshFs = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTint;
in vec4 vHighlight;
in vec3 vWorld;
uniform sampler2D uTex;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUnlit;
uniform float uOutline;
uniform vec3 uAmbient;
uniform vec3 uLightDir[2];
uniform vec3 uLightColor[2];
uniform int uLightCount;
uniform vec3 uCameraPos;
uniform vec4 uFog;   // start, end, on
uniform vec3 uFogColor;
out vec4 oColor;
void main() {
    if (uOutline > 0.5) { oColor = vec4(vTint.rgb, 1.0); return; }
    vec4 base = uColor * texture(uTex, vUv) * vTint;
    vec3 c = base.rgb;
    if (uUnlit < 0.5) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        // Ambient a little brighter on surfaces facing the sky.
        vec3 light = uAmbient * (0.8 + 0.2 * n.y);
        for (int i = 0; i < 2; ++i) {
            if (i >= uLightCount) break;
            light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
        }
        c *= light;
    }
    c += uEmission;
    c = mix(c, vHighlight.rgb, vHighlight.a);
    if (uFog.z > 0.5) {
        float f = clamp((distance(vWorld, uCameraPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    oColor = vec4(c, base.a);
}
)";

// Builds its corners from gl_VertexID, so it needs no vertex buffer: ids 0, 1 and 2 give (-1,-1),
// (3,-1) and (-1,3), a triangle whose clipped part is the whole viewport.
constexpr const char* kSkyVs = R"(#version 300 es
out vec2 vNdc;
void main() {
    // One triangle covering the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Rebuilds the view ray of each pixel and colours it by its height d.y: with exponent 2, a height
// of 0.25 is halfway from horizon to top. The sun adds a wide glow, a tight glow and a disc whose
// edge fades between about 2.3 and 3.1 degrees from its centre. A silhouette turns the compass
// angle into 0..1, then draws the far row before the near one so the near row covers it. Below the
// horizon e is negative, so the rows hide the bottom colour there.
constexpr const char* kSkyFs = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;  // x: horizontal, y: vertical
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec3 uSunDir;   // toward the sun
uniform vec4 uSun;      // colour, strength
uniform vec4 uSil;      // kind (0 none, 1 skyline, 2 isles, 3 peaks), height, seed
uniform vec3 uSilNear;
uniform vec3 uSilFar;
out vec4 oColor;
float Hash(float n) { return fract(sin(n * 12.9898) * 43758.5453); }
// Height of a silhouette row (0..1 of the tallest) at x cells around the horizon.
float Profile(float x, float seed) {
    float c = floor(x), f = fract(x), r = Hash(c + seed);
    if (uSil.x < 1.5) {
        // Blocks of random height, a spire on a few, a low gap now and then.
        float spire = step(0.86, r) * step(abs(f - 0.5), 0.05) * 0.3;
        return (r < 0.1 ? 0.15 : 0.3 + 0.7 * r) + spire;
    }
    if (uSil.x < 2.5) {
        // Rounded islands with open sea between them.
        return max(0.0, 0.55 * sin(x * 0.8 + seed) + 0.3 * sin(x * 2.3 + seed * 1.7) + 0.15 * sin(x * 5.1) - 0.15);
    }
    // Peaks of random height, each a ridge leaning down to the next.
    float a = 0.35 + 0.65 * r, b = 0.35 + 0.65 * Hash(c + 1.0 + seed);
    return mix(a, b, smoothstep(0.0, 1.0, f)) * (0.55 + 0.45 * abs(f * 2.0 - 1.0));
}
void main() {
    vec3 d = normalize(uForward + uRight * (vNdc.x * uTanHalf.x) + uUp * (vNdc.y * uTanHalf.y));
    float k = pow(abs(d.y), 1.0 / max(uExponent, 0.01));
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, k) : mix(uHorizon, uBottom, k);
    if (uSun.a > 0.0) {
        float s = max(dot(d, uSunDir), 0.0);
        c += uSun.rgb * uSun.a * (0.25 * pow(s, 6.0) + 0.45 * pow(s, 48.0) + smoothstep(0.9985, 0.9992, s));
    }
    if (uSil.x > 0.5) {
        float around = atan(d.z, d.x) * 0.15915494 + 0.5;
        float e = d.y / uSil.y;
        float aa = max(fwidth(e), 1e-4);
        float hFar = 0.7 * Profile(around * 110.0, uSil.z);
        float hNear = Profile(around * 56.0 + 17.0, uSil.z + 7.0);
        float far = 1.0 - smoothstep(hFar - aa, hFar + aa, e);
        float near = 1.0 - smoothstep(hNear - aa, hNear + aa, e);
        // Haze thickens toward the foot of each row.
        float up = clamp(e, 0.0, 1.0);
        c = mix(c, mix(uHorizon, uSilFar, 0.35 + 0.5 * up), far);
        vec3 nearC = mix(uHorizon, uSilNear, 0.55 + 0.45 * up);
        if (uSil.x > 2.5) nearC = mix(nearC, vec3(0.97, 0.98, 1.0), smoothstep(0.72, 0.78, e / max(hNear, 1e-3)));
        c = mix(c, nearC, near);
    }
    oColor = vec4(c, 1.0);
}
)";

// The inputs are 3, 2 and 4 floats at locations 0 to 2, the layout DrawSprites() points them at.
constexpr const char* kSpriteVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPos, 1.0);
}
)";

// The colour leaves here not yet multiplied by its alpha; the blend functions in DrawSprites() do
// that.
constexpr const char* kSpriteFs = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv) * vColor; }
)";

// Returns 0 on failure, after deleting the shader and copying the log, cut to 1023 characters,
// into `error` when one is given.
GLuint Compile(GLenum type, const char* src, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The program keeps attached shaders alive, so deleting them here only drops our names; GL
    // frees them along with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Uploads happen when an entry is new or its version moved; entries unused for this many frames
// are freed so a level's textures and meshes do not pile up.
constexpr uint64_t kEvictAfterFrames = 600;

// The vertex array remembers the index buffer and the attribute set-up, so a draw only has to bind
// `vao` and point the instance attributes. A `vao` of 0 means nothing has been uploaded yet.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint32_t version = 0;
    GLsizei indexCount = 0;
    uint64_t lastUsed = 0;
};

// Used by both texture caches; a `tex` of 0 marks an entry that has no upload yet.
struct GpuTexture {
    GLuint tex = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
};

// A buffer written front to back within a frame and orphaned at the start of the next, so a draw
// never waits on data an earlier draw still reads.
struct StreamBuffer {
    GLuint buffer = 0;
    size_t capacity = 0;
    size_t used = 0;

    void Begin() {
        used = 0;
        if (capacity) {
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            // Passing null at the same size lets the driver hand out fresh storage while the GPU
            // still reads last frame's. Before the first Push() capacity is 0 and there is nothing
            // to orphan.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
    }
    // Returns the byte offset the data landed at (the buffer stays bound).
    size_t Push(const void* data, size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Growing replaces the storage and restarts at offset 0. Draws already issued keep the old
        // storage, but an offset returned earlier is no longer usable, so each Push() must be
        // followed by its draw before the next one. With capacity 65536 and 60000 used, pushing
        // 10000 bytes grows it to 131072 and returns 0.
        if (used + bytes > capacity) {
            capacity = std::max<size_t>({capacity * 2, used + bytes, 64 * 1024});
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
            used = 0;
        }
        size_t at = used;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
        // Rounds the next start up to a multiple of 16, so 20 bytes advance it by 32. This may
        // pass the capacity slightly, which simply makes the next Push() grow.
        used += (bytes + 15) & ~size_t{15};
        return at;
    }
};

}  // namespace

// Owns the GL objects of the backend, together with the caches and the state carried from
// BeginFrame() to the draw calls.
struct GlRenderBackend::Impl {
    GLuint meshProgram = 0, skyProgram = 0, spriteProgram = 0;
    GLuint skyVao = 0, spriteVao = 0;
    GLuint white = 0;
    StreamBuffer instances, sprites;
    std::unordered_map<uint32_t, GpuMesh> meshes;
    std::unordered_map<uint32_t, GpuTexture> textures;
    // Kept apart from `textures` because UI textures carry ids of their own, which could equal a
    // Texture's id.
    std::unordered_map<int, GpuTexture> uiTextures;
    // Goes up by one in BeginFrame(); cache entries are stamped with it to measure how long they
    // have been unused.
    uint64_t frame = 0;
    FrameConstants fc;

    // Uniform locations, filled by position in Create(): the order of the fields here must stay
    // the same as the order of the names there.
    struct {
        GLint viewProj, uvTransform, outline, tex, color, emission, unlit, ambient, lightDir, lightColor,
            lightCount, cameraPos, fog, fogColor;
    } mu{};
    struct {
        GLint right, up, forward, tanHalf, top, horizon, bottom, exponent, sunDir, sun, sil, silNear, silFar;
    } su{};
    struct {
        GLint transform, tex;
    } pu{};

    // Needs the context that created the objects to be current. GL ignores the name 0 when
    // deleting, so an Impl that Create() gave up on halfway can be destroyed as well.
    ~Impl() {
        for (auto& [id, m] : meshes) Free(m);
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.tex);
        for (auto& [id, t] : uiTextures) glDeleteTextures(1, &t.tex);
        glDeleteTextures(1, &white);
        GLuint bufs[] = {instances.buffer, sprites.buffer};
        glDeleteBuffers(2, bufs);
        GLuint vaos[] = {skyVao, spriteVao};
        glDeleteVertexArrays(2, vaos);
        glDeleteProgram(meshProgram);
        glDeleteProgram(skyProgram);
        glDeleteProgram(spriteProgram);
    }

    static void Free(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }

    // Finds or makes the GPU copy of a mesh and stamps it as used. The mesh's owner must change
    // `version` after editing vertices or indices, or the old copy keeps being drawn. An upload
    // leaves the vertex array bound.
    GpuMesh& MeshFor(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.id()];
        if (!g.vao || g.version != mesh.version) {
            if (!g.vao) {
                glGenVertexArrays(1, &g.vao);
                glGenBuffers(1, &g.vbo);
                glGenBuffers(1, &g.ibo);
            }
            // Bound before the buffers, since the index buffer binding and the attribute pointers
            // below are recorded in whichever vertex array is current.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                         mesh.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                         GL_STATIC_DRAW);
            auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
            // Divisor 1 moves these six attributes on once per instance instead of once per
            // vertex. Their pointers are left to DrawMeshInstances(), because the offset in the
            // stream buffer differs from draw to draw.
            for (GLuint a = 3; a <= 8; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            g.version = mesh.version;
            g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        }
        g.lastUsed = frame;
        return g;
    }

    // Replaces the whole image, so the size may change between versions. The texture stays bound
    // to the active unit.
    static void Upload(GpuTexture& g, int w, int h, const uint8_t* rgba, bool nearest, bool clamp) {
        if (!g.tex) glGenTextures(1, &g.tex);
        glBindTexture(GL_TEXTURE_2D, g.tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // The linear case uses a mipmap minification filter, and without a full set of levels the
        // texture would be incomplete and sample as black.
        if (!nearest) glGenerateMipmap(GL_TEXTURE_2D);
    }

    GLuint TextureFor(const Texture* t) {
        // White multiplies to no change, so a material without a texture shows its plain colour.
        if (!t) return white;
        GpuTexture& g = textures[t->id()];
        if (!g.tex || g.version != t->version)
            Upload(g, t->width(), t->height(), t->rgba().data(), t->filter == TextureFilter::Nearest,
                   t->wrap == TextureWrap::Clamp);
        g.version = t->version;
        g.lastUsed = frame;
        return g.tex;
    }

    GLuint TextureFor(const UiTexture* t) {
        // Rejects a texture whose pixels do not fill its size, since the upload would read past
        // their end: 256 by 128 needs 131072 bytes. The casts come before the multiplication so
        // that it is not done in int.
        if (!t || t->id == 0 || t->width <= 0 || t->height <= 0 ||
            t->rgba.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
            return white;
        GpuTexture& g = uiTextures[t->id];
        if (!g.tex || g.version != t->version) {
            // UI atlases are sampled pixel for pixel; linear without mipmaps keeps text crisp.
            Upload(g, t->width, t->height, t->rgba.data(), false, true);
            glBindTexture(GL_TEXTURE_2D, g.tex);
            // Replaces the mipmap filter that Upload() has just set for linear textures.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
        g.version = t->version;
        g.lastUsed = frame;
        return g.tex;
    }

    template <class Map>
    void EvictTextures(Map& m) {
        for (auto it = m.begin(); it != m.end();) {
            // The stamp is at most the current frame, so the unsigned subtraction cannot wrap.
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                glDeleteTextures(1, &it->second.tex);
                it = m.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Evict() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.lastUsed > kEvictAfterFrames) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        EvictTextures(textures);
        EvictTextures(uiTextures);
    }
};

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
GlRenderBackend::~GlRenderBackend() = default;

// Returns null on failure and puts the reason in `error` if given; whatever was built by then is
// released by the destructor of Impl. On success `error` is not touched.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string* error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        if (error) *error = "no current GL context";
        return nullptr;
    }
    // Compares only the first 11 characters, so every 3.x version passes, while ES 2 and desktop
    // GL are refused.
    if (std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        if (error) *error = std::string("need OpenGL ES 3, got ") + version;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Impl& g = *impl;
    g.meshProgram = Link(kMeshVs, kMeshFs, error);
    g.skyProgram = Link(kSkyVs, kSkyFs, error);
    g.spriteProgram = Link(kSpriteVs, kSpriteFs, error);
    // Checked after all three have been tried; if several fail, `error` holds the message of the
    // last one.
    if (!g.meshProgram || !g.skyProgram || !g.spriteProgram) return nullptr;

    auto u = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    GLuint mp = g.meshProgram;
    g.mu = {u(mp, "uViewProj"), u(mp, "uUvTransform"), u(mp, "uOutline"),    u(mp, "uTex"),
            u(mp, "uColor"),    u(mp, "uEmission"),    u(mp, "uUnlit"),      u(mp, "uAmbient"),
            u(mp, "uLightDir"), u(mp, "uLightColor"),  u(mp, "uLightCount"), u(mp, "uCameraPos"),
            u(mp, "uFog"),      u(mp, "uFogColor")};
    GLuint sp = g.skyProgram;
    g.su = {u(sp, "uRight"),   u(sp, "uUp"),      u(sp, "uForward"),  u(sp, "uTanHalf"), u(sp, "uTop"),
            u(sp, "uHorizon"), u(sp, "uBottom"),  u(sp, "uExponent"), u(sp, "uSunDir"),  u(sp, "uSun"),
            u(sp, "uSil"),     u(sp, "uSilNear"), u(sp, "uSilFar")};
    g.pu = {u(g.spriteProgram, "uTransform"), u(g.spriteProgram, "uTex")};

    glGenBuffers(1, &g.instances.buffer);
    glGenBuffers(1, &g.sprites.buffer);
    glGenVertexArrays(1, &g.skyVao);
    glGenVertexArrays(1, &g.spriteVao);
    glBindVertexArray(g.spriteVao);
    // The vertex array remembers the enabled attributes, so DrawSprites() only sets their
    // pointers. The sky's vertex array stays empty, as its shader reads no attributes.
    for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
    glBindVertexArray(0);

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    // The default minification filter expects mipmaps, which this single-pixel texture does not
    // have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // An error raised earlier on this context and not yet read also ends up here and fails the
    // set-up.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error during set-up: " + std::to_string(e);
        return nullptr;
    }
    return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

std::string GlRenderBackend::rendererName() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // GL returns null when no context is current, and a std::string must not be built from null.
    return r ? r : "";
}

// Must come before the draws of a frame: it restarts the stream buffers and resets state that
// earlier GL work may have left changed.
void GlRenderBackend::BeginFrame(const FrameConstants& f) {
    Impl& g = *_impl;
    ++g.frame;
    g.fc = f;
    g.instances.Begin();
    g.sprites.Begin();
    glViewport(0, 0, f.viewportWidth, f.viewportHeight);
    // Clearing obeys the scissor box and the write masks, so these are reset first; otherwise
    // parts of the last frame's colour or depth could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface drawn again at exactly the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    // Meshes wind so (b-a)x(c-a) points out; with our left-handed view that reads clockwise.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // Uniform values stay with their program, so the ones set here hold for all mesh draws of the
    // frame, even after another program has been in use.
    glUseProgram(g.meshProgram);
    glUniformMatrix4fv(g.mu.viewProj, 1, GL_FALSE, f.viewProjection.m);
    glUniform3f(g.mu.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
    // Zero-filled, so a missing light is black: with one light the last three values of each array
    // stay 0.
    float dirs[6] = {}, cols[6] = {};
    for (int i = 0; i < f.lightCount && i < FrameConstants::kMaxLights; ++i) {
        dirs[i * 3] = f.lights[i].direction.x;
        dirs[i * 3 + 1] = f.lights[i].direction.y;
        dirs[i * 3 + 2] = f.lights[i].direction.z;
        cols[i * 3] = f.lights[i].color.r;
        cols[i * 3 + 1] = f.lights[i].color.g;
        cols[i * 3 + 2] = f.lights[i].color.b;
    }
    glUniform3fv(g.mu.lightDir, 2, dirs);
    glUniform3fv(g.mu.lightColor, 2, cols);
    // The count is passed on unclamped; the loop in the shader stops at 2 by itself, as the
    // copying above does.
    glUniform1i(g.mu.lightCount, f.lightCount);
    glUniform3f(g.mu.cameraPos, f.cameraPosition.x, f.cameraPosition.y, f.cameraPosition.z);
    glUniform4f(g.mu.fog, f.fogStart, f.fogEnd, f.fog ? 1.0f : 0.0f, 0.0f);
    glUniform3f(g.mu.fogColor, f.fogColor.r, f.fogColor.g, f.fogColor.b);
    glUniform1i(g.mu.tex, 0);
}

// Call it after BeginFrame(), whose camera and lights it reads, and before meshes and sprites: it
// ignores depth and paints the whole viewport, so it would cover what is already there.
void GlRenderBackend::DrawSky(const SkyMaterial& sky) {
    Impl& g = *_impl;
    const FrameConstants& f = g.fc;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(g.skyProgram);
    glUniform3f(g.su.right, f.cameraRight.x, f.cameraRight.y, f.cameraRight.z);
    glUniform3f(g.su.up, f.cameraUp.x, f.cameraUp.y, f.cameraUp.z);
    glUniform3f(g.su.forward, f.cameraForward.x, f.cameraForward.y, f.cameraForward.z);
    // The horizontal extent follows from the vertical one: 0.577 at an aspect of 2 gives 1.154.
    glUniform2f(g.su.tanHalf, f.tanHalfFovY * f.aspect, f.tanHalfFovY);
    glUniform3f(g.su.top, sky.top.r, sky.top.g, sky.top.b);
    glUniform3f(g.su.horizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
    glUniform3f(g.su.bottom, sky.bottom.r, sky.bottom.g, sky.bottom.b);
    glUniform1f(g.su.exponent, sky.exponent);
    // The sun sits where the brightest light comes from; with no light there is none to draw.
    const Vec3 toSun = f.lightCount > 0 ? (f.lights[0].direction * -1.0f).Normalized() : Vec3{0, 1, 0};
    glUniform3f(g.su.sunDir, toSun.x, toSun.y, toSun.z);
    glUniform4f(g.su.sun, sky.sun.r, sky.sun.g, sky.sun.b, f.lightCount > 0 ? sky.sunStrength : 0.0f);
    // The enum's numeric values must match the kinds the shader tests for. The height is kept
    // above zero because the shader divides by it.
    glUniform4f(g.su.sil, static_cast<float>(sky.silhouette), std::max(sky.silhouetteHeight, 1e-3f),
                sky.silhouetteSeed, 0.0f);
    glUniform3f(g.su.silNear, sky.silhouetteNear.r, sky.silhouetteNear.g, sky.silhouetteNear.b);
    glUniform3f(g.su.silFar, sky.silhouetteFar.r, sky.silhouetteFar.g, sky.silhouetteFar.b);
    glBindVertexArray(g.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // DrawMeshInstances() does not turn the depth test on itself, so it has to be restored here.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::DrawMeshInstances(const Mesh& mesh, const Material& material,
                                        std::span<const InstanceData> instances, MeshPass pass) {
    // Returns before the cache is touched, so a mesh without indices or instances is neither
    // uploaded nor stamped as used.
    if (instances.empty() || mesh.indices.empty()) return;
    Impl& g = *_impl;
    GpuMesh& gm = g.MeshFor(mesh);

    glUseProgram(g.meshProgram);
    const bool outline = pass == MeshPass::Outline;
    if (outline) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        // Only the back faces of the swollen mesh are drawn. Where the normally drawn mesh is
        // nearer it hides them, which leaves a rim around its edge. Double-sided materials get no
        // exception in this pass.
        glCullFace(GL_FRONT);
    } else if (pass == MeshPass::Transparent || material.transparent()) {
        // Additive blending leaves the target's alpha unchanged. The other mode accumulates it, so
        // an opaque target stays opaque: source alpha 0.25 over 1 gives 0.25 + 0.75 = 1.
        glEnable(GL_BLEND);
        if (material.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Writing depth here would let one see-through surface hide another that is drawn later
        // behind it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (!outline) {
        if (material.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            // Culling has to be turned on again here, because a double-sided draw leaves it off
            // when it ends.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
    }

    glActiveTexture(GL_TEXTURE0);
    // TextureFor() may upload and so bind a texture itself; with unit 0 already active, that
    // binding lands on the unit the sampler reads.
    glBindTexture(GL_TEXTURE_2D, g.TextureFor(material.mainTexture.get()));
    glUniform4f(g.mu.color, material.color.r, material.color.g, material.color.b, material.color.a);
    glUniform3f(g.mu.emission, material.emission.r, material.emission.g, material.emission.b);
    glUniform1f(g.mu.unlit, material.unlit ? 1.0f : 0.0f);
    glUniform1f(g.mu.outline, outline ? 1.0f : 0.0f);
    glUniform4f(g.mu.uvTransform, material.mainTextureOffset.x, material.mainTextureOffset.y,
                material.mainTextureScale.x, material.mainTextureScale.y);

    size_t bytes = instances.size() * sizeof(InstanceData);
    size_t at = g.instances.Push(instances.data(), bytes);
    glBindVertexArray(gm.vao);
    // An attribute pointer captures the buffer bound at the time of the call, and MeshFor() may
    // have bound another one, so the stream buffer must be current before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, g.instances.buffer);
    auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // InstanceData must begin with six groups of four floats: the matrix columns, the tint and the
    // highlight. The tint, at a = 4, goes to location 7 and starts 64 bytes into each instance.
    for (GLuint a = 0; a < 6; ++a)
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(at + a * 4 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    // Unbound so that later buffer or attribute calls cannot alter the mesh's recorded set-up.
    glBindVertexArray(0);

    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
}

// Takes a plain triangle list, three vertices for each triangle, and draws in call order without
// writing depth, so later sprites blend over earlier ones.
void GlRenderBackend::DrawSprites(std::span<const SpriteVertex> vertices, const UiTexture* texture,
                                  const Mat4& transform, const SpriteState& state) {
    if (vertices.empty()) return;
    Impl& g = *_impl;
    glUseProgram(g.spriteProgram);
    glUniformMatrix4fv(g.pu.transform, 1, GL_FALSE, transform.m);
    glUniform1i(g.pu.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.TextureFor(texture));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (state.additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (state.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // A negative width means no clipping, while a width of 0 clips everything away.
    if (state.clipW >= 0) {
        glEnable(GL_SCISSOR_TEST);
        // The box is in framebuffer pixels from the bottom left, and fractions are cut off: 10.9
        // becomes 10. A negative height is raised to 0, as GL rejects negative sizes.
        glScissor(static_cast<GLint>(state.clipX), static_cast<GLint>(state.clipY),
                  static_cast<GLsizei>(std::max(0.0f, state.clipW)),
                  static_cast<GLsizei>(std::max(0.0f, state.clipH)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }

    size_t at = g.sprites.Push(vertices.data(), vertices.size() * sizeof(SpriteVertex));
    glBindVertexArray(g.spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.sprites.buffer);
    auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at + 3 * sizeof(float)));
    // SpriteVertex is read as position, texture coordinate and colour, so the colour starts after
    // five floats, 20 bytes in.
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(at + 5 * sizeof(float)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);

    // Mesh and sky draws never touch the scissor test, so leaving it on would clip them to this
    // sprite's box.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::EndFrame() {
    Impl& g = *_impl;
    // Checking every 120 frames with a limit of 600 frees an entry 601 to 720 frames after its
    // last use: one last used in frame 1 survives the check at 600 and goes at 720.
    if (g.frame % 120 == 0) g.Evict();
    // Reading the error also clears it, so a fault that does not recur is logged once and drawing
    // carries on.
    if (GLenum e = glGetError(); e != GL_NO_ERROR)
        Log::Warning("GL error " + std::to_string(e) + " in frame");
}

}  // namespace zb
