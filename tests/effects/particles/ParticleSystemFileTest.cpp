// The editor form of an effect (".mesk_effect") through the engine core: the
// map's source form, then the curves of each emitter and particle object;
// reading it back, cut short or not, and the effect manager's fallback to it.
#include "tests/effects/particles/ParticleSystemTestSupport.h"

#include "core/base/Log.h"
#include "core/reflection/ClassDeclaration.h"

namespace Kelvo::Test {

// A root that declares the mode the engine's own particle system leaves out.
class CTestEffectRoot : public CHierarchyRoot
{
    KELVO_DECLARE_CLASS(CTestEffectRoot, CHierarchyRoot)

public:
    int32_t m_Mode = 1;
};

KELVO_REGISTER_CLASS(CTestEffectRoot, 0)

bool CTestEffectRoot::DeclareClass(CClassDeclaration<CTestEffectRoot>& c)
{
    c.Field<&CTestEffectRoot::m_Mode>("Particle effect mode");
    return true;
}

namespace {

class ParticleSystemFileTest : public ParticleSystemWorldTest
{
protected:
    // fire: flame (colour curves with an empty slot, gravity curves),
    // an effect object, smoke (rotation speed curve; size curves it does
    // not use).
    void BuildFire()
    {
        m_System = MakeSystem("fire");
        m_Flame = MakeEmitter("flame", m_System);
        MakeChild<CParticleEffect2D>("glow", m_System);
        m_Smoke = MakeEmitter("smoke", m_System);
        m_Flame->SetResourceValues("Color", {Curve({{0, 1}, {1, 0}}), nullptr, Curve({{0.5f, 2}}), Curve({{0, 3}})});
        m_Flame->SetResourceValues("Gravity", {Curve({{0, 4}}), Curve({{0, 5}, {1, 6}})});
        m_Smoke->SetResourceValues("Rotation Speed", {Curve({{0, 7}, {0.25f, 8}})});
        m_Smoke->SetResourceValues("Size", {Curve({{0, 9}}), Curve({{0, 9}})});
        for (const auto& [particle, group] : std::vector<std::pair<std::shared_ptr<CParticle2D>, const char*>>{
                 {m_Flame, "Color"}, {m_Flame, "Gravity"}, {m_Smoke, "Rotation Speed"}})
            Set(particle, "Use Curve", group, [](IProperty& p) { p.SetBool(true); });
    }
    std::vector<uint8_t> Save(const std::shared_ptr<IHierarchy>& map)
    {
        std::vector<uint8_t> bytes;
        m_Core.SaveParticleSystemToStream(map, std::make_shared<CMemoryStreamWriter>(&bytes));
        return bytes;
    }
    // Read under a fresh manager, as a new run would.
    std::shared_ptr<IHierarchy> Load(const std::vector<uint8_t>& bytes)
    {
        EffectManagerInstance() = CEffectManager::Create();
        return Keep(m_Core.LoadParticleSystemFromStream(
            std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "fx/fire.mesk_effect"),
            0, false));
    }
    static std::shared_ptr<CParticle2D> ParticleAt(const std::shared_ptr<IHierarchy>& map, const std::string& path)
    {
        return std::dynamic_pointer_cast<CParticle2D>(map->FindObjectByPath(path));
    }
    static std::vector<std::vector<vec2>> CurvePoints(const std::shared_ptr<CParticle2D>& particle,
                                                      const std::string& name)
    {
        std::vector<std::vector<vec2>> out;
        for (const std::shared_ptr<ICurve>& curve : particle->GetResourceValues(name))
            out.push_back(curve ? Points(curve) : std::vector<vec2>{{-1, -1}});
        return out;
    }
    static uint32_t XmlLength(const std::vector<uint8_t>& bytes)
    {
        return bytes.size() < 4 ? 0 : bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    }

