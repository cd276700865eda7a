// Fuzzes the script socket's framing as its receiving thread feeds it: the first byte seeds how the
// stream is cut into reads (each at most the room the slot offers) and when the script takes messages;
// the rest is the stream from the peer. The messages taken, in order, must be exactly the stream's
// leading messages, each a 25-byte header and the body its header declares, until a framing error.
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/script/MessageQueue.h"
#include "support/FuzzEngine.h"

namespace {

using lexora::MessageQueue;
using lexora::fuzz::Check;

int32_t BodyLength(const uint8_t* header) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | header[MessageQueue::MSG_HEAD_LEN_START + i];
    return static_cast<int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const lexora::fuzz::Input in = lexora::fuzz::Input::Of(data, size);
    const auto* stream = reinterpret_cast<const uint8_t*>(in.rest.data());
    const size_t length = in.rest.size();
    uint32_t random = 0x9E3779B9u * (in.selector + 1u);
    auto next = [&random] {
        random ^= random << 13, random ^= random >> 17, random ^= random << 5;
        return random;
    };

    MessageQueue queue;
    std::vector<uint8_t> taken;
    size_t expectAt = 0;  // where the next message taken must start in the stream
    auto take = [&] {
        const int n = queue.GetMsg([&](const uint8_t* bytes, int len) { taken.assign(bytes, bytes + len); });
        if (n == 0) return false;
        Check(n >= MessageQueue::MSG_HEAD, "a message shorter than its header");
        Check(expectAt + static_cast<size_t>(n) <= length, "a message beyond the stream");
        Check(std::memcmp(taken.data(), stream + expectAt, static_cast<size_t>(n)) == 0, "a message is not the stream's");
        Check(n == MessageQueue::MSG_HEAD + BodyLength(taken.data()), "a message's length is not its header's");
        expectAt += static_cast<size_t>(n);
        return true;
    };

    size_t fed = 0;
    bool framingError = false;
    while (fed < length) {
        MessageQueue::Message* slot = queue.Reciver();
        const size_t room = slot->Bytes.size() - static_cast<size_t>(slot->Length);
        Check(room > 0, "a slot without room to receive");
        size_t n = 1 + next() % std::min<size_t>(room, 4096);
        n = std::min(n, length - fed);
        std::memcpy(slot->Bytes.data() + slot->Length, stream + fed, n);
        fed += n;
        if (!queue.Received(slot, static_cast<int>(n))) {
            framingError = true;
            break;
        }
        if (next() % 4 == 0) take();
    }
    while (take()) {
    }
    if (!framingError) {
        // What was not taken is less than one whole message.
        const size_t rest = length - expectAt;
        if (rest >= static_cast<size_t>(MessageQueue::MSG_HEAD)) {
            const int32_t body = BodyLength(stream + expectAt);
            Check(body >= 0 && rest < static_cast<size_t>(MessageQueue::MSG_HEAD) + static_cast<size_t>(body),
                  "a whole message was not framed");
        }
    }
    return 0;
}
