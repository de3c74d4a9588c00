#include "newrenderer/Source/LowLevel/Factory/LowLevelRendererFactory.h"

#include "newrenderer/Source/LowLevel/Null/NullRenderer.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

TEST(LowLevelRendererFactory, EveryKindWithoutABackEndOfItsOwnGetsTheNullBackEnd)
{
    for (const std::int32_t kind : {-1, 1, 2, 3, 5, 8, 1000}) {
        const std::shared_ptr<IRenderer> renderer = CreateLowLevelRenderer(kind);
        ASSERT_TRUE(renderer) << kind;
        EXPECT_NE(dynamic_cast<cNullRenderer*>(renderer.get()), nullptr) << kind;
        EXPECT_EQ(cRendererCommon::GetInstance(), nullptr) << "not initialised";
    }
}

TEST(LowLevelRendererFactory, Direct3DKindsGetTheDirect3DBackEnd)
{
    for (const std::int32_t kind : {0, 6, 7}) {
        const std::shared_ptr<IRenderer> renderer = CreateLowLevelRenderer(kind);
        ASSERT_TRUE(renderer) << kind;
        EXPECT_EQ(renderer->GetRendererType(), RendererType::DirectX9) << kind;
    }
}

} // namespace
} // namespace Kelvo::Test
