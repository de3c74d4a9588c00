// What the effect object and manager tests stand on: an engine core with
// files in memory, a renderer that hands out the null renderer's particle
// drawables, the effect manager in its slot, one map, and an effect object
// that journals its events.
#pragma once

#include "effects/particles/EffectManager.h"
#include "effects/particles/ParticleEffect2D.h"

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "graphics/GfxParticleEmitter2D.h"
#include "tests/effects/particles/EffectFileWriter.h"
#include "tests/support/MemoryFileSystem.h"
#include "tests/support/Scene2DDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

class CEffectRendererDouble : public test::CSceneRendererDouble
{
public:
    std::shared_ptr<IGfxParticleEmitter2D> CreateParticleEmitter2D() override
    {
        if (!m_MakesEmitters)
            return nullptr;
        auto emitter = std::make_shared<CGfxParticleEmitter2D>();
        m_Emitters.push_back(emitter);
        return emitter;
    }

    bool m_MakesEmitters = true;
    std::vector<std::shared_ptr<CGfxParticleEmitter2D>> m_Emitters;
};

// An effect object that notes every event it raises.
class CJournalingEffect : public CParticleEffect2D
{
    KELVO_DECLARE_CLASS(CJournalingEffect, CParticleEffect2D)

public:
    bool FireActionList(const std::string& listName) override
    {
        m_Events.push_back(listName);
        return CParticleEffect2D::FireActionList(listName);
    }
    // The events joined by blanks; the list is emptied.
    std::string TakeEvents()
    {
        std::string text;
        for (const std::string& event : m_Events)
            text += (text.empty() ? "" : " ") + event;
        m_Events.clear();
        return text;
    }

    std::vector<std::string> m_Events;
};

class EffectWorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        MeskServices().m_FileSystem = m_Files;
        MeskServices().m_Renderer = m_Renderer;
        SetMeskInstance(&m_Core);
        EffectManagerInstance() = CEffectManager::Create();
    }
    void TearDown() override
    {
        m_Map->Clear();
        EffectManagerInstance().reset();
        SetMeskInstance(nullptr);
        MeskServices().m_Renderer.reset();
        MeskServices().m_FileSystem.reset();
    }

    void PutEffect(const std::string& name, const std::string& bytes)
    {
        m_Files->File(name).assign(bytes.begin(), bytes.end());
    }
    // How often the file was opened.
    int Opened(const std::string& name) const
    {
        int count = 0;
        for (const std::string& opened : m_Files->m_Opened)
            count += opened == name ? 1 : 0;
        return count;
    }

    template <class T = CJournalingEffect>
    std::shared_ptr<T> MakeEffect(const std::string& name, const std::string& effectFile = {},
                                  const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto effect = std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
        if (effect && !effectFile.empty())
            SetProperty(effect, "Effect File", effectFile);
        return effect;
    }
    static void SetProperty(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                            const std::string& value)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, "");
        ASSERT_TRUE(property) << name;
        property->SetString(value);
    }
    static void SetProperty(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, bool value)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, "");
        ASSERT_TRUE(property) << name;
        property->SetBool(value);
    }
    static void SetProperty(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, float value)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, "");
        ASSERT_TRUE(property) << name;
        property->SetFloat(value);
    }

    CMesk m_Core;
    std::shared_ptr<CMemoryFileSystem> m_Files = std::make_shared<CMemoryFileSystem>();
    std::shared_ptr<CEffectRendererDouble> m_Renderer = std::make_shared<CEffectRendererDouble>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

} // namespace Kelvo::Test
