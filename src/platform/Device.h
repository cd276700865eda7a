// The device under the game: the stand-ins of the device's system and its SDKs (sign-in, adverts,
// attribution, consent, notifications, remote configuration, sharing, analytics, the cloud's sign-in
// and database, the native bridge).
// Their state is the device's, not the game's: it outlives a game's end and a restart over the same
// data folder, as on a phone, so the game's one reset (Registrations::ResetAll) leaves it alone and
// a test that wants a new device calls ResetDevice.
#pragma once

namespace platform {

// Every stand-in back to a fresh device: nobody signed in, no scripted answers, nothing pending or
// recorded, no cloud back end, the bridge's device facts forgotten, the network up.
void ResetDevice();

}  // namespace platform