    std::shared_ptr<CParticleSystem> m_System;
    std::shared_ptr<CParticle2D> m_Flame;
    std::shared_ptr<CParticle2D> m_Smoke;
};

TEST_F(ParticleSystemFileTest, CurvesInUseTravelAndAnEmptySlotComesBackFlat)
{
    BuildFire();
    const std::vector<uint8_t> bytes = Save(m_Map);
    const std::shared_ptr<IHierarchy> map = Load(bytes);
    ASSERT_TRUE(map && map->HasRoot());
    EXPECT_EQ(map->GetName(), "fire");
    const std::shared_ptr<CParticle2D> flame = ParticleAt(map, "fire.flame.flame");
    const std::shared_ptr<CParticle2D> smoke = ParticleAt(map, "fire.smoke.smoke");
    ASSERT_TRUE(flame && smoke);
    using Curves = std::vector<std::vector<vec2>>;
    EXPECT_EQ(CurvePoints(flame, "Color"), (Curves{{{0, 1}, {1, 0}}, {{0, 0}}, {{0.5f, 2}}, {{0, 3}}}));
    EXPECT_EQ(CurvePoints(flame, "Gravity"), (Curves{{{0, 4}}, {{0, 5}, {1, 6}}}));
    EXPECT_EQ(CurvePoints(smoke, "Rotation Speed"), (Curves{{{0, 7}, {0.25f, 8}}}));
    // "Use Curve" off: not written, whatever the object held.
    EXPECT_EQ(CurvePoints(smoke, "Size"), (Curves{{{-1, -1}}, {{-1, -1}}}));
    EXPECT_EQ(CurvePoints(flame, "Size"), (Curves{{{-1, -1}}, {{-1, -1}}}));
}

TEST_F(ParticleSystemFileTest, AStreamCutInsideTheBlocksLeavesTheObjectsFromTheCutOnUnset)
{
    BuildFire();
    const std::vector<uint8_t> bytes = Save(m_Map);
    const uint32_t blocksStart = 4 + XmlLength(bytes);
    ASSERT_LT(blocksStart, bytes.size());
    const std::vector<std::pair<std::string, std::string>> order = {
        {"fire.flame.flame", "Color"}, {"fire.flame.flame", "Gravity"}, {"fire.smoke.smoke", "Rotation Speed"}};
    std::vector<std::vector<std::vector<vec2>>> whole;
    {
        const std::shared_ptr<IHierarchy> map = Load(bytes);
        for (const auto& [path, name] : order)
            whole.push_back(CurvePoints(ParticleAt(map, path), name));
    }
    for (size_t length = blocksStart; length < bytes.size(); ++length) {
        const std::shared_ptr<IHierarchy> map = Load(std::vector<uint8_t>(bytes.begin(), bytes.begin() + length));
        ASSERT_TRUE(map && map->HasRoot()) << length;
        bool cut = false;
        for (size_t i = 0; i < order.size(); ++i) {
            const auto points = CurvePoints(ParticleAt(map, order[i].first), order[i].second);
            const bool unset = std::all_of(points.begin(), points.end(),
                                           [](const auto& p) { return p == std::vector<vec2>{{-1, -1}}; });
            if (!unset) {
                EXPECT_FALSE(cut) << "set after the cut: " << order[i].second << " at " << length;
                EXPECT_EQ(points, whole[i]) << length;
            }
            cut = cut || unset;
        }
        EXPECT_TRUE(cut) << length;
        map->Clear();
    }
}

TEST_F(ParticleSystemFileTest, OnlyModeOneCarriesBlocks)
{
    auto root = std::dynamic_pointer_cast<CTestEffectRoot>(
        m_Map->CreateObject("fire", CTestEffectRoot::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(root);
    MakeEmitter("flame", root);
    root->m_Mode = 2;
    const std::vector<uint8_t> xmlOnly = Save(m_Map);
    EXPECT_EQ(xmlOnly.size(), 4 + XmlLength(xmlOnly));
    root->m_Mode = 1;
    // One empty block each for the emitter and its particle settings.
    const std::vector<uint8_t> withBlocks = Save(m_Map);
    EXPECT_EQ(withBlocks.size(), 4 + XmlLength(withBlocks) + 8);
    const std::shared_ptr<IHierarchy> map = Load(xmlOnly);
    ASSERT_TRUE(map && map->HasRoot());
    EXPECT_TRUE(std::dynamic_pointer_cast<CTestEffectRoot>(map->GetRoot()));
}

TEST_F(ParticleSystemFileTest, ASystemOfAnotherModeReadsBackWithoutAMessage)
{
    auto root = std::dynamic_pointer_cast<CTestEffectRoot>(
        m_Map->CreateObject("fire", CTestEffectRoot::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(root);
    MakeEmitter("flame", root);
    MakeEmitter("smoke", root);
    for (const int32_t mode : {0, 2, -1}) {
        SCOPED_TRACE(mode);
        root->m_Mode = mode;
        const std::vector<uint8_t> bytes = Save(m_Map);
        std::vector<std::string> lines;
        SetLogSink([&](const std::string& line) { lines.push_back(line); });
        const std::shared_ptr<IHierarchy> map = Load(bytes);
        SetLogSink({});
        ASSERT_TRUE(map && map->HasRoot());
        EXPECT_TRUE(ParticleAt(map, "fire.smoke.smoke"));
        EXPECT_EQ(lines, std::vector<std::string>{});
        map->Clear();
    }
}

TEST_F(ParticleSystemFileTest, CreateNamesTheRootAndSavesOnlyWithAFolder)
{
    const std::shared_ptr<IHierarchy> bare = Keep(m_Core.CreateParticleSystem("", "fire.mesk_effect", 1));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->HasRoot());
    EXPECT_TRUE(m_Files->m_Files.empty());

    const std::shared_ptr<IHierarchy> made = Keep(m_Core.CreateParticleSystem("data/fx", "fire.mesk_effect", 1));
    ASSERT_TRUE(made && made->HasRoot());
    EXPECT_EQ(made->GetRoot()->GetName(), "fire");
    EXPECT_TRUE(std::dynamic_pointer_cast<CParticleSystem>(made->GetRoot()));
    EXPECT_EQ(m_Files->m_Files.size(), 1u) << "no temporary file is left";
    ASSERT_TRUE(m_Files->Has("fx/fire.mesk_effect"));
    const std::shared_ptr<IHierarchy> read = Keep(m_Core.LoadParticleSystem("fx/fire.mesk_effect", 3, false));
    ASSERT_TRUE(read && read->HasRoot());
    EXPECT_TRUE(std::dynamic_pointer_cast<CParticleSystem>(read->GetRoot()));
    EXPECT_EQ(read->GetLayerFlag(), 3);

    m_Files->m_Opened.clear();
    EXPECT_FALSE(m_Core.LoadParticleSystem("", 0, false));
    EXPECT_TRUE(m_Files->m_Opened.empty());
    EXPECT_FALSE(m_Core.LoadParticleSystemFromStream(nullptr, 0, false));
}

TEST_F(ParticleSystemFileTest, AFailedSaveKeepsTheOldFile)
{
    BuildFire();
    ASSERT_TRUE(m_Core.SaveParticleSystem(m_Map, "data/fx", "fire.mesk_effect"));
    const std::vector<uint8_t> before = m_Files->File("fx/fire.mesk_effect");
    m_Flame->SetResourceValues("Color", {Curve({{0, 2}}), nullptr, nullptr, nullptr});
    m_Files->m_WriteBudget = 10;
    EXPECT_FALSE(m_Core.SaveParticleSystem(m_Map, "data/fx", "fire.mesk_effect"));
    m_Files->m_WriteBudget = -1;
    EXPECT_EQ(m_Files->File("fx/fire.mesk_effect"), before);
}

TEST_F(ParticleSystemFileTest, OpeningTheSameSystemAgainKeepsOneRecordPerEmitter)
{
    BuildFire();
    const std::vector<uint8_t> bytes = Save(m_Map);
    EffectManagerInstance() = CEffectManager::Create();
    for (int i = 0; i < 2; ++i) {
        const std::shared_ptr<IHierarchy> map = Keep(m_Core.LoadParticleSystemFromStream(
            std::make_shared<CMemoryStreamReader>(&bytes, "fire.mesk_effect"), 0, false));
        ASSERT_TRUE(map && map->HasRoot());
        const auto system = std::dynamic_pointer_cast<CParticleSystem>(map->GetRoot());
        ASSERT_TRUE(system && system->GetDefinition());
        EXPECT_EQ(system->GetDefinition()->GetEmitterCount(), 3) << i;
    }
}

TEST_F(ParticleSystemFileTest, AnEffectPlaysFromASavedEditorFormWithoutACompiledFile)
{
    BuildFire();
    Set(m_Flame->GetParent(), "Texture", "", [](IProperty& p) { p.SetString("fx/flame.png"); });
    ASSERT_TRUE(m_Core.SaveParticleSystem(m_Map, "data/fx", "fire.mesk_effect"));
    EffectManagerInstance() = CEffectManager::Create();

    auto effect = MakeEffect("Fire", "fx/fire.mesk_effect");
    ASSERT_TRUE(effect && effect->GetDefinition());
    EXPECT_EQ(effect->GetDefinition()->GetEmitterCount(), 3);
    EXPECT_EQ(effect->GetDefinition()->GetEmitter(0)->m_Texture, "fx/flame.png");
    EXPECT_EQ(CEffectManager::GetInstance()->LoadDefinition("fx/fire", false), effect->GetDefinition());
    EXPECT_EQ(Opened("fx/fire.kelvoeffect"), 1);
    effect->Play();
    effect->Update(0.5f);
    EXPECT_FALSE(effect->GetState().m_Emitters.at(0).m_Drawn.empty());
}

} // namespace
} // namespace Kelvo::Test
