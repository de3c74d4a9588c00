// Drawables of the renderer: the graphic object, its 2D form, 2D images,
// custom 2D meshes, wide images, particle emitters and charts.
#pragma once

#include "core/base/MathTypes.h"
#include "graphics/interface/GfxParticle2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class IGfxFont;
class IGfxImage;
class IGfxResource;

// What places a drawable in the world: a scene object's transform, or
// another graphic object's.
class IGfxTransformParent
{
public:
    virtual ~IGfxTransformParent() = default;
    virtual const matrix4& GetWorldMatrix() = 0;
};

// Drawables derive from it virtually, so that one implementation of these
// operations serves every drawable interface a class takes on. Its own world
// matrix makes a graphic object a transform parent too.
class IGfxObject : public IGfxTransformParent
{
public:
    virtual bool IsVisible() = 0;
    virtual bool SetVisible(bool visible) = 0;
    // False when already active; otherwise creates the device resources and
    // answers whether that worked (the object stays active either way).
    virtual bool Activate() = 0;
    // False when not active; otherwise releases the device resources.
    virtual bool Deactivate() = 0;
    virtual bool IsActive() = 0;
    // Empty when none was set or it is gone.
    virtual std::shared_ptr<IGfxTransformParent> GetParent() = 0;
    // Kept weakly; the parent's world matrix is applied to this object.
    virtual bool SetParent(std::shared_ptr<IGfxTransformParent> parent) = 0;
    // The object's own matrix, relative to the parent.
    virtual const matrix4& GetTransform() = 0;
    virtual bool SetTransform(const matrix4& transform) = 0;
    // The matrix is the world matrix itself: the parent no longer applies.
    virtual bool SetAbsoluteTransform(const matrix4& transform) = 0;
    // Low 28 bits of the render order key.
    virtual int32_t GetRenderOrder() = 0;
    virtual bool SetRenderOrder(int32_t order) = 0;
    // Top 4 bits of the render order key; the layer dominates the order.
    virtual int32_t GetLayer() = 0;
    virtual bool SetLayer(int32_t layer) = 0;
    // Hands a resource (a movie's clock) to what the drawable plays; false
    // when it plays nothing.
    virtual bool SetSourceResource(std::shared_ptr<IGfxResource> resource) = 0;

    // The name scene objects use for SetParent.
    bool SetParentObject(std::shared_ptr<IGfxTransformParent> parent) { return SetParent(std::move(parent)); }
};

// Blend modes of 2D drawables (the maps' "Alpha Blend Mode"); other values
// draw as alpha blending.
enum EGfxBlendMode : int32_t
{
    // An opaque copy: the picture replaces what lies behind it.
    GFX_BLEND_OPAQUE = 0,
    // Alpha blending: the renderer's current blending.
    GFX_BLEND_ALPHA = 1,
    GFX_BLEND_ADDITIVE = 2,
    // What lies behind minus the picture.
    GFX_BLEND_SUBTRACTIVE = 3,
    // The picture's shape in the tint colour.
    GFX_BLEND_SILHOUETTE = 4,
};

class IGfxObject2D : public virtual IGfxObject
{
public:
    virtual const color& GetColor() = 0;
    virtual bool SetColor(const color& tint) = 0;
    virtual int32_t GetBlendMode() = 0;
    // Any value is stored.
    virtual bool SetBlendMode(int32_t mode) = 0;
    // Advances an attached movie or stop-motion element by the step in seconds.
    virtual void Update(float) {}
};

// Playback of the movie or stop-motion element a drawable shows; without
// one these answer false or 0 and do nothing else.
class IGfxAnimation
{
public:
    virtual ~IGfxAnimation() = default;
    // False when already playing; otherwise starts from the beginning.
    virtual bool PlayAnimation(bool loop) = 0;
    virtual bool StopAnimation() { return false; }
    virtual bool PauseAnimation() { return false; }
    virtual bool ResumeAnimation() { return false; }
    virtual bool IsAnimationPlaying() { return false; }
    virtual bool IsAnimationPaused() { return false; }
    // The element's looped and ended events of its last update.
    virtual bool GetAnimationFlagA() { return false; }
    virtual bool GetAnimationFlagB() { return false; }
    virtual bool IsAnimationLooped() { return false; }
    virtual bool SetAnimationLooped(bool) { return false; }
    virtual uint32_t GetAnimationFrameCount() { return 0; }
    virtual int32_t GetAnimationPosition() { return 0; }
    virtual bool SetAnimationPosition(int32_t) { return false; }
    // Seconds at a position, and the position at a time.
    virtual float GetFrameTime(int32_t) { return 0.0f; }
    virtual int32_t GetFrameAtTime(float) { return 0; }
};

