#include "core/hierarchy/ChildNameIndex.h"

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

} // namespace
} // namespace Kelvo
