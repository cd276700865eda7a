// A toggle with an index and two clap boards that the info page's sub-tabs show and hide.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class ToggleExtend : public engine::Toggle {
public:
    int index = 0;
    engine::Handle<engine::Image> leftClapBoard;
    engine::Handle<engine::Image> rightClapBoard;

    void SetClapBoardActive(bool pActive) {
        if (leftClapBoard) leftClapBoard->gameObject()->SetActive(pActive);
        if (rightClapBoard) rightClapBoard->gameObject()->SetActive(pActive);
    }

    LEXORA_FIELDS(ToggleExtend, index, leftClapBoard, rightClapBoard);
};

}  // namespace lexora
