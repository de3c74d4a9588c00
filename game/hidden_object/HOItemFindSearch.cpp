#include "game/hidden_object/HOItemFindSearch.h"

#include "core/base/Random.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "graphics/interface/IGfxFont.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kelvo {

namespace {

constexpr float kNoSliceLayout = -1000.0f;
// The mix of difficulties a slice aims at, and the worst distance from it.
constexpr float kSliceOrdinaryShare = 0.7f;
constexpr float kSliceMediumShare = 0.2f;
constexpr float kSliceHardShare = 0.1f;
constexpr float kWorstMixDistance = 2.4f;
constexpr const char* kNoItemName = "HO NO NAME";

// A position in [0, size) from one draw.
size_t DrawOrderingIndex(size_t size)
{
    return std::min(static_cast<size_t>(RandomUnit() * static_cast<float>(size)), size - 1);
}

float SliceMixScore(const HOItemFindOrdering& records)
{
    float counts[3] = {0.0f, 0.0f, 0.0f};
    for (const std::shared_ptr<CHOItemFindItem>& record : records) {
        const int32_t difficulty = record->GetItem() ? record->GetItem()->GetDifficulty() : 0;
        counts[difficulty == 1 ? 1 : difficulty == 2 ? 2 : 0] += 1.0f;
    }
    const float n = static_cast<float>(records.size());
    const float distance = std::fabs(counts[0] / n - kSliceOrdinaryShare) + std::fabs(counts[1] / n - kSliceMediumShare) +
                           std::fabs(counts[2] / n - kSliceHardShare);
    return 1.0f - distance / kWorstMixDistance;
}

} // namespace

// ---- one scene's layout ----

float CHOItemFindInstance::EvaluateLayout(HOItemFindOrdering records) const
{
    float result = kNoSliceLayout;
    if (records.empty() || !m_List)
        return result;
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->GetLabelWidth() > b->GetLabelWidth(); });
    float sum = 0.0f;
    for (const std::shared_ptr<CHOItemFindItem>& record : records)
        sum += std::trunc(record->GetLabelWidth());
    const int32_t n = static_cast<int32_t>(records.size());
    const float average = sum / static_cast<float>(n);
    const float width = m_List->GetLabelsAreaWidth();
    const float height = m_List->GetLabelsAreaHeight();
    // Labels of no width fit any number of columns.
    const float fit = average > 0.0f ? width / average : static_cast<float>(n);
    int64_t maxColumns = fit >= static_cast<float>(n) ? n : static_cast<int64_t>(fit);
    maxColumns = std::min<int64_t>(maxColumns, m_List->GetMaxLabelColumns());
    const float lineHeight = static_cast<float>(records.front()->GetLineSpacing());
    const float rowHeight = lineHeight + m_List->GetMinLineSpacing() * lineHeight;
    bool accepted = false;
    for (int64_t pass = 0; pass <= maxColumns && !accepted; ++pass) {
        for (int64_t columns = maxColumns; columns >= 1 && !accepted; --columns) {
            // Later passes let the last row lack up to pass labels.
            if (n % columns != 0 && !(pass > 0 && n % columns >= (columns - pass) % columns))
                continue;
            const int64_t rows = (n + columns - 1) / columns;
            float columnSum = 0.0f;
            for (int64_t at = 0; at < n; at += rows)
                columnSum += records[static_cast<size_t>(at)]->GetLabelWidth();
            const float need = columnSum + m_List->GetItemNameSpacing() * (columnSum / static_cast<float>(columns)) *
                                               static_cast<float>(columns - 1);
            if (need >= width) {
                result = std::max(result, width - need);
            } else if (height > rowHeight * static_cast<float>(rows)) {
                result = std::max(result, width - need);
                accepted = true;
            }
        }
    }
    return result;
}

// ---- the scenes ----

CHOItemFindInstanceSpace::CHOItemFindInstanceSpace(std::vector<std::shared_ptr<CHOInstance>> instances,
                                                   std::shared_ptr<CHOInventory> list,
                                                   std::vector<CHOItemFindConstraint> constraints)
    : m_Instances(std::move(instances)), m_List(std::move(list)), m_Constraints(std::move(constraints))
{
    m_Evaluators.reserve(m_Instances.size());
    for (size_t i = 0; i < m_Instances.size(); ++i)
        m_Evaluators.emplace_back(m_List);
}

int32_t CHOItemFindInstanceSpace::GetStart(int32_t index) const
{
    int64_t start = 0;
    for (int32_t k = 0; k < index && k < GetInstanceCount(); ++k)
        if (m_Instances[static_cast<size_t>(k)])
            start += std::max<int32_t>(0, m_Instances[static_cast<size_t>(k)]->GetRequiredItemsCount());
    return static_cast<int32_t>(std::min<int64_t>(start, std::numeric_limits<int32_t>::max()));
}

