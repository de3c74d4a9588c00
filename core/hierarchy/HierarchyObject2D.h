// A visible object with a place on the screen: position, pivot, scale,
// rotation (radians), size and colour, global values cached behind dirty
// flags, conversions between spaces, and the drawables it owns.
#pragma once

#include "core/hierarchy/VisibleObject.h"
#include "graphics/interface/IGfxObject.h"

#include <array>

namespace Kelvo {

class CObject2DFlight;
class IGfxScene2D;

// Hit-test answers of TestPointInside.
enum EPointTest : int
{
    POINT_TEST_INSIDE = 10,
    POINT_TEST_OUTSIDE = 12,
};

class CHierarchyObject2D : public CVisibleObject, public IGfxTransformParent
{
    KELVO_DECLARE_CLASS(CHierarchyObject2D, CVisibleObject)

public:
    using CHierarchyObject::SetParent;

    CHierarchyObject2D();
    ~CHierarchyObject2D() override;

    // Overrides of the scene-object hooks.
    const matrix4& GetWorldMatrix() override;
    void InvalidateTransform() override;
    void OnParentChanged(const std::shared_ptr<CHierarchyObject>& moved, int depth) override;
    void SetParent(const std::shared_ptr<CHierarchyObject>& parent) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    // Which of the base's fields a change names, for subclasses that react to it.
    static bool IsWidthField(const std::shared_ptr<CClassField>& field);
    static bool IsHeightField(const std::shared_ptr<CClassField>& field);
    static bool IsSizeField(const std::shared_ptr<CClassField>& field) { return IsWidthField(field) || IsHeightField(field); }
    static bool IsColorField(const std::shared_ptr<CClassField>& field);
    static bool IsRotationField(const std::shared_ptr<CClassField>& field);
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    bool ContainsPoint(const vec2& point) override;
    std::shared_ptr<IGfxObject> GetGraphicObject(int, int) override { return {}; }
    std::shared_ptr<IGfxObject2D> CreateGraphicObject(int kind) override;
    void DetachGraphicObject(const std::shared_ptr<IGfxObject>& drawable) override;
    void PruneGraphicObjects() override;
    void ShowGraphicObjects() override;
    void HideGraphicObjects() override;
    void Update(float seconds) override;
    void PrepareRender() override;
    void SetOwnerScene(const std::shared_ptr<IGfxScene2D>& scene, bool recursive) override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void Destroy() override;
    void OnVisibilityChanged() override;

    // Drawing order.
    virtual void SetRenderIndex(int32_t index);
    virtual int32_t GetRenderIndex() const { return m_RenderIndex; }
    virtual void RenumberGfxObjects(bool changed);

    // Parent values: the nearest 2D ancestor's, else the defaults.
    virtual float GetParentGlobalRotation();
    virtual vec2 GetParentGlobalPosition();
    virtual color GetParentGlobalColor();
    virtual float GetParentRotation();
    virtual vec2 GetParentPosition();
    virtual vec2 GetParentScale();
    virtual const matrix4& GetParentTransform();

    virtual vec2 GetPosition() const { return m_Position; }
    virtual vec2 GetPivot() const { return m_Pivot; }
    virtual float GetRotation() const { return m_Rotation; }
    virtual vec2 GetScale() const { return m_Scale; }
    virtual float GetHeight() const { return m_Height; }
    virtual float GetWidth() const { return m_Width; }
    virtual color GetColor() const { return m_Color; }

    virtual void SetPosition(const vec2& position);
    virtual void SetPivot(const vec2& pivot);
    virtual void SetRotation(float rotation);
    virtual void SetScale(const vec2& scale);
    virtual void SetHeight(float height);
    virtual void SetWidth(float width);
    virtual void SetColor(const color& value);
    virtual void SetAlpha(float alpha);
    virtual void SetForceColor(bool on);
    virtual void SetPivotInCenter(bool on);

    virtual vec2 GetGlobalPosition();
    virtual float GetGlobalRotation();
    virtual color GetGlobalColor();

    virtual void SetGlobalPosition(const vec2& position);
    virtual void SetGlobalRotation(float rotation);
    virtual void MoveBy(const vec2& offset);
    virtual void RotateBy(float angle);
    virtual void MovePivotBy(const vec2& offset);
    virtual void MoveByGlobal(const vec2& offset);
    virtual void RotateByGlobal(float angle);
    virtual void MovePivotByGlobal(const vec2& offset);

    // With the corner flag points are measured from the upper left corner,
    // without it from the pivot (local) or the parent's pivot (parent space).
    virtual vec2 GlobalToLocal(const vec2& point, bool corner);
    virtual vec2 GlobalToLocalVector(const vec2& vector);
    virtual vec2 LocalToGlobal(const vec2& point, bool corner);
    virtual vec2 LocalToGlobalVector(const vec2& vector);
    virtual vec2 GlobalToParent(const vec2& point, bool corner);
    virtual vec2 GlobalToParentVector(const vec2& vector);
    virtual vec2 ParentToGlobal(const vec2& point, bool corner);
    virtual vec2 ParentToGlobalVector(const vec2& vector);
    // Handles 0..7: corners and edge midpoints clockwise from the upper left.
    virtual void ResizeByHandle(const vec2& globalOffset, int handle);