// Operations with a body answer what an image drawable without image and
// without movie or stop-motion element answers.
class IGfxImage2D : public virtual IGfxObject2D, public virtual IGfxAnimation
{
public:
    using IGfxObject2D::Update;
    virtual const std::string& GetImageName()
    {
        static const std::string s_None;
        return s_None;
    }
    // Answers false, whether or not the image exists.
    virtual bool SetImage(const std::string& fileName) = 0;
    // Texture coordinates of the quad's corners, in the image's own 0 to 1 space.
    virtual bool SetTexCoords(const vec2&, const vec2&, const vec2&, const vec2&) { return false; }
    virtual bool SetTexRect(float, float, float, float) { return false; }
    virtual bool GetTextureWrapped() { return false; }
    // Repeat the texture outside 0 to 1 instead of clamping it.
    virtual bool SetTextureWrapped(bool) { return false; }
    // An update step of no time, so that an element shows its first frame.
    virtual void Update() = 0;
    // The picture's logical size; 0 without one.
    virtual float GetSourceWidth() = 0;
    virtual float GetSourceHeight() = 0;
    virtual float GetScaleX() { return 0.0f; }
    virtual float GetScaleY() { return 0.0f; }
    // The drawn size in scene units.
    virtual bool SetScale(float x, float y) = 0;
    virtual bool HasContent() { return false; }
    // The image resource of the name, loaded when needed; empty without one.
    virtual std::shared_ptr<IGfxImage> GetImage() { return {}; }
};

class IGfxCustom2D : public virtual IGfxObject2D
{
public:
    // Sizes the arrays for in-place updates; never shrinks them. Always true.
    virtual bool Allocate(int32_t, int32_t, int32_t) { return true; }
    // Primitive type: 1 triangles, 2 lines; other values keep the type.
    virtual bool Begin(int32_t primitiveType) = 0;
    virtual bool End() = 0;
    virtual bool BeginUpdate() = 0;
    virtual bool EndUpdate() = 0;
    virtual void Clear() {}
    virtual void AddVertex(float x, float y) = 0;
    virtual void AddVertexPoint(const vec2& point) { AddVertex(point.x, point.y); }
    virtual void AddColor(const color& vertexColor) = 0;
    virtual void AddTexCoord(float, float) {}
    virtual void AddTexCoord2(float, float) {}
    // Stored as its low 16 bits.
    virtual void AddIndex(int32_t index) = 0;
    virtual void AddTriangle(int32_t, int32_t, int32_t) {}
    // Two triangles a-b-c and a-c-d.
    virtual void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual uint32_t GetPrimitiveCount() { return 0; }
    virtual void SetPrimitiveCount(uint32_t) {}
    virtual bool SetTexture(const std::string&) { return true; }
    virtual bool SetSecondTexture(const std::string&) { return true; }
    virtual bool GetDrawFlagA() { return true; }
    virtual bool SetDrawFlagA(bool) { return true; }
    virtual bool GetDrawFlagB() { return false; }
    virtual bool SetDrawFlagB(bool) { return true; }
    // Texture stage operations of the second texture, as the low-level
    // renderer numbers them (0 modulate).
    virtual int32_t GetStageOpA() { return 0; }
    virtual bool SetStageOpA(int32_t) { return true; }
    virtual int32_t GetStageOpB() { return 0; }
    virtual bool SetStageOpB(int32_t) { return true; }
};

// One line of UTF-8 text in a named font. Operations with a body answer what
// a text without font answers.
class IGfxText2D : public virtual IGfxObject2D
{
public:
    virtual const std::string& GetText()
    {
        static const std::string s_None;
        return s_None;
    }
    // Always true.
    virtual bool SetText(const std::string&) { return true; }
    virtual const std::string& GetFontName()
    {
        static const std::string s_None;
        return s_None;
    }
    // Always true; an active text binds the font of the name at once.
    virtual bool SetFont(const std::string&) { return true; }
    // The sum of the advances, in pixels of the font's size.
    virtual float GetTextWidth() { return 0.0f; }
    // The font's ascent minus descent.
    virtual float GetFontHeight() { return 0.0f; }
    // Pixel snapping of the drawn line; on by default.
    virtual bool SetTextFlag(bool) { return true; }
    virtual bool GetTextFlag() { return true; }
    // The bound font, or else the font of the name for measuring only.
    virtual std::shared_ptr<IGfxFont> GetFont() { return {}; }
    virtual float GetFontAscent() { return 0.0f; }
    virtual float GetFontDescent() { return 0.0f; }
    virtual float GetFontHeight2() { return GetFontHeight(); }
    virtual float GetFontLineSpacing() { return 0.0f; }
    // The highest glyph top above the baseline.
    virtual float GetTextHeight() { return 0.0f; }
    // The lowest glyph bottom, zero or below the baseline (negative).
    virtual float GetTextBaseline() { return 0.0f; }
    // The whole ink height: text height minus baseline.
    virtual float GetTextVisibleHeight() { return 0.0f; }
};

