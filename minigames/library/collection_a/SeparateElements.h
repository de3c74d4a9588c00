// The pieces of the separate minigame: circular floating objects that drift
// toward attractors and are dragged apart, showing a grouped or a separated
// look; the attractors; and the round area that holds them.
#pragma once

#include "widgets/Panel.h"

#include <memory>
#include <string>

namespace Kelvo {

class CSeparateMinigame;

class CSeparateMGFloatingObject : public CPanel
{
    KELVO_DECLARE_CLASS(CSeparateMGFloatingObject, CPanel)

public:
    static constexpr const char* kSeparatedFaderName = "SeparatedFader";
    static constexpr const char* kGroupedFaderName = "GroupedFader";

    void SetMinigame(const std::weak_ptr<CSeparateMinigame>& minigame) { m_Minigame = minigame; }
    std::shared_ptr<CSeparateMinigame> GetMinigame() const { return m_Minigame.lock(); }
    void SetDragSpeed(float speed) { m_DragSpeed = speed; }
    // A new pair of looks starts grouped, so the marks go with the old pair.
    void SetSeparatedFader(const std::shared_ptr<CPanel>& fader);
    void SetGroupedFader(const std::shared_ptr<CPanel>& fader);
    // The looks kept below the object, found again with their marks.
    void RelinkLooks();
    std::shared_ptr<CPanel> GetSeparatedFader() const { return m_SeparatedFader; }
    std::shared_ptr<CPanel> GetGroupedFader() const { return m_GroupedFader; }
    const std::string& GetSeparatedTexture() const { return m_SeparatedTexture; }
    const std::string& GetGroupedTexture() const { return m_GroupedTexture; }
    float GetRadius() const { return m_Radius; }
    bool IsSeparated() const { return m_Separated; }
    bool ShowsApartLook() const { return m_ApartLook; }
    bool IsDragged() const { return m_Dragging; }

    // Reflected: the separated look finished fading in.
    void Separated();

    void Update(float seconds) override;
    void PrepareRender() override;
    void PreloadResources(bool fromFile) override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void HandleDragStart(SDragGestureEventInfo& info) override;
    // Only aims: the object travels toward the pointer in its update.
    void HandleDragUpdate(SDragGestureEventInfo& info) override;
    void HandleDragEnd(SDragGestureEventInfo& info) override;
    void HandleDragCancel(SDragGestureEventInfo& info) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    // Crossfades to the separated look or back to the grouped one.
    void CrossfadeLooks(bool apart);

    float m_Radius = 50.0f;
    std::string m_SeparatedTexture;
    std::string m_GroupedTexture;

    bool m_Dragging = false;
    float m_CrossfadeTime = 1.0f;
    std::weak_ptr<CSeparateMinigame> m_Minigame;
    std::shared_ptr<CPanel> m_GroupedFader;
    std::shared_ptr<CPanel> m_SeparatedFader;
    bool m_ApartLook = false;
    bool m_Separated = false;
    vec2 m_DragDirection;
    vec2 m_DragPoint;
    float m_DragSpeed = 0.0f;
};

class CSeparateMGGameArea : public CPanel
{
    KELVO_DECLARE_CLASS(CSeparateMGGameArea, CPanel)

public:
    // The circle lies wholly inside the area (false for values that are no numbers).
    bool ContainsCircle(float x, float y, float radius);
    float GetRadius() const { return m_Radius; }

    void PrepareRender() override;
    void PreloadResources(bool fromFile) override;

private:
    float m_Radius = 100.0f;
};

class CSeparateMGGroupingObject : public CPanel
{
    KELVO_DECLARE_CLASS(CSeparateMGGroupingObject, CPanel)

public:
    float GetAttractionStrength() const { return m_AttractionStrength; }

    void PrepareRender() override;
    void PreloadResources(bool fromFile) override;

private:
    float m_AttractionStrength = 1.0f;
};

} // namespace Kelvo
