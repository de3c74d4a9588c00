// A test fixture with an engine core, a recording renderer and sound manager,
// and one map to make widgets in.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/RTTISystem.h"
#include "tests/widgets/RecordingSounds.h"
#include "tests/widgets/TexRectRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo::test {

class CWidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        SetMeskInstance(&m_Core);
        MeskServices().m_Renderer = m_Renderer;
        MeskServices().m_SoundManager = m_Sounds;
    }
    void TearDown() override
    {
        m_Map->Clear();
        MeskServices().m_Renderer.reset();
        MeskServices().m_SoundManager.reset();
        SetMeskInstance(nullptr);
    }

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto object = std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
        EXPECT_NE(object, nullptr) << className;
        return object;
    }

    CMesk m_Core;
    std::shared_ptr<CTexRectRenderer> m_Renderer = std::make_shared<CTexRectRenderer>();
    std::shared_ptr<CRecordingSounds> m_Sounds = std::make_shared<CRecordingSounds>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

} // namespace Kelvo::test
