// The snow dome: elements swap their texture sets with the partners their
// nearest path point leads to, until each shows the set that solves its part
// type. Shuffled once, at the very first set-up of the minigame.
#pragma once

#include "minigames/framework/BaseMinigame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CPathpoint;
class CSnowdomeElement;
class CSnowdomeTextureSet;

class CSnowdomeMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CSnowdomeMinigame, CBaseMinigame)

public:
    static constexpr int kShuffleRounds = 250;

    CSnowdomeMinigame();
    ~CSnowdomeMinigame() override;

    // Appends the map's elements, texture sets and path points, in map order.
    void CollectObjects();
    std::shared_ptr<CPathpoint> FindNearestPathpoint(const std::shared_ptr<CHierarchyObject2D>& object) const;
    std::shared_ptr<CSnowdomeElement> FindNearestElement(const std::shared_ptr<CHierarchyObject2D>& object) const;
    // Appends the elements nearest to the next path points of the path point
    // nearest to the element; repeats and the element itself included.
    void CollectSwapPartners(const std::shared_ptr<CSnowdomeElement>& element,
                             std::vector<std::shared_ptr<CSnowdomeElement>>& partners) const;
    // The first set whose texture for the part type is exactly the name.
    std::shared_ptr<CSnowdomeTextureSet> FindTextureSet(const std::string& textureName, int32_t partType) const;
    // The part type's texture of the first set solving it; empty when none does.
    std::string GetSolutionTexture(int32_t partType) const;
    void SwapElements(const std::shared_ptr<CSnowdomeElement>& a, const std::shared_ptr<CSnowdomeElement>& b,
                      bool checkSolution);
    void CheckSolution();
    void SelectElement(const std::shared_ptr<CSnowdomeElement>& element);
    void DeselectElement();
    void SwapWithSelected(const std::shared_ptr<CSnowdomeElement>& element);
    void Shuffle();

    std::shared_ptr<CSnowdomeElement> GetSelectedElement() const { return m_Selected.lock(); }
    size_t GetElementCount() const { return m_Elements.size(); }

    void Update(float seconds) override;
    void InitMinigame() override;
    void PerformSkip() override;

private:
    // ResetLook on the selected element's partners and on itself.
    void ResetSelectionLooks(const std::shared_ptr<CSnowdomeElement>& selected);

    // Run-time; rebuilt at the first set-up.
    std::vector<std::weak_ptr<CPathpoint>> m_Pathpoints;
    std::vector<std::weak_ptr<CSnowdomeTextureSet>> m_TextureSets;
    std::vector<std::weak_ptr<CSnowdomeElement>> m_Elements;
    std::weak_ptr<CSnowdomeElement> m_Selected;

    // Reflected.
    std::string m_SwitchSound;
};

} // namespace Kelvo
