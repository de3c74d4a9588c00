#include "scenario/MoviePanelInstall.h"

#include "core/engine/creation/EngineClasses.h"
#include "scenario/MoviePanel.h"

namespace Kelvo {

void InstallMoviePanel()
{
    AddEngineClasses({&CMoviePanel::GetStaticTypeInfo});
}

} // namespace Kelvo