void CHOItemFindInstanceSpace::TakeInstanceItems(const HOItemFindOrdering& ordering, int32_t start, int32_t count,
                                                 HOItemFindOrdering& records)
{
    records.clear();
    if (start < 0 || count <= 0 || static_cast<size_t>(start) >= ordering.size())
        return;
    const size_t end = std::min(ordering.size(), static_cast<size_t>(start) + static_cast<size_t>(count));
    records.assign(ordering.begin() + start, ordering.begin() + static_cast<std::ptrdiff_t>(end));
}

HOItemFindOrdering CHOItemFindInstanceSpace::WithConstraints(const HOItemFindOrdering& ordering) const
{
    HOItemFindOrdering full = ordering;
    for (const CHOItemFindConstraint& constraint : m_Constraints) {
        const size_t at = std::min(full.size(), static_cast<size_t>(GetStart(constraint.m_InstanceIndex)));
        full.insert(full.begin() + static_cast<std::ptrdiff_t>(at), constraint.m_Record);
    }
    return full;
}

void CHOItemFindInstanceSpace::GetInstanceItems(const HOItemFindOrdering& ordering, int32_t index,
                                                HOItemFindOrdering& records) const
{
    records.clear();
    if (index < 0 || index >= GetInstanceCount() || !m_Instances[static_cast<size_t>(index)])
        return;
    TakeInstanceItems(WithConstraints(ordering), GetStart(index),
                      m_Instances[static_cast<size_t>(index)]->GetRequiredItemsCount(), records);
}

float CHOItemFindInstanceSpace::Evaluate(const HOItemFindOrdering& ordering) const
{
    const HOItemFindOrdering full = WithConstraints(ordering);
    float fitness = std::numeric_limits<float>::max();
    HOItemFindOrdering records;
    for (int32_t k = 0; k < GetInstanceCount(); ++k) {
        const std::shared_ptr<CHOInstance>& instance = m_Instances[static_cast<size_t>(k)];
        TakeInstanceItems(full, GetStart(k), instance ? instance->GetRequiredItemsCount() : 0, records);
        const float slack = m_Evaluators[static_cast<size_t>(k)].EvaluateLayout(records);
        fitness = std::min(fitness, slack <= 0.0f ? slack : SliceMixScore(records));
    }
    return fitness;
}

// ---- the population ----

CHOItemFindPopulation::CHOItemFindPopulation(int32_t generations, int32_t populationSize,
                                             const std::vector<std::shared_ptr<CHOItemBase>>& candidates,
                                             const std::vector<std::shared_ptr<CHOInstance>>& instances,
                                             const std::shared_ptr<CHOInventory>& list,
                                             const std::shared_ptr<IGfxFont>& font)
    : m_Generations(generations), m_PopulationSize(std::max<int32_t>(2, populationSize))
{
    HOItemFindOrdering records;
    MakeItemRecords(candidates, font, records);
    std::vector<CHOItemFindConstraint> constraints;
    std::vector<std::shared_ptr<CHOItemBase>> own;
    HOItemFindOrdering ownRecords;
    for (size_t k = 0; k < instances.size(); ++k) {
        if (!instances[k])
            continue;
        instances[k]->GetItems(own);
        MakeItemRecords(own, font, ownRecords);
        for (std::shared_ptr<CHOItemFindItem>& record : ownRecords)
            constraints.push_back({static_cast<int32_t>(k), std::move(record)});
    }
    m_Space = std::make_shared<CHOItemFindInstanceSpace>(instances, list, std::move(constraints));
    m_Population.resize(static_cast<size_t>(m_PopulationSize));
    for (CHOItemFindSolution& member : m_Population)
        for (const std::shared_ptr<CHOItemFindItem>& record : records) {
            if (RandomUnit() > 0.5f)
                member.m_Ordering.push_back(record);
            else
                member.m_Ordering.insert(member.m_Ordering.begin(), record);
        }
}

