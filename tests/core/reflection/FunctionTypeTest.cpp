#include "core/reflection/FunctionType.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

CFunctionTypeImpl::Key MakeKey(int32_t returnType, std::initializer_list<int32_t> arguments)
{
    CFunctionTypeImpl::Key key;
    key.m_ReturnTypeNumber = returnType;
    for (int32_t type : arguments)
        key.m_Arguments[key.m_ArgumentCount++] = {0, type};
    return key;
}

constexpr int32_t kVoid = 1001, kBool = 1002, kVec2 = 1014;

TEST(FunctionType, EqualSignaturesShareOneObject)
{
    std::shared_ptr<CFunctionType> a = InternFunctionType(MakeKey(kVoid, {kVec2}));
    std::shared_ptr<CFunctionType> b = InternFunctionType(MakeKey(kVoid, {kVec2}));
    std::shared_ptr<CFunctionType> c = InternFunctionType(MakeKey(kVoid, {kBool}));
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(a->IsSame(b));
    EXPECT_FALSE(a->IsSame(c));
}

TEST(FunctionType, PairsPastTheCountDoNotMatter)
{
    CFunctionTypeImpl::Key dirty = MakeKey(kVoid, {});
    dirty.m_Arguments[3] = {7, 7};
    EXPECT_EQ(InternFunctionType(dirty), InternFunctionType(MakeKey(kVoid, {})));
}

TEST(FunctionType, MoreThanTenArgumentsCannotBeInterned)
{
    CFunctionTypeImpl::Key key = MakeKey(kVoid, {});
    key.m_ArgumentCount = 11;
    EXPECT_FALSE(InternFunctionType(key));
    key.m_ArgumentCount = 10;
    EXPECT_TRUE(InternFunctionType(key));
}

TEST(FunctionType, CompatibilityAcceptsALeadingPart)
{
    auto none = InternFunctionType(MakeKey(kVoid, {}));
    auto withBool = InternFunctionType(MakeKey(kVoid, {kBool}));
    auto withVec2 = InternFunctionType(MakeKey(kVoid, {kVec2}));
    auto boolResult = InternFunctionType(MakeKey(kBool, {}));
    struct Case { std::shared_ptr<CFunctionType> self, other; bool compatible; };
    const Case cases[] = {
        {withBool, none, true},      // an event passing a bool drives a function taking nothing
        {none, withBool, false},     // but not the other way round
        {withBool, withBool, true},
        {withBool, withVec2, false},
        {none, boolResult, false},   // return types must agree
        {none, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.self->IsCompatible(c.other), c.compatible);
}

} // namespace
} // namespace Kelvo
