/*
 * Turns a tap on an answer's text into opening the dictionary page for that word; Awake connects
 * the button, and EnableClick decides whether taps reach it.
 */
#include "word/ui/AnswerItem.h"

#include <string>
#include <vector>

#include "app/helpers/CommonMethod.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/framework/pages/PageManager.h"

namespace lexora {

void AnswerItem::Awake() {
    TextBtn = GetComponent<engine::Button>();
    if (engine::Button* button = TextBtn.Get()) {
        // The listener holds a handle, not a bare pointer, so a click that arrives after the item
        // is destroyed finds nothing and does nothing.
        engine::Handle<AnswerItem> self(this);
        button->onClick.AddListener(this, [self] {
            if (AnswerItem* item = self.Get()) item->Click();
        });
    }
}

void AnswerItem::EnableClick(bool enable) {
    if (engine::Button* button = TextBtn.Get()) button->SetInteractable(enable);
}

void AnswerItem::Click() {
    const engine::Text* text = GetComponent<engine::Text>();
    // The word is read at the time of the tap, so it follows later changes of the text.
    std::vector<std::string> words{text ? text->text() : std::string()};
    if (!CommonMethod::CheckNetWorkAvailableAndPopTips()) return;
    PageManager::Instance()->OpenUI(kDictionaryPage, std::move(words));
}

}  // namespace lexora
