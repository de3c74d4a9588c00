// The program-wide list of close-up scenes and the questions the game asks
// of it: which scene is visible, whether a close-up is open, which content.
// A scene joins when its map loads; a destroyed scene's entry is passed over.
#pragma once

#include <memory>

namespace Kelvo {

class CZoomContent;
class CZoomScene;

void RegisterZoomScene(const std::shared_ptr<CZoomScene>& scene);
// The first listed scene visible in the tree; empty when none.
std::shared_ptr<CZoomScene> GetVisibleZoomScene();
// The visible scene shows a content and that content is active.
bool IsZoomOpen();
std::shared_ptr<CZoomContent> GetOpenZoomContent();

} // namespace Kelvo
