// The editor's emitter and particle settings objects: live views of their
// emitter record under a bound particle system, the editor hints that follow
// their settings, and the particle curves offered as resources.
#include "tests/effects/particles/ParticleSystemTestSupport.h"

namespace Kelvo::Test {
namespace {

class ParticleSettingsTest : public ParticleSystemWorldTest
{
protected:
    void SetUp() override
    {
        ParticleSystemWorldTest::SetUp();
        m_System = MakeSystem("fire");
        ASSERT_TRUE(m_System);
        m_Particle = MakeEmitter("flame", m_System);
        ASSERT_TRUE(m_Particle);
        m_Emitter = std::dynamic_pointer_cast<CEmitter2D>(m_Particle->GetParent());
        m_Definition = m_System->GetDefinition();
        ASSERT_TRUE(m_Definition);
    }

    SEmitterDesc& Record() { return *m_Definition->GetEmitter(0); }

    std::shared_ptr<CParticleSystem> m_System;
    std::shared_ptr<CEmitter2D> m_Emitter;
    std::shared_ptr<CParticle2D> m_Particle;
    std::shared_ptr<CEffectInstance2D> m_Definition;
};

TEST_F(ParticleSettingsTest, EmitterHintsFollowShapeDirectionTypeAndRandom)
{
    const std::vector<std::string> direction = {"Value", "Min", "Max", "Use Random", "Proportional Random"};
    auto directionSuppressed = [&](const std::string& name) {
        return m_Emitter->IsPropertySuppressed(name, "Initial Direction");
    };
    // The point shape hides the direction settings.
    EXPECT_TRUE(m_Emitter->IsPropertySuppressed("Initial Direction Type", ""));
    for (const std::string& name : direction)
        EXPECT_TRUE(directionSuppressed(name)) << name;

    Set(m_Emitter, "Shape", "", [](IProperty& p) { p.SetInt(EMITTER_SHAPE_CIRCLE); });
    EXPECT_FALSE(m_Emitter->IsPropertySuppressed("Initial Direction Type", ""));
    for (const std::string& name : direction)
        EXPECT_TRUE(directionSuppressed(name)) << "outward direction: " << name;

    Set(m_Emitter, "Initial Direction Type", "", [](IProperty& p) { p.SetInt(INITIAL_DIRECTION_FIXED); });
    EXPECT_FALSE(directionSuppressed("Value"));
    EXPECT_TRUE(directionSuppressed("Min"));
    EXPECT_TRUE(directionSuppressed("Max"));
    EXPECT_FALSE(directionSuppressed("Use Random"));
    EXPECT_TRUE(directionSuppressed("Proportional Random"));

    Set(m_Emitter, "Use Random", "Initial Direction", [](IProperty& p) { p.SetBool(true); });
    EXPECT_TRUE(directionSuppressed("Value"));
    EXPECT_FALSE(directionSuppressed("Min"));
    EXPECT_FALSE(directionSuppressed("Max"));

    Set(m_Emitter, "Shape", "", [](IProperty& p) { p.SetInt(EMITTER_SHAPE_POINT); });
    EXPECT_TRUE(m_Emitter->IsPropertySuppressed("Initial Direction Type", ""));
    for (const std::string& name : direction)
        EXPECT_TRUE(directionSuppressed(name)) << name;

    EXPECT_FALSE(m_Emitter->IsPropertySuppressed("Value", "Initial Speed"));
    EXPECT_TRUE(m_Emitter->IsPropertySuppressed("Min", "Initial Speed"));
    Set(m_Emitter, "Use Random", "Initial Speed", [](IProperty& p) { p.SetBool(true); });
    EXPECT_TRUE(m_Emitter->IsPropertySuppressed("Value", "Initial Speed"));
    EXPECT_FALSE(m_Emitter->IsPropertySuppressed("Min", "Initial Speed"));
    EXPECT_FALSE(m_Emitter->IsPropertySuppressed("Max", "Initial Speed"));
    EXPECT_TRUE(m_Emitter->IsPropertySuppressed("Proportional Random", "Initial Speed"));
    EXPECT_FALSE(m_Emitter->IsPropertySuppressed("Use Random", "Initial Speed"));
}

TEST_F(ParticleSettingsTest, EveryEmitterEditWritesTheRecordAndRaisesTheVersionOnce)
{
    struct SCase
    {
        const char* name;
        const char* group;
        std::function<void(IProperty&)> write;
        std::function<bool(const SEmitterDesc&)> written;
    };
    const std::vector<SCase> cases = {
        {"Texture", "", [](IProperty& p) { p.SetString("fx/spark.png"); },
         [](const SEmitterDesc& d) { return d.m_Texture == "fx/spark.png"; }},
        {"Position", "", [](IProperty& p) { p.SetVec2({3, 4}); },
         [](const SEmitterDesc& d) { return d.m_Position == vec2(3, 4); }},
        {"Rotation", "", [](IProperty& p) { p.SetFloat(0.5f); }, [](const SEmitterDesc& d) { return d.m_Rotation == 0.5f; }},
        {"World Space", "", [](IProperty& p) { p.SetBool(true); }, [](const SEmitterDesc& d) { return d.m_WorldSpace; }},
        {"Alpha Blend Mode", "", [](IProperty& p) { p.SetInt(3); }, [](const SEmitterDesc& d) { return d.m_BlendMode == 3; }},
        {"Initial Direction Type", "", [](IProperty& p) { p.SetInt(1); },
         [](const SEmitterDesc& d) { return d.m_InitialDirectionType == 1; }},
        {"Shape", "", [](IProperty& p) { p.SetInt(4); }, [](const SEmitterDesc& d) { return d.m_Shape == 4; }},
        {"Max Particles", "", [](IProperty& p) { p.SetInt(7); }, [](const SEmitterDesc& d) { return d.m_MaxParticles == 7; }},
        {"Particle Frequency", "", [](IProperty& p) { p.SetFloat(25.0f); },
         [](const SEmitterDesc& d) { return d.m_ParticleFrequency == 25.0f; }},
        {"Start Offset", "", [](IProperty& p) { p.SetFloat(2.0f); },
         [](const SEmitterDesc& d) { return d.m_StartOffset == 2.0f; }},
        {"Duration", "", [](IProperty& p) { p.SetFloat(-1.0f); }, [](const SEmitterDesc& d) { return d.m_Duration == -1.0f; }},
        {"Emit On Edge", "", [](IProperty& p) { p.SetBool(false); }, [](const SEmitterDesc& d) { return !d.m_EmitOnEdge; }},
        {"Field Size", "", [](IProperty& p) { p.SetVec2({5, 6}); },
         [](const SEmitterDesc& d) { return d.m_FieldSize == vec2(5, 6); }},
        {"Max", "Initial Speed", [](IProperty& p) { p.SetFloat(9.0f); },
         [](const SEmitterDesc& d) { return d.m_InitialSpeed.m_Max == 9.0f; }},
        {"Proportional Random", "Initial Direction", [](IProperty& p) { p.SetBool(true); },
         [](const SEmitterDesc& d) { return d.m_InitialDirection.m_ProportionalRandom; }},
    };
    for (const SCase& c : cases) {
        const int32_t before = m_Definition->GetVersion();
        Set(m_Emitter, c.name, c.group, c.write);
        EXPECT_TRUE(c.written(Record())) << c.group << "|" << c.name;
        EXPECT_EQ(m_Definition->GetVersion(), before + 1) << c.group << "|" << c.name;
    }
}

TEST_F(ParticleSettingsTest, ARenamedEmitterRenamesItsParticleSettings)
{
    EXPECT_TRUE(m_Emitter->SetName("sparks"));
    EXPECT_EQ(m_Emitter->GetName(), "sparks");
    EXPECT_EQ(m_Particle->GetName(), "sparks");
}

TEST_F(ParticleSettingsTest, ParticleEditsCopyTheWholeParameterAndTheirHintsFollowUseRandom)
{
    Set(m_Particle, "Value", "Dump Force", [](IProperty& p) { p.SetVec2({2, 3}); });
    EXPECT_EQ(Record().m_Damping.m_Value, vec2(2, 3));
    // The record drifts; editing "Per Axis" copies the switch and the whole damping back.
    Record().m_Damping.m_Value = {9, 9};
    Record().m_Damping.m_UseRandom = true;
    const int32_t before = m_Definition->GetVersion();
    Set(m_Particle, "Per Axis", "Dump Force", [](IProperty& p) { p.SetBool(false); });
    EXPECT_FALSE(Record().m_PerAxis);
    EXPECT_EQ(Record().m_Damping.m_Value, vec2(2, 3));
    EXPECT_FALSE(Record().m_Damping.m_UseRandom);
    EXPECT_EQ(m_Definition->GetVersion(), before + 1);

    // Proportional Random applies with Use Random for the vector and colour
    // parameters, never for the one-component ones.
    for (const char* group : {"Size", "Gravity", "Color", "Dump Force", "Life Time", "Rotation Speed"}) {
        const bool oneComponent = std::string(group) == "Life Time" || std::string(group) == "Rotation Speed";
        EXPECT_TRUE(m_Particle->IsPropertySuppressed("Proportional Random", group)) << group;
        Set(m_Particle, "Use Random", group, [](IProperty& p) { p.SetBool(true); });
        EXPECT_TRUE(m_Particle->IsPropertySuppressed("Value", group)) << group;
        EXPECT_FALSE(m_Particle->IsPropertySuppressed("Min", group)) << group;
        EXPECT_FALSE(m_Particle->IsPropertySuppressed("Max", group)) << group;
        EXPECT_EQ(m_Particle->IsPropertySuppressed("Proportional Random", group), oneComponent) << group;
        EXPECT_FALSE(m_Particle->IsPropertySuppressed("Use Random", group)) << group;
    }
    EXPECT_TRUE(Record().m_Size.m_UseRandom);
    EXPECT_TRUE(Record().m_LifeTime.m_UseRandom);
}

TEST_F(ParticleSettingsTest, ParticleSettingsOfferFiveCurveParametersAndResolveEveryEmptySlot)
{
    EXPECT_EQ(m_Emitter->GetResourcePropertyCount(), 0);
    EXPECT_TRUE(m_Emitter->GetResourceValues("Color").empty());
    ASSERT_EQ(m_Particle->GetResourcePropertyCount(), 5);
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i)
        names.push_back(m_Particle->GetResourcePropertyName(i));
    EXPECT_EQ(names, (std::vector<std::string>{"Color", "Size", "Rotation Speed", "Gravity", "Dump Force"}));
    EXPECT_EQ(m_Particle->GetResourcePropertyName(5), "");
    EXPECT_TRUE(m_Particle->GetResourceValues("Life Time").empty());

