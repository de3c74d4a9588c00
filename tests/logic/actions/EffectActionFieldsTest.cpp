#include "core/reflection/ClassField.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "logic/actions/CursorAnimationAction.h"
#include "tests/logic/actions/EffectTargetFakes.h"

namespace Kelvo::Test {
namespace {

class EffectActionFieldsTest : public EffectActionTest
{
protected:
    // The class's own fields in declaration order: "Group/Name=default",
    // the group left out when empty, "none" for a reference to nothing.
    std::string Fields(const std::string& className)
    {
        std::shared_ptr<CClassTypeInfo> type = FindClassByName(className);
        EXPECT_TRUE(type) << className;
        if (!type)
            return {};
        auto object = MakeNamed(className, "Made");
        std::string text;
        for (int i = 0; i < type->GetOwnFieldCount(); ++i) {
            std::shared_ptr<CClassField> field = type->GetOwnFieldAt(i);
            std::shared_ptr<IProperty> property = object->FindProperty(field->GetName(), field->GetGroup());
            std::string value = property ? property->GetText() : "?";
            if (value == "0:0:0:0:0:0:0:0:0:0:0")
                value = "none";
            text += (i ? "; " : "") + (field->GetGroup().empty() ? "" : field->GetGroup() + "/") + field->GetName() +
                    "=" + value;
        }
        m_Map->RemoveObject(object);
        return text;
    }
    static std::shared_ptr<CClassField> Field(const std::string& className, const std::string& name,
                                              const std::string& group = {})
    {
        return FindClassByName(className)->FindField(name, group);
    }
};

TEST_F(EffectActionFieldsTest, FieldsInOrderWithTheirDefaults)
{
    const std::pair<const char*, const char*> classes[] = {
        {"CPlayFXAction", "Particle=none"},
        {"CStopFXAction", "Particle=none; Stop only emitters=0"},
        {"CTriggerFaderAction",
         "Activate=1; Fader=none; Set Damping=0; Damping Time=0; Set Fade=0; Minimum Fade=0; "
         "Maximum Fade=0"},
        {"CTriggerWaverAction",
         "Waver=none; Activate=1; Change Amplitude=0; Change Frequency=0; Clear waver changes=0; "
         "Amplitude=0; Frequency=0; Change Time=0; Change Delay=0"},
        {"CChangeClothParams", "Target=none; Points Description Relative="},
        {"CForceImpulseAction",
         "Target=none; Randomize value=0; Min value=10000; Max value=100000; Value=100000; "
         "Randomize direction=0; Direction=0:0"},
        {"CMoveObjectAction", "Target=none; Moves Count=1"},
        {"CToggleGlimmeringAction", "Enable Glimmering=0; Target Object=none"},
        {"CSwapBackgroundAction", "Target=none"},
        {"CSwapStaticAction", "Target=none"},
        {"CRenderToTextureAction", "Render Texture Downscale=1; Texture Name="},
        {"CSaveWallpaperAction",
         "Wallpaper file=; Logo file/Top Left=; Logo file/Top Right=; Logo file/Bottom Left=; "
         "Logo file/Bottom Right=; Resolution=0; Save to desktop=0"},
        {"CPlayCursorAnimationAction",
         "Target=none; Cursor Following widget=none; Follow the cursor=0; Block Item Drop=0; "
         "Block screen=1; Reverse Animation=0; Affected Objects=; Playing=0"},
    };
    for (const auto& [name, fields] : classes)
        EXPECT_EQ(Fields(name), fields) << name;
}

TEST_F(EffectActionFieldsTest, FileNamesSizeCodesStateAndTheReverseBit)
{
    const char* const filter = "PNG (*.png);; JPG (*.jpg *.jpeg);; DDS (*.dds);; MESK image (*.meskimage);;All "
                               "image formats (*.dds *.jpg *.jpeg *.png)";
    for (const auto& [name, group] : {std::pair{"Wallpaper file", ""}, std::pair{"Top Left", "Logo file"},
                                      std::pair{"Top Right", "Logo file"}, std::pair{"Bottom Left", "Logo file"},
                                      std::pair{"Bottom Right", "Logo file"}}) {
        std::shared_ptr<CClassField> field = Field("CSaveWallpaperAction", name, group);
        ASSERT_TRUE(field) << name;
        EXPECT_TRUE(field->GetFlags() & FIELD_FLAG_FILE_NAME) << name;
        EXPECT_EQ(field->GetFileFilter(), filter) << name;
    }
    EXPECT_TRUE(Field("CSaveWallpaperAction", "Resolution")->GetFlags() & FIELD_FLAG_EDITOR_HINT);
    EXPECT_EQ(Field("CSaveWallpaperAction", "Save to desktop")->GetDescription(),
              "By default wallpaper is being saved to MyDocuments folder.");
    EXPECT_TRUE(Field("CRenderToTextureAction", "Render Texture Downscale")->GetFlags() & FIELD_FLAG_EDITOR_HINT);
    EXPECT_TRUE(Field("CPlayCursorAnimationAction", "Playing")->GetFlags() & FIELD_FLAG_MARKED);
    EXPECT_EQ(Field("CForceImpulseAction", "Direction")->GetDescription(),
              "Direction vector of the generated impulse.");
    EXPECT_TRUE(FindClassByName("CPlayCursorAnimationAction")->FindFunction("ShowCursor"));

    auto action = Make<CPlayCursorAnimationAction>("Play");
    const uint32_t before = action->GetObjectFlags();
    Property(action, "Reverse Animation")->SetBool(true);
    EXPECT_EQ(action->GetObjectFlags(), before | 0x800000u);
}

} // namespace
} // namespace Kelvo::Test