void CHOItemFindPopulation::MakeItemRecords(const std::vector<std::shared_ptr<CHOItemBase>>& items,
                                            const std::shared_ptr<IGfxFont>& font, HOItemFindOrdering& records)
{
    records.clear();
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const std::shared_ptr<CHOItemBase>& item : items)
        names.push_back(item ? item->GetHOItemName() : std::string());
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i] || std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
                             names.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        const auto copies = std::count(names.begin() + static_cast<std::ptrdiff_t>(i), names.end(), names[i]);
        std::string label = names[i].empty() ? std::string(kNoItemName) : names[i];
        if (copies >= 2)
            label += " " + std::to_string(copies) + "/" + std::to_string(copies);
        const float width = font ? font->GetTextWidth(label, nullptr, nullptr) : 0.0f;
        const int32_t spacing = font ? font->GetLineSpacing() : 0;
        records.push_back(std::make_shared<CHOItemFindItem>(items[i], std::move(label), width, spacing));
    }
}

void CHOItemFindPopulation::ScoreAndSort()
{
    for (CHOItemFindSolution& member : m_Population)
        member.m_Fitness = m_Space->Evaluate(member.m_Ordering);
    std::stable_sort(m_Population.begin(), m_Population.end(),
                     [](const auto& a, const auto& b) { return a.m_Fitness > b.m_Fitness; });
}

void CHOItemFindPopulation::Evolve(bool stopEarly)
{
    const size_t size = m_Population.size();
    for (int32_t generation = 0; generation < m_Generations && size >= 2; ++generation) {
        ScoreAndSort();
        if (stopEarly && m_Population.front().m_Fitness > 0.0f)
            return;
        // Parents come mostly from the fitter end.
        const auto drawParent = [size]() {
            const float r = RandomUnit();
            return std::min(static_cast<size_t>(std::floor(static_cast<float>(size) * (r * r))), size - 1);
        };
        std::vector<CHOItemFindSolution> next;
        next.reserve(size);
        while (next.size() < size) {
            const size_t first = drawParent();
            size_t second = drawParent();
            while (second == first)
                second = drawParent();
            CHOItemFindSolution children[2];
            if (RandomUnit() < 0.6f) {
                Crossover(m_Population[first], m_Population[second], children[0], children[1]);
            } else {
                children[0] = m_Population[first];
                children[1] = m_Population[second];
            }
            for (CHOItemFindSolution& child : children)
                if (RandomUnit() < 0.1f)
                    child = Mutate(child);
            for (CHOItemFindSolution& child : children)
                if (next.size() < size)
                    next.push_back(std::move(child));
        }
        m_Population = std::move(next);
    }
    ScoreAndSort();
}

void CHOItemFindPopulation::GetBestItemsForInstance(int32_t index,
                                                    std::vector<std::shared_ptr<CHOItemBase>>& items) const
{
    items.clear();
    if (m_Population.empty())
        return;
    HOItemFindOrdering records;
    m_Space->GetInstanceItems(m_Population.front().m_Ordering, index, records);
    for (const std::shared_ptr<CHOItemFindItem>& record : records)
        items.push_back(record->GetItem());
}

void CHOItemFindPopulation::Crossover(const CHOItemFindSolution& a, const CHOItemFindSolution& b,
                                      CHOItemFindSolution& child1, CHOItemFindSolution& child2)
{
    const auto cut = static_cast<size_t>(RandomUnit() * static_cast<float>(a.m_Ordering.size()));
    CrossoverAt(a, b, cut, child1, child2);
}

void CHOItemFindPopulation::CrossoverAt(const CHOItemFindSolution& a, const CHOItemFindSolution& b, size_t cut,
                                        CHOItemFindSolution& child1, CHOItemFindSolution& child2)
{
    const auto cross = [cut](const HOItemFindOrdering& head, const HOItemFindOrdering& tail) {
        const size_t kept = std::min(cut, head.size());
        HOItemFindOrdering child(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(kept));
        for (const std::shared_ptr<CHOItemFindItem>& record : tail)
            if (std::find(child.begin(), child.begin() + static_cast<std::ptrdiff_t>(kept), record) ==
                child.begin() + static_cast<std::ptrdiff_t>(kept))
                child.push_back(record);
        return child;
    };
    child1 = {CHOItemFindSolution::kUnscored, cross(a.m_Ordering, b.m_Ordering)};
    child2 = {CHOItemFindSolution::kUnscored, cross(b.m_Ordering, a.m_Ordering)};
}

CHOItemFindSolution CHOItemFindPopulation::Mutate(const CHOItemFindSolution& solution)
{
    CHOItemFindSolution child{CHOItemFindSolution::kUnscored, solution.m_Ordering};
    const size_t length = child.m_Ordering.size();
    if (length < 2)
        return solution;
    const size_t i = DrawOrderingIndex(length);
    size_t j = DrawOrderingIndex(length);
    while (j == i)
        j = DrawOrderingIndex(length);
    std::swap(child.m_Ordering[i], child.m_Ordering[j]);
    return child;
}

} // namespace Kelvo
