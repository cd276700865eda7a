/*
 * Cuts a received byte stream into messages without copying completed ones. Reciver hands out the
 * slot being filled, and Received counts the new bytes and frames them under the lock. Framing
 * advances count_, so a finished slot becomes readable by its position alone; GetMsg later takes
 * the front slot and returns it to the end for reuse. count_, queued_ and the slot lengths must
 * agree, so they change under mutex_.
 */
#include "framework/script/MessageQueue.h"

#include <cstring>

namespace lexora {

void MessageQueue::Message::Write(const uint8_t* bytes, int start, int len) {
    if (len <= 0) return;
    if (Bytes.size() < static_cast<size_t>(len)) Bytes.resize(static_cast<size_t>(len));
    std::memmove(Bytes.data(), bytes + start, static_cast<size_t>(len));
}

int32_t MessageQueue::Message::DecodeId(const uint8_t* bytes, int offset, int len) {
    uint32_t value = 0;
    // Starts at the last byte, so 04 01 00 00 gives 0x104 = 260, and FF FF FF FF gives -1, which
    // CheckData rejects.
    for (int i = len - 1; i >= 0; --i) value = (value << 8) | bytes[offset + i];
    return static_cast<int32_t>(value);
}

MessageQueue::Message* MessageQueue::ReciverLocked() {
    if (static_cast<int>(list_.size()) <= count_) list_.push_back(std::make_unique<Message>());
    return list_[static_cast<size_t>(count_)].get();
}

MessageQueue::Message* MessageQueue::Reciver() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ReciverLocked();
}

bool MessageQueue::Received(Message* slot, int n) {
    std::lock_guard<std::mutex> lock(mutex_);
    slot->AddLength(n);
    if (!CheckData(slot)) return false;
    // A peer that sends faster than the script reads cannot grow the process without bound.
    const size_t filling = list_.size() > static_cast<size_t>(count_) ? static_cast<size_t>(list_[count_]->Length) : 0;
    // Framing has already run, so completed messages are in queued_ and the remainder is in
    // filling. A sum equal to the limit still passes; once set, full_ stays set until Clear.
    if (queued_ + filling > limit_) {
        full_ = true;
        return false;
    }
    return true;
}

void MessageQueue::SetLimit(size_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    limit_ = bytes;
}

bool MessageQueue::QueueFull() {
    std::lock_guard<std::mutex> lock(mutex_);
    return full_;
}

size_t MessageQueue::QueuedBytes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queued_;
}

bool MessageQueue::CheckData(Message* slot) {
    // One pass per message the bytes complete; the extra bytes move on to the next slot.
    for (;;) {
        if (slot->Length < MSG_HEAD) return true;
        const int32_t body = Message::DecodeId(slot->Bytes.data(), MSG_HEAD_LEN_START, 4);
        if (body < 0 || body > kMaxBody) return false;
        const int total = body + MSG_HEAD;
        if (slot->Length < total) {
            if (slot->Bytes.size() < static_cast<size_t>(total)) slot->Bytes.resize(static_cast<size_t>(total));
            return true;
        }
        ++count_;
        queued_ += static_cast<size_t>(total);
        if (slot->Length == total) return true;
        // With a body of 10, total is 35; if 60 bytes have arrived, the last 25 move on and are
        // framed in the next pass.
        const int extra = slot->Length - total;
        slot->Length = total;
        // This may append to list_, yet slot stays valid because the list holds pointers. The
        // unlocked variant is needed: Received already holds mutex_, which is not recursive.
        Message* next = ReciverLocked();
        next->Write(slot->Bytes.data(), total, extra);
        next->AddLength(extra);
        slot = next;
    }
}

void MessageQueue::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& slot : list_) slot->Clear();
    count_ = 0;
    queued_ = 0;
    full_ = false;
}

int MessageQueue::Count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

std::vector<const MessageQueue::Message*> MessageQueue::Slots() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<const Message*> out;
    for (auto& slot : list_) out.push_back(slot.get());
    return out;
}

}  // namespace lexora
