// Play through the input queue with the minigames library standing, as the
// program always has it: pieces reach the input, cursor and sound through it.
#pragma once

#include "minigames/framework/KelvoMinigamesObjectsLibrary.h"
#include "tests/minigames/framework/MinigamePlaySupport.h"

#include <memory>

namespace Kelvo::test {

class LibraryPlayTest : public MinigamePlayTest
{
protected:
    void SetUp() override
    {
        MinigamePlayTest::SetUp();
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    }
    void TearDown() override
    {
        MinigamePlayTest::TearDown();
        m_Library.reset();
    }
    // A read-back map comes with fresh services: the core that owned the
    // library is gone, so a new one stands for the read map.
    void ReadBack(Kelvo::Test::EMapForm form)
    {
        m_Library.reset();
        Reload(form);
        m_Library = KelvoMinigamesObjectsLibrary::Create(&m_Core);
    }
    void SaveAndReadBack() { ReadBack(Kelvo::Test::EMapForm::Compiled); }

    std::shared_ptr<KelvoMinigamesObjectsLibrary> m_Library;
};

} // namespace Kelvo::test
