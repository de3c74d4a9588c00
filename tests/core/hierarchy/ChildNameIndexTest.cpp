#include "core/hierarchy/ChildNameIndex.h"

#include "core/hierarchy/Hierarchy.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace Kelvo {
namespace {

// The index against a plain count of names, through long runs of adds,
// checked adds and removals: its table grows, leaves markers for names whose
// count fell to zero and takes them again.
TEST(ChildNameIndex, AnswersAsAPlainCountOfNamesDoes)
{
    for (const size_t pool : {3u, 40u, 2000u}) {
        std::mt19937 random(static_cast<uint32_t>(pool));
        std::vector<std::string> names;
        for (size_t i = 0; i < pool; ++i)
            names.push_back(i % 7 == 0 ? std::string(i % 3, '_') : "Name_" + std::to_string(i) + std::string(i % 20, 'x'));
        CChildNameIndex index(std::vector<std::shared_ptr<CHierarchyObject>>{});
        std::map<std::string, int> plain;
        size_t total = 0;
        for (int step = 0; step < 20000; ++step) {
            const std::string& name = names[random() % names.size()];
            const bool present = plain.count(name) != 0;
            switch (random() % 4) {
            case 0:
                index.Add(name);
                ++plain[name];
                ++total;
                break;
            case 1:
                ASSERT_EQ(index.AddIfFree(name), !present) << name << " at " << step;
                if (!present) {
                    plain[name] = 1;
                    ++total;
                }
                break;
            default:
                ASSERT_EQ(index.Remove(name), present) << name << " at " << step;
                if (present) {
                    if (--plain[name] == 0)
                        plain.erase(name);
                    --total;
                }
                break;
            }
            ASSERT_EQ(index.Contains(name), plain.count(name) != 0) << name << " at " << step;
            ASSERT_EQ(index.GetTotal(), total);
        }
        for (const std::string& name : names)
            EXPECT_EQ(index.Contains(name), plain.count(name) != 0) << name;
    }
}

// The free-name search of a long child list gives the name the plain search
// gives (count up from the wanted counter, first name no child bears) while
// names are taken, freed and taken twice in between, whatever it learnt on
// its earlier searches.
TEST(ChildNameIndex, TheFreeNameIsThePlainSearchsThroughTakesAndFrees)
{
    std::mt19937 random(11);
    const std::vector<std::string> wanted = {"Piece", "Piece_0", "Piece_3", "Piece_-2", "Piece_03", "Piece_x",
                                             "Other", "Piece_Left", "Piece_17"};
    CChildNameIndex index(std::vector<std::shared_ptr<CHierarchyObject>>{});
    std::map<std::string, int> plain;
    for (int step = 0; step < 6000; ++step) {
        const std::string& name = wanted[random() % wanted.size()];
        std::string base;
        int64_t counter = 0;
        CHierarchy::SplitNameCounter(name, base, counter);
        const std::string expected =
            CHierarchy::MakeUniqueName([&plain](const std::string& candidate) { return plain.count(candidate) != 0; },
                                       name);
        ASSERT_EQ(index.FirstFreeName(base, counter), expected) << name << " at " << step;
        switch (random() % 5) {
        case 0:
        case 1:
            // The name given is taken, as a new child takes it.
            index.Add(expected);
            ++plain[expected];
            break;
        case 2: {
            // A child of a name given earlier goes, or takes another name.
            const std::string gone = base + "_" + std::to_string(random() % 30);
            if (plain.count(gone)) {
                ASSERT_TRUE(index.Remove(gone));
                if (--plain[gone] == 0)
                    plain.erase(gone);
            }
            break;
        }
        case 3: {
            // Two children of one name, as the raw setter allows.
            const std::string twin = base + "_" + std::to_string(random() % 30);
            index.Add(twin);
            ++plain[twin];
            break;
        }
        default:
            break;
        }
    }
}

} // namespace
} // namespace Kelvo
