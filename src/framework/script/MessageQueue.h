// The script socket's received messages. The stream is cut by a 25-byte header whose bytes 21..24
// hold the body length (signed 32-bit little-endian); a message is the header and its body.
//
// Slots are reused: the complete messages come first in the list (oldest first), the slot at index
// Count is being filled, spare slots follow. A slot's buffer starts at 2,048 bytes and grows to the
// size of a larger message. A body length below 0 or above kMaxBody is a framing error, and so are
// more received bytes waiting (complete messages and the one being filled) than the queue's limit.
// Every operation holds the queue's lock: the receiving thread fills, the main thread takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace lexora {

class MessageQueue {
public:
    static constexpr int MSG_HEAD = 25;
    static constexpr int MSG_HEAD_LEN_START = 21;
    static constexpr int MSG_LENGTH = 2048;
    // The largest body accepted from a peer (1 MiB).
    static constexpr int32_t kMaxBody = 1 << 20;

    class Message {
    public:
        int Length = 0;
        std::vector<uint8_t> Bytes = std::vector<uint8_t>(MSG_LENGTH);

        // Copies len bytes from bytes[start] to the start of the slot (the buffer grows when needed).
        void Write(const uint8_t* bytes, int start, int len);
        void AddLength(int len) { Length += len; }
        void Clear() { Length = 0; }
        // The little-endian integer of len bytes at the offset (the last byte is the most significant).
        static int32_t DecodeId(const uint8_t* bytes, int offset, int len);
    };

    // The slot being filled (a new one is appended when the list has none there).
    Message* Reciver();
    // The slot received n more bytes: frames every message they complete. False on a framing error
    // (QueueFull tells whether it was the limit of waiting bytes).
    bool Received(Message* slot, int n);
    // The most bytes that may wait to be read (no limit unless set).
    void SetLimit(size_t bytes);
    bool QueueFull();
    // The bytes of complete messages waiting to be read.
    size_t QueuedBytes();
    // Takes the oldest complete message into the sink (called with its bytes and length, under the
    // lock) and returns its length; 0 when none waits.
    template <class Sink>
    int GetMsg(Sink&& sink) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (count_ < 1) return 0;
        --count_;
        std::unique_ptr<Message> slot = std::move(list_.front());
        list_.erase(list_.begin());
        const int length = slot->Length;
        queued_ -= static_cast<size_t>(length);
        sink(slot->Bytes.data(), length);
        slot->Clear();
        list_.push_back(std::move(slot));
        return length;
    }
    void Clear();
    int Count();
    // The slots made so far (for tests of reuse).
    std::vector<const Message*> Slots();

private:
    // Frames the slot at index count_; false on a framing error.
    bool CheckData(Message* slot);
    Message* ReciverLocked();

    std::mutex mutex_;
    int count_ = 0;
    size_t queued_ = 0;
    size_t limit_ = SIZE_MAX;
    bool full_ = false;
    std::vector<std::unique_ptr<Message>> list_;
};

}  // namespace lexora
