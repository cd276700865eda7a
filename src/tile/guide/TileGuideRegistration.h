// The guides' components for the templates: the overlay and its two pages.
#pragma once

namespace lexora {

void RegisterTileGuideComponents();

}  // namespace lexora
