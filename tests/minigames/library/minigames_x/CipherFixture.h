// A map with the minigames library, a renderer that records image drawables
// and a sound manager that records its calls, for the cipher fields and the
// safe dials.
#pragma once

#include "core/engine/interface/MeskServices.h"
#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/minigames/framework/MinigameTestSupport.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FieldSetters.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <memory>
#include <string>

namespace Kelvo::test {

class CipherFixture : public MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        MeskServices().m_SoundManager = m_SoundManager;
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    }
    void TearDown() override
    {
        m_Library.reset();
        MinigameTest::TearDown();
        MeskServices().m_SoundManager.reset();
        MeskServices().m_Renderer.reset();
    }
    // Logs "<trigger>" each time the object fires it.
    void WatchTrigger(const std::shared_ptr<CHierarchyObject>& object, const std::string& trigger)
    {
        auto listener = Make<CLoggingAction>(trigger);
        ASSERT_TRUE(object->ConnectTrigger(trigger, listener, "Note")) << trigger;
    }
    static void Set(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, const std::string& text)
    {
        SetLibraryField(object, field, text);
    }
    static std::shared_ptr<CRecordedDrawable> Drawn(const std::shared_ptr<IGfxImage2D>& image)
    {
        return std::dynamic_pointer_cast<CRecordedDrawable>(image);
    }

    std::shared_ptr<CRecordingRenderer> m_Renderer = std::make_shared<CRecordingRenderer>();
    std::shared_ptr<Kelvo::Test::CFakeSoundManager> m_SoundManager =
        std::make_shared<Kelvo::Test::CFakeSoundManager>();
    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
};

} // namespace Kelvo::test
