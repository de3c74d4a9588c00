// The map-wide item assignment: a genetic search over orderings of a map's
// free item names. Each scene takes a consecutive slice of an ordering,
// sized by its required count, after the names it owns already; a slice is
// good when its labels fit the list's label area and its difficulties come
// close to 70 % ordinary, 20 % medium and 10 % hard. Sorts are stable and
// every draw comes from the engine's seeded generator, so one seed gives one
// assignment.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CHOInstance;
class CHOInventory;
class CHOItemBase;
class IGfxFont;

// One item name: its first item, and the widest label the list shows for it.
class CHOItemFindItem
{
public:
    CHOItemFindItem(std::shared_ptr<CHOItemBase> item, std::string label, float labelWidth, int32_t lineSpacing)
        : m_Item(std::move(item)), m_Label(std::move(label)), m_LabelWidth(labelWidth), m_LineSpacing(lineSpacing)
    {
    }

    const std::shared_ptr<CHOItemBase>& GetItem() const { return m_Item; }
    const std::string& GetLabel() const { return m_Label; }
    float GetLabelWidth() const { return m_LabelWidth; }
    int32_t GetLineSpacing() const { return m_LineSpacing; }

private:
    std::shared_ptr<CHOItemBase> m_Item;
    std::string m_Label;
    float m_LabelWidth = 0.0f;
    int32_t m_LineSpacing = 0;
};

using HOItemFindOrdering = std::vector<std::shared_ptr<CHOItemFindItem>>;

// A name that belongs to a scene already.
struct CHOItemFindConstraint
{
    int32_t m_InstanceIndex = 0;
    std::shared_ptr<CHOItemFindItem> m_Record;
};

// Measures one scene's labels against its list.
class CHOItemFindInstance
{
public:
    explicit CHOItemFindInstance(std::shared_ptr<CHOInventory> list) : m_List(std::move(list)) {}

    // The room left across the label area by the first layout that fits
    // (positive), else the smallest overflow (negative); -1000 without records.
    float EvaluateLayout(HOItemFindOrdering records) const;

private:
    std::shared_ptr<CHOInventory> m_List;
};

class CHOItemFindInstanceSpace
{
public:
    CHOItemFindInstanceSpace(std::vector<std::shared_ptr<CHOInstance>> instances, std::shared_ptr<CHOInventory> list,
                             std::vector<CHOItemFindConstraint> constraints);

    // The records at start to start + count - 1, cut at the end.
    static void TakeInstanceItems(const HOItemFindOrdering& ordering, int32_t start, int32_t count,
                                  HOItemFindOrdering& records);
    // The scene's slice of the ordering once every scene's own names are put ahead of its free ones.
    void GetInstanceItems(const HOItemFindOrdering& ordering, int32_t index, HOItemFindOrdering& records) const;
    // The worst score of all scenes.
    float Evaluate(const HOItemFindOrdering& ordering) const;

    int32_t GetInstanceCount() const { return static_cast<int32_t>(m_Instances.size()); }
    int32_t GetStart(int32_t index) const;

private:
    HOItemFindOrdering WithConstraints(const HOItemFindOrdering& ordering) const;

    std::vector<std::shared_ptr<CHOInstance>> m_Instances;
    std::vector<CHOItemFindInstance> m_Evaluators;
    std::shared_ptr<CHOInventory> m_List;
    std::vector<CHOItemFindConstraint> m_Constraints;
};

struct CHOItemFindSolution
{
    static constexpr float kUnscored = -100.0f;

    float m_Fitness = kUnscored;
    HOItemFindOrdering m_Ordering;
};

class CHOItemFindPopulation
{
public:
    static constexpr int32_t kGenerations = 100;
    static constexpr int32_t kPopulationSize = 20;

    CHOItemFindPopulation(int32_t generations, int32_t populationSize,
                          const std::vector<std::shared_ptr<CHOItemBase>>& candidates,
                          const std::vector<std::shared_ptr<CHOInstance>>& instances,
                          const std::shared_ptr<CHOInventory>& list, const std::shared_ptr<IGfxFont>& font);

    void Evolve(bool stopEarly);
    // The items of the records of the scene's slice of the best ordering.
    void GetBestItemsForInstance(int32_t index, std::vector<std::shared_ptr<CHOItemBase>>& items) const;

    // One record per name, in first-seen order; the label carries " n/n" for n copies.
    static void MakeItemRecords(const std::vector<std::shared_ptr<CHOItemBase>>& items,
                                const std::shared_ptr<IGfxFont>& font, HOItemFindOrdering& records);
    // Cuts at a drawn point of a's ordering.
    static void Crossover(const CHOItemFindSolution& a, const CHOItemFindSolution& b, CHOItemFindSolution& child1,
                          CHOItemFindSolution& child2);
    // a's first cut records, then b's others in b's order; and the other way round.
    static void CrossoverAt(const CHOItemFindSolution& a, const CHOItemFindSolution& b, size_t cut,
                            CHOItemFindSolution& child1, CHOItemFindSolution& child2);
    // Two drawn entries exchanged.
    static CHOItemFindSolution Mutate(const CHOItemFindSolution& solution);

    const std::vector<CHOItemFindSolution>& GetPopulation() const { return m_Population; }
    const CHOItemFindInstanceSpace& GetSpace() const { return *m_Space; }

private:
    void ScoreAndSort();

    int32_t m_Generations = kGenerations;
    int32_t m_PopulationSize = kPopulationSize;
    std::shared_ptr<CHOItemFindInstanceSpace> m_Space;
    std::vector<CHOItemFindSolution> m_Population;
};

} // namespace Kelvo
