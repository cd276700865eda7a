/*
 * Ties the button's click to PlaySound through a handle, reading sound and volume at click time
 * and playing nothing once the component is gone.
 */
#include "app/audio/AudioPlayer.h"

#include "app/audio/AudioManager.h"
#include "app/helpers/GameExtensions.h"
#include "engine/ui/Selectable.h"

namespace lexora {

void AudioPlayer::Awake() {
    engine::Handle<AudioPlayer> self(this);
    GameExtensions::AddListener(GetComponent<engine::Button>(), [self] {
        if (AudioPlayer* player = self.Get()) AudioManager::Instance()->PlaySound(player->soundName, player->volume, false);
    });
}

}  // namespace lexora
