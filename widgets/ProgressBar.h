// Widgets that show a progress value between 0 and 1. The base keeps the
// value in range and runs "OnDone" whenever a change leaves it at 1; the bar
// draws it as a background, a bar growing inside margins and a foreground.
#pragma once

#include "widgets/Widget.h"

#include <array>
#include <memory>
#include <string>

namespace Kelvo {

class IGfxImage2D;

class CBaseProgressBar : public CWidget
{
    KELVO_DECLARE_CLASS(CBaseProgressBar, CWidget)

public:
    CBaseProgressBar();
    ~CBaseProgressBar() override;

    // Stores the value and tells the field, which clamps it and refreshes.
    virtual void SetValue(float value);
    // Called after every accepted change of the value.
    virtual void RefreshProgress() {}

    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;

    float GetValue() const { return m_Value; }

private:
    float m_Value = 0.0f;
};

class CProgressBar : public CBaseProgressBar
{
    KELVO_DECLARE_CLASS(CProgressBar, CBaseProgressBar)

public:
    // The drawables in their creation order, which is not their draw order.
    enum EPart : int
    {
        PART_BACKGROUND,
        PART_FOREGROUND,
        PART_BAR,
        PART_COUNT,
    };

    CProgressBar();
    ~CProgressBar() override;

    void Update(float seconds) override;
    void SetHierarchy(const std::shared_ptr<IHierarchy>& hierarchy) override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnPropertyChanged(const std::shared_ptr<CClassField>& field) override;
    void OnVisibilityChanged() override;
    void RenumberGfxObjects(bool changed) override;
    void RefreshProgress() override;

    void LayoutBar();
    void UpdateVisibility();
    void ApplySources();

    const std::shared_ptr<IGfxImage2D>& GetPart(EPart part) const { return m_Parts[part]; }
    bool IsLayoutNeeded() const { return m_LayoutNeeded; }

private:
    const std::string& SourceOf(EPart part) const;

    bool m_Horizontal = true;
    bool m_WrapBarUV = false;
    float m_TopMargin = 2.0f;
    float m_BottomMargin = 2.0f;
    float m_LeftMargin = 3.0f;
    float m_RightMargin = 3.0f;
    std::string m_BackgroundSource = "progress_background.png";
    std::string m_BarSource = "progress_bar.png";
    std::string m_ForegroundSource = "progress_foreground.png";

    std::array<std::shared_ptr<IGfxImage2D>, PART_COUNT> m_Parts;
    bool m_LayoutNeeded = true;
};

} // namespace Kelvo
