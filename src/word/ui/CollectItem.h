// The icon of one collect item of a board (a cocoon, an acorn or a shell), on the play page's collect
// counter and on the items that fly into it and into the level-complete view's entries. The shell shows
// the mini pass's own token picture while the pass offers one.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/BoundFields.h"
#include "engine/ui/Image.h"
#include "word/CellCollectType.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace lexora {

class CollectItem : public engine::Component {
public:
    // Cocoon, acorn, shell.
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Handle<engine::Image> image;

    // Shows the kind: its picture at its own size, the picture's scale and, for acorns and shells, the
    // item's own place. None (and any other value) changes nothing.
    void SetItem(CellCollectType type);

    // Shows the kind on a collect icon: through the play page's hook when a feature installs one, else
    // through the icon's CollectItem; nothing for an icon without one.
    static void Show(engine::GameObject* icon, int collectType);

    LEXORA_FIELDS(CollectItem, image);
};

}  // namespace lexora