    m_Particle->ResolveResources();
    const std::vector<std::shared_ptr<ICurve>*> slots = {
        &Record().m_Color.m_Curves[0], &Record().m_Color.m_Curves[1],   &Record().m_Color.m_Curves[2],
        &Record().m_Color.m_Curves[3], &Record().m_Size.m_Curves[0],    &Record().m_Size.m_Curves[1],
        &Record().m_RotationSpeed.m_Curve, &Record().m_Gravity.m_Curves[0], &Record().m_Gravity.m_Curves[1],
        &Record().m_Damping.m_Curves[0], &Record().m_Damping.m_Curves[1]};
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(Points(*slots[i]), std::vector<vec2>{vec2(0, 0)}) << i;
    EXPECT_EQ(m_Curves->GetCurveCount(), slots.size());
    // The object took the same curves: an edit copies them back unchanged.
    const std::shared_ptr<ICurve> size = Record().m_Size.m_Curves[0];
    Record().m_Size.m_Curves[0].reset();
    Set(m_Particle, "Use Curve", "Size", [](IProperty& p) { p.SetBool(true); });
    EXPECT_EQ(Record().m_Size.m_Curves[0], size);
}

TEST_F(ParticleSettingsTest, SettingCurvesNeedsOneEntryPerComponent)
{
    const std::shared_ptr<ICurve> x = Curve({{0, 1}});
    const std::shared_ptr<ICurve> y = Curve({{0, 2}});
    m_Particle->SetResourceValues("Size", {x});
    EXPECT_FALSE(Record().m_Size.m_Curves[0]) << "a short list changes nothing";
    m_Particle->SetResourceValues("Size", {x, y, x});
    EXPECT_EQ(Record().m_Size.m_Curves[0], x);
    EXPECT_EQ(Record().m_Size.m_Curves[1], y);
    EXPECT_EQ(m_Particle->GetResourceValues("Size"), (std::vector<std::shared_ptr<ICurve>>{x, y}));
}

TEST_F(ParticleSettingsTest, AParticleMovedUnderAnotherEmitterTakesItsRecordAndName)
{
    const std::shared_ptr<CParticle2D> smoke = MakeEmitter("smoke", m_System);
    auto smokeEmitter = std::dynamic_pointer_cast<CEmitter2D>(smoke->GetParent());
    m_Map->RemoveObject(smoke);
    m_Definition->GetEmitter(1)->m_LifeTime.m_Value = 4.0f;
    m_Definition->GetEmitter(1)->m_Size.m_Value = {1, 2};
    ASSERT_TRUE(m_Map->MoveObject(m_Particle, smokeEmitter, false));
    EXPECT_EQ(m_Particle->FindProperty("Value", "Life Time")->GetFloatValue(), 4.0f);
    EXPECT_EQ(m_Particle->FindProperty("Value", "Size")->GetVec2Value(), vec2(1, 2));
    m_Particle->PreloadResources(false);
    EXPECT_EQ(m_Particle->GetName(), "smoke");
}

TEST_F(ParticleSettingsTest, ObjectsWithoutABoundSystemChangeNothing)
{
    // A map whose root is no particle system.
    const std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    Keep(map);
    auto loose = std::dynamic_pointer_cast<CEmitter2D>(map->CreateObject("loose", CEmitter2D::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(loose);
    EXPECT_FALSE(loose->GetDesc());
    auto particle =
        std::dynamic_pointer_cast<CParticle2D>(map->CreateObject("loose", CParticle2D::GetStaticTypeInfo(), loose));
    Set(loose, "Shape", "", [](IProperty& p) { p.SetInt(2); });
    Set(particle, "Use Random", "Size", [](IProperty& p) { p.SetBool(true); });
    particle->SetResourceValues("Size", {Curve({}), Curve({})});
    particle->ResolveResources();
    EXPECT_TRUE(particle->GetResourceValues("Size").empty());
    EXPECT_EQ(m_Definition->GetEmitterCount(), 1);
}

TEST_F(ParticleSettingsTest, TheRootKeepsOneRecordPerChildInChildOrder)
{
    MakeEmitter("smoke", m_System);
    MakeEmitter("ash", m_System);
    auto textures = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < m_Definition->GetEmitterCount(); ++i)
            out.push_back(m_Definition->GetEmitter(i)->m_Texture);
        return out;
    };
    for (int i = 0; i < 3; ++i)
        Set(m_System->GetChild(i), "Texture", "", [&](IProperty& p) { p.SetString(m_System->GetChild(i)->GetName()); });
    EXPECT_EQ(textures(), (std::vector<std::string>{"flame", "smoke", "ash"}));

    int32_t before = m_Definition->GetVersion();
    EXPECT_TRUE(m_System->MoveChildEarlier(m_System->GetChild(2)));
    EXPECT_EQ(textures(), (std::vector<std::string>{"flame", "ash", "smoke"}));
    EXPECT_TRUE(m_System->MoveChildLater(m_System->GetChild(0)));
    EXPECT_EQ(textures(), (std::vector<std::string>{"ash", "flame", "smoke"}));
    EXPECT_EQ(m_Definition->GetVersion(), before + 2);
    EXPECT_FALSE(m_System->MoveChildLater(m_System->GetChild(2)));

    m_Map->RemoveObject(m_System->GetChild(0));
    EXPECT_EQ(textures(), (std::vector<std::string>{"flame", "smoke"}));

    before = m_Definition->GetVersion();
    Set(m_System, "Offset Start Time", "", [](IProperty& p) { p.SetFloat(1.5f); });
    Set(m_System, "Particles GenMap", "", [](IProperty& p) { p.SetString("fx/map.png"); });
    EXPECT_EQ(m_Definition->GetStartOffset(), 1.5f);
    EXPECT_EQ(m_Definition->GetGenMapName(), "fx/map.png");
    EXPECT_EQ(m_Definition->GetVersion(), before + 2);
}

TEST_F(ParticleSettingsTest, LoadingWritesTheRecordsWithoutEditsAndClearingKeepsThem)
{
    Set(m_Emitter, "Texture", "", [](IProperty& p) { p.SetString("fx/flame.png"); });
    Set(m_Particle, "Value", "Life Time", [](IProperty& p) { p.SetFloat(3.0f); });
    std::vector<uint8_t> bytes;
    m_Core.SaveParticleSystemToStream(m_Map, std::make_shared<CMemoryStreamWriter>(&bytes));

    EffectManagerInstance() = CEffectManager::Create();
    const std::shared_ptr<IHierarchy> loaded =
        m_Core.LoadParticleSystemFromStream(std::make_shared<CMemoryStreamReader>(&bytes, "fx/fire.mesk_effect"), 0, false);
    ASSERT_TRUE(loaded && loaded->HasRoot());
    const auto system = std::dynamic_pointer_cast<CParticleSystem>(loaded->GetRoot());
    ASSERT_TRUE(system);
    const std::shared_ptr<CEffectInstance2D> definition = system->GetDefinition();
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->GetName(), "fire");
    // A new definition and one append for the one emitter; the loads of the
    // emitter and its particle settings raise nothing.
    EXPECT_EQ(definition->GetVersion(), 2);
    ASSERT_EQ(definition->GetEmitterCount(), 1);
    EXPECT_EQ(definition->GetEmitter(0)->m_Texture, "fx/flame.png");
    EXPECT_EQ(definition->GetEmitter(0)->m_LifeTime.m_Value, 3.0f);
    loaded->Clear();
    EXPECT_EQ(definition->GetEmitterCount(), 1);
}

} // namespace
} // namespace Kelvo::Test
