// What the particle-system tests stand on: the effect world with a curve
// manager and the map and XML factories the engine core's particle-system
// operations use, and a particle system built in a map: a bound root, its
// emitters and their particle settings.
#pragma once

#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/Emitter2D.h"
#include "effects/particles/Particle2D.h"
#include "effects/particles/ParticleSystem.h"

#include "core/engine/CurveManager.h"
#include "core/engine/XMLNodeEx.h"
#include "core/engine/interface/ICurve.h"
#include "tests/effects/particles/EffectObjectTestSupport.h"

namespace Kelvo::Test {

class ParticleSystemWorldTest : public EffectWorldTest
{
protected:
    void SetUp() override
    {
        EffectWorldTest::SetUp();
        m_SavedFactories = MeskFactories();
        MeskFactories().m_CreateHierarchy = [](bool editor) -> std::shared_ptr<IHierarchy> {
            return CHierarchy::Create(editor);
        };
        MeskFactories().m_CreateXMLNode = []() -> std::shared_ptr<IXMLNode> { return std::make_shared<CXMLNodeEx>(); };
        MeskServices().m_CurveManager = m_Curves;
    }
    void TearDown() override
    {
        for (const std::shared_ptr<IHierarchy>& map : m_Loaded)
            if (map)
                map->Clear();
        MeskServices().m_CurveManager.reset();
        MeskFactories() = m_SavedFactories;
        EffectWorldTest::TearDown();
    }

    // The root, bound to the definition cached under its name.
    std::shared_ptr<CParticleSystem> MakeSystem(const std::string& name)
    {
        auto system = std::dynamic_pointer_cast<CParticleSystem>(
            m_Map->CreateObject(name, CParticleSystem::GetStaticTypeInfo(), nullptr));
        if (system)
            system->OnLoad();
        return system;
    }
    template <class T>
    std::shared_ptr<T> MakeChild(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
    }
    // An emitter with its particle settings below the root.
    std::shared_ptr<CParticle2D> MakeEmitter(const std::string& name, const std::shared_ptr<CHierarchyObject>& root)
    {
        return MakeChild<CParticle2D>(name, MakeChild<CEmitter2D>(name, root));
    }

    // A curve through the points, from the curve manager.
    std::shared_ptr<ICurve> Curve(std::initializer_list<vec2> points)
    {
        std::shared_ptr<ICurve> curve = m_Curves->CreateCurve("", "", 1);
        for (const vec2& point : points)
            curve->AddPoint(point);
        return curve;
    }
    static std::vector<vec2> Points(const std::shared_ptr<ICurve>& curve)
    {
        std::vector<vec2> points;
        for (uint32_t i = 0; curve && i < curve->GetPointCount(); ++i)
            points.push_back(curve->GetPoint(i));
        return points;
    }

    // Keeps the map for clearing at the end.
    std::shared_ptr<IHierarchy> Keep(std::shared_ptr<IHierarchy> map)
    {
        m_Loaded.push_back(map);
        return map;
    }

    static void Set(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                    const std::string& group, const std::function<void(IProperty&)>& write)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, group);
        ASSERT_TRUE(property) << group << "|" << name;
        write(*property);
    }

    std::shared_ptr<CCurveManager> m_Curves = std::make_shared<CCurveManager>();
    std::vector<std::shared_ptr<IHierarchy>> m_Loaded;
    SMeskFactories m_SavedFactories;
};

} // namespace Kelvo::Test
