// Progress-driven animations of one item widget and the flight interface:
// the per-frame update advances "Progress" by "Progress Speed" per second and
// applies it until it reaches 1 or the widget is gone.
#pragma once

#include "core/base/MathTypes.h"
#include "core/hierarchy/HierarchyObject.h"
#include "core/reflection/Reference.h"

#include <memory>

namespace Kelvo {

class CHierarchyObject2D;
class CItemV2Widget;

class CItemV2Animation : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CItemV2Animation, CHierarchyObject)

public:
    CItemV2Animation();
    ~CItemV2Animation() override;

    void Update(float seconds) override;
    // A save cannot keep an animation halfway (the widget keeps no record of
    // it): until it is finished it reports itself busy, and finishing it
    // applies the end at once.
    bool IsBusy(float& key) override;
    void FinishAnimations() override;
    virtual void ApplyProgress(float) {}
    virtual bool IsFinished() { return m_Finished; }
    virtual void SetProgressSpeed(float speed) { m_ProgressSpeed = speed; }

    // Out of line: the reference needs the complete class.
    std::shared_ptr<CItemV2Widget> GetWidget() const;
    float GetProgress() const { return m_Progress; }
    float GetProgressSpeed() const { return m_ProgressSpeed; }

protected:
    reference_ptr<CItemV2Widget> m_Widget;

private:
    float m_Progress = 0.0f;
    float m_ProgressSpeed = 1.0f;
    bool m_Finished = false;
};

class CItemV2Flight : public CItemV2Animation
{
    KELVO_DECLARE_CLASS(CItemV2Flight, CItemV2Animation)

public:
    CItemV2Flight();
    ~CItemV2Flight() override;

    virtual bool StartToTarget(const std::shared_ptr<CItemV2Widget>&, float, const vec2&,
                               const std::shared_ptr<CHierarchyObject2D>&)
    {
        return true;
    }
    virtual bool Start(const std::shared_ptr<CItemV2Widget>&, float, const vec2&, const vec2&) { return true; }
    // The path length the caller takes the speed from.
    virtual float GetDistance() { return 1.0f; }
};

} // namespace Kelvo
