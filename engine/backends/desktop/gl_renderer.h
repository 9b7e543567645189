// The OpenGL ES 3.0 forward renderer: draws a FrameDrawList (3D views, then particles, then
// the screen layer). Needs a current GL context with the entry points of gl.h loaded.
//
// Lighting per draw: ambient (or the lightmap), up to two directional lights, up to sixteen
// point or spot lights picked by the render service (eight to a surface), and a faint eye
// light; linear fog on top. A vertex's light mask leaves out the lights that cannot reach its
// part of a static batch. Opaque draws go near to far with depth writes; blended ones far to
// near without. No view is drawn under a plain opaque quad over the whole screen.
// A depth-only pass of the opaque draws can come first, so each pixel is lit once; off by
// default, since near-to-far order already lights the house's pixels 1.06 times. Below render
// scale 1 the views are drawn into a smaller buffer and stretched to the window; the screen
// layer is always drawn at the window's size.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backends/desktop/gl.h"
#include "engine/render/render_service.h"

namespace engine {

struct ScreenDrawList;
struct ScreenTextRun;

/// Whether a plain opaque quad of the list covers its whole screen (nothing under it shows).
bool coversScreen(const ScreenDrawList& list);

class GlRenderer : public RenderBackend {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Compiles the shaders and loads the font (empty path: DejaVu Sans). Needs the context.
    bool init(const std::string& fontPath, std::string& error);
    /// Pixel size of the default framebuffer.
    void setDrawableSize(int width, int height);

    void drawFrame(World& world, const FrameDrawList& frame) override;

    /// Fraction of the window's pixels the 3D views are drawn at (0.25..1).
    void setRenderScale(float scale);
    float renderScale() const { return renderScale_; }
    /// The depth-only pass before the lit one (off by default: it pays only with much overdraw).
    void setDepthPass(bool on) { depthPass_ = on; }
    /// The next frame counts fragments instead of drawing (its picture is of no use): the
    /// figures land in lastFrameStats().
    void countFragmentsNextFrame() { countNext_ = true; }

    /// Width of the longest line and height of all lines of a text run, pixels.
    Vec2 measureText(std::string_view text, float fontPx);
    /// The back buffer as drawn so far, RGBA rows from the top. Call before the swap.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    /// readPixels written as a PNG.
    bool writeScreenshot(const std::string& path);

    struct Stats {
        int drawCalls = 0;
        int64_t triangles = 0;
        int meshesOnGpu = 0;
        int textures = 0;
        /// Of a counting frame, per pixel of the views: fragments lit (every drawn fragment
        /// that passes the depth test), and fragments of the depth-only pass. -1 otherwise.
        double shadedPerPixel = -1;
        double depthPerPixel = -1;
    };
    const Stats& lastFrameStats() const { return stats_; }

private:
    struct Program;
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        GLuint vao = 0, vbo = 0, ibo = 0;
        uint32_t indexCount = 0;
        uint32_t maskUnion = ~0u; // every vertex's light mask or-ed
        bool flatTriangles = false; // each triangle's corners share one normal
    };
    struct FontSize {
        GLuint texture = 0;
        int atlasW = 0, atlasH = 0;
        float ascent = 0;
        std::vector<uint8_t> chars; // stbtt_packedchar array, kept opaque here
        uint64_t lastUse = 0;
    };
    struct Stream { // vertices streamed every draw
        GLuint vao = 0, vbo = 0;
    };

    /// `lightmapped`: the draw has a lightmap (its own lit variant, so others sample none).
    /// `spots`: one of the draw's lights is a spot light (the others leave the cone out);
    /// `sun`: a directional light reaches some of it (the others leave the sun out); `flat`:
    /// every triangle has one normal (the others normalize each pixel's).
    Program* programFor(const Material& m, bool instanced, bool lightmapped = false, bool spots = false, bool sun = false,
                        bool flat = false);
    Program* litProgram(unsigned variant); // made on first use
    GpuMesh* gpuMesh(const std::shared_ptr<const Mesh>& mesh);
    GLuint texture(const std::string& contentDir, const std::string& name);
    FontSize* font(int pixels);
    void beginView(const FrameDrawList& frame, const ViewDrawList& view);
    void setBlended(bool on);
    void setViewUniforms(Program& p, const FrameDrawList& frame, const ViewDrawList& view);
    void drawItem(const std::string& contentDir, const FrameDrawList& frame, const ViewDrawList& view, const DrawItem& item);
    void drawDepth(const FrameDrawList& frame, const ViewDrawList& view, const DrawItem& item);
    void submit(const ViewDrawList& view, const DrawItem& item, const GpuMesh& g);
    void drawn(); // after each draw of the views: flushes now and then (flushEvery_)
    bool bindSceneTarget(int width, int height);
    void readCounts(int width, int height);
    void drawParticles(const std::string& contentDir, const FrameDrawList& frame, const ViewDrawList& view);
    void drawScreen(const std::string& contentDir, const ScreenDrawList& list);
    void drawText(const ScreenTextRun& run);
    void sweepMeshes();

    std::unique_ptr<Program> unlit_, unlitInstanced_, particles_, screen_;
    /// The lit mesh shaders by variant (per pixel or vertex, instanced, lightmapped, with spot
    /// cones, with the sun): the common ones made at init, the others when first drawn with.
    std::map<unsigned, std::unique_ptr<Program>> litPrograms_;
    std::unique_ptr<Program> plain_, plainInstanced_; // one colour: the depth pass and the counts
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::map<std::string, GLuint, std::less<>> textures_;
    GLuint white_ = 0;
    Stream particleStream_, screenStream_;
    GLuint instanceVbo_ = 0;
    uint64_t instancesUploaded_ = ~0ULL; // the view stamp whose instances the buffer holds
    std::vector<float> scratch_;
    std::vector<uint8_t> fontData_;
    std::vector<uint8_t> fontInfo_; // stbtt_fontinfo
    std::map<int, FontSize> fonts_;
    int width_ = 1280, height_ = 720;
    uint64_t frameNo_ = 0;
    uint64_t viewStamp_ = 0;
    bool blended_ = false;
    float renderScale_ = 1;
    bool depthPass_ = false;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0; // the smaller target below scale 1
    int sceneW_ = 0, sceneH_ = 0;
    bool countNext_ = false, counting_ = false;
    int flushEvery_ = 0; // draws between flushes; 0: once a frame
    int firstFlush_ = 0; // draws before a frame's first flush
    int sinceFlush_ = 0;
    bool flushedThisFrame_ = false;
    Stats stats_;
};

} // namespace engine
