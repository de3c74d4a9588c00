// A map driven as a running game drives it: pointer and key input through
// the input service's queue and the widget input manager, then a frame of
// the map's update.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/StartUpClasses.h"
#include "tests/widgets/PanelTestSupport.h"
#include "widgets/input/WidgetInputFactories.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Kelvo {

std::string TakeWidgetJournal();

namespace test {

class QueueFrameFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        ASSERT_TRUE(CollectTypes());
        MeskServices().m_Input = m_Input;
        MeskServices().m_Renderer = m_Renderer;
        (*m_Renderer->m_FrameCounts)["walk.meskimage"] = 5;
        SetMeskInstance(&m_Core);
        m_Input->SetLowLevelInputSource(m_Source);
        TakeWidgetJournal();
    }
    void TearDown() override
    {
        TakeWidgetJournal(); // shared with the other widget tests
        m_Input->SetLowLevelInputSource(nullptr);
        m_Map->Clear();
        SetMeskInstance(nullptr);
        MeskServices() = SMeskServices();
    }
    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        return std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
    }
    // The field of no group, else of "Graphics".
    static void Set(const std::shared_ptr<CRttiClass>& object, const std::string& name, const std::string& value)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, "");
        if (!property)
            property = object->FindProperty(name, "Graphics");
        ASSERT_TRUE(property) << name;
        property->SetString(value);
    }
    static void Refer(const std::shared_ptr<CRttiClass>& object, const std::string& name,
                      const std::shared_ptr<CRttiClass>& target)
    {
        std::shared_ptr<IProperty> property = object->FindProperty(name, "");
        ASSERT_TRUE(property) << name;
        property->SetId(target->GetGUID());
    }
    // A list of the object that journals "action:<list>" when it runs.
    void NoteList(const std::shared_ptr<CHierarchyObject>& object, const std::string& list)
    {
        auto holder = m_Map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), object);
        ASSERT_TRUE(holder);
        ASSERT_TRUE(m_Map->CreateObjectEx(list, "CWidgetEventNote", holder));
    }
    // The queued input, then the map's update.
    void Frame(float seconds = 0.02f)
    {
        m_Input->ProcessInput(m_Map);
        m_Map->Update(seconds);
    }
    void Frames(int count, float seconds = 0.02f)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    CLowLevelInput& Queue() { return *static_cast<CNewInput&>(*m_Input).GetQueue(); }
    void MoveTo(const vec2& point)
    {
        Queue().OnMouseMove(point, 0);
        Frame();
    }
    void Press(const vec2& point)
    {
        Queue().OnMouseMove(point, 0);
        Queue().OnMouseDown(point, MOUSE_LEFT, 0);
        Frame();
    }
    void Release(const vec2& point)
    {
        Queue().OnMouseMove(point, 0);
        Queue().OnMouseUp(point, MOUSE_LEFT, 0);
        Frame();
    }
    void Click(const vec2& point)
    {
        Press(point);
        Release(point);
    }
    // Pressed at one point, moved in steps over as many frames, released at the other.
    void DragAlong(const vec2& from, const vec2& to, int steps)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }
    void Key(uint32_t keyCode, uint32_t modifiers = 0)
    {
        Queue().OnKeyDown(keyCode, modifiers);
        Queue().OnKeyUp(keyCode, modifiers);
    }
    // The pictures of the visible image drawables, in order of creation.
    std::string ShownPictures() const
    {
        std::string shown;
        for (const auto& drawable : m_Renderer->m_Animated)
            if (drawable->m_Visible)
                shown += (shown.empty() ? "" : " ") + drawable->m_Image;
        return shown;
    }

    CMesk m_Core;
    std::shared_ptr<IInput> m_Input = CNewInput::Create();
    std::shared_ptr<FakeSource> m_Source = std::make_shared<FakeSource>();
    std::shared_ptr<CPanelRenderer> m_Renderer = std::make_shared<CPanelRenderer>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
};

} // namespace test
} // namespace Kelvo
