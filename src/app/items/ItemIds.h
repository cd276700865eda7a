// Item ids the code itself names. Every other id comes with the data (the item configuration, the
// reward texts of the tables).
#pragma once

namespace lexora {

// The coins, the currency the player spends on props, retries and exchanges.
inline constexpr int kCoinItemId = 10010;

}  // namespace lexora