// A picture of three atlas parts (name + "_left", "_center", "_right"), of
// one atlas entry or of one image file, drawn scaled from its natural size.
class IGfxWideImage2D : public virtual IGfxObject2D
{
public:
    virtual const std::string& GetImageName() = 0;
    // Answers false, whether or not the image exists.
    virtual bool SetImage(const std::string& name) = 0;
    // The natural size of the picture, all parts together; 0 while inactive.
    virtual float GetImageWidth() = 0;
    virtual float GetImageHeight() = 0;
    // The drawn size in scene units.
    virtual float GetSizeX() = 0;
    virtual float GetSizeY() = 0;
    virtual bool SetSize(float x, float y) = 0;
};

// The custom mesh with one texture, which may be a movie or stop-motion
// source: the mesh shows the source's current frame and re-uploads on each
// frame change. Building and updating work as for IGfxCustom2D.
class IGfxAnimatedCustom2D : public virtual IGfxObject2D, public virtual IGfxAnimation
{
public:
    // Sizes the arrays for in-place updates; never shrinks them. Always true.
    virtual bool Allocate(int32_t primitiveType, int32_t vertices, int32_t primitives) = 0;
    // Primitive type: 1 triangles, 2 lines; other values keep the type.
    virtual bool Begin(int32_t primitiveType) = 0;
    virtual bool End() = 0;
    virtual bool BeginUpdate() = 0;
    virtual bool EndUpdate() = 0;
    // Empties the mesh; the texture name and its source stay.
    virtual void Clear() = 0;
    virtual void AddVertex(float x, float y) = 0;
    virtual void AddVertexPoint(const vec2& point) = 0;
    virtual void AddColor(const color& vertexColor) = 0;
    virtual void AddTexCoord(float u, float v) = 0;
    // Stored as its low 16 bits.
    virtual void AddIndex(int32_t index) = 0;
    virtual void AddTriangle(int32_t a, int32_t b, int32_t c) = 0;
    // Two triangles a-b-c and a-c-d.
    virtual void AddQuad(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    virtual uint32_t GetPrimitiveCount() = 0;
    virtual void SetPrimitiveCount(uint32_t count) = 0;
    // A still image or a movie or stop-motion name; always true.
    virtual bool SetTexture(const std::string& fileName) = 0;
};

// The particles of one emitter of a particle effect.
class IGfxParticleEmitter2D : public virtual IGfxObject2D
{
public:
    virtual const std::string& GetTextureName() = 0;
    // The image the particles' texture coordinates refer to.
    virtual bool SetTexture(const std::string& fileName) = 0;
    // Replaces the particles with a copy of the list, drawn in its order.
    virtual bool SetParticles(const std::vector<SGfxParticle2D>& particles) = 0;
};

// A live area chart for developer overlays: series of integer samples in a
// ring, drawn stacked (or each from the base line) over translucent bands.
// The owner writes one value per series, then advances the ring; the newest
// sample is drawn at the right edge.
class IGfxChart2D : public virtual IGfxObject2D
{
public:
    // White series of zero samples; the ring starts over.
    virtual bool Setup(uint32_t seriesCount, uint32_t sampleCount) = 0;
    // False for a series not below the series count, or without samples.
    virtual bool SetValue(uint32_t series, int32_t value) = 0;
    // Copies the current sample into the next count - 1 and moves count on.
    virtual bool Advance(uint32_t count) = 0;
    virtual bool IsStacked() = 0;
    virtual bool SetStacked(bool stacked) = 0;
    // White for a series not below the series count.
    virtual const color& GetSeriesColor(uint32_t series) = 0;
    virtual bool SetSeriesColor(uint32_t series, const color& fill) = 0;
    // Only max - min scales the values; the base line is value 0.
    virtual int32_t GetMinValue() = 0;
    virtual bool SetMinValue(int32_t value) = 0;
    virtual int32_t GetMaxValue() = 0;
    virtual bool SetMaxValue(int32_t value) = 0;
    // The number of horizontal bands.
    virtual uint32_t GetGridLineCount() = 0;
    virtual bool SetGridLineCount(uint32_t count) = 0;
    // In scene units.
    virtual float GetChartWidth() = 0;
    virtual bool SetChartWidth(float width) = 0;
    virtual float GetChartHeight() = 0;
    virtual bool SetChartHeight(float height) = 0;
};

} // namespace Kelvo