    virtual int TestPointInside(vec2 point);
    virtual void NotifyState(int32_t, int32_t) {}
    virtual void OnTransformChanged() {}
    virtual void ApplyColorToGfxObjects();
    virtual void SetLayer(int32_t layer);
    virtual void SetLayerRecursive(int32_t layer);
    // With all: whether the other lies inside this one; else whether a corner
    // of either lies inside the other.
    virtual bool Overlaps(const std::shared_ptr<CHierarchyObject2D>& other, bool all);
    virtual std::array<vec2, 4> GetLocalRect() const;
    virtual std::array<vec2, 4> GetGlobalRect();
    virtual void RefreshAppearance() {}
    virtual void UpdateParent2D();
    virtual void OnFlightFinished() {}

    // Drawable creators; empty without a renderer.
    std::shared_ptr<IGfxImage2D> CreateImage2D();
    std::shared_ptr<IGfxText2D> CreateText2D();
    std::shared_ptr<IGfxCustom2D> CreateCustom2D();
    std::shared_ptr<IGfxAnimatedCustom2D> CreateAnimatedCustom2D();
    std::shared_ptr<IGfxParticleEmitter2D> CreateParticleEmitter2D();
    std::shared_ptr<IGfxWideImage2D> CreateWideImage2D();
    void RemoveGfxObject(const std::shared_ptr<IGfxObject2D>& drawable);
    const std::vector<std::shared_ptr<IGfxObject2D>>& GetGfxObjects() const { return m_GfxObjects; }
    int32_t GetLayer() const { return m_Layer; }

    // Flights.
    bool StartFlight(const vec2& start, const vec2& end, float value, bool global, int mode,
                     std::shared_ptr<CObject2DFlight> flight = nullptr);
    bool IsFlying() const;
    float GetFlightDuration() const;
    void StopFlight();
    void NotifyFlightFinished();

    std::shared_ptr<CHierarchyObject2D> FindParent2D() const;
    vec2 GetParentPivot();
    void UpdateWorldMatrix();
    void UpdateGlobalPosition();
    void UpdateGlobalColor();
    color GetInheritedColor();
    void MarkTransformDirty();
    void MarkPositionDirty();
    void MarkRotationDirty();
    void MarkColorDirty();
    void CollectDescendants2D(std::vector<std::shared_ptr<CHierarchyObject2D>>& out);
    void SetPositionValue(const vec2& position);
    void SetColorValue(const color& value);

protected:
    bool IsForceColor() const { return (m_ObjectFlags & OBJECT_FLAG_FORCE_COLOR) != 0; }
    bool IsPivotInCenter() const { return (m_ObjectFlags & OBJECT_FLAG_PIVOT_IN_CENTER) != 0; }

    vec2 m_Position;
    float m_Rotation = 0.0f;
    vec2 m_Pivot;
    vec2 m_Scale{1.0f, 1.0f};
    float m_Width = 100.0f;
    float m_Height = 100.0f;
    color m_Color;
    vec2 m_GlobalPosition;
    float m_GlobalRotation = 0.0f;
    color m_GlobalColor;
    vec2 m_PreviousPivot;
    std::weak_ptr<CHierarchyObject2D> m_Parent2D;
    matrix4 m_WorldMatrix;
    bool m_TransformDirty = true;
    bool m_RotationDirty = true;
    bool m_PositionDirty = true;
    bool m_ColorDirty = true;
    std::vector<std::shared_ptr<IGfxObject2D>> m_GfxObjects;
    int32_t m_RenderIndex = 0;
    int32_t m_Layer = 7;
    std::weak_ptr<IGfxScene2D> m_OwnerScene;
    std::shared_ptr<CObject2DFlight> m_Flight;

private:
    // Sets dirty flags on the object and every 2D descendant.
    void MarkDirty(bool transform, bool rotation, bool position, bool colour);
    // Steps 4 to 8 of every creator: parent, layer, list, scene, activation.
    template <class T>
    std::shared_ptr<T> AdoptDrawable(std::shared_ptr<T> drawable);
    // Keeps the pivot centred after a size change without a visible jump.
    void RecentrePivot();
    bool IsHierarchyBeingDestroyed() const;
    std::shared_ptr<IGfxScene2D> GetEnclosingGfxScene() const;
    // Stores a changed value in the member and notifies its field; false when unchanged.
    template <auto Member, class T>
    bool StoreAndNotify(const T& value);
    template <unsigned int Mask>
    bool SetFlagAndNotify(bool on);
};

} // namespace Kelvo
