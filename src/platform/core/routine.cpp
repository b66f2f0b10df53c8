#include "platform/core/routine.h"

#include <array>
#include <new>
#include <utility>

namespace vt {
namespace {

constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 16;  // blocks of up to 1 KiB

// Freed blocks by size class, each list threaded through the blocks themselves. One per thread, so no
// lock is needed; the game steps its worlds on one thread.
class RoutineMemory {
public:
    ~RoutineMemory() {
        for (Block*& head : heads_) {
            while (head) ::operator delete(std::exchange(head, head->next));
        }
        alive_ = false;
    }

    void* Take(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (Block* block = heads_[c]) {
            heads_[c] = block->next;
            return block;
        }
        return ::operator new((c + 1) * kClassSize);
    }

    void Give(void* memory, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        // A routine freed while the thread ends, after the lists are gone, goes straight back.
        if (c >= kClasses || !alive_) {
            ::operator delete(memory);
            return;
        }
        auto* block = static_cast<Block*>(memory);
        block->next = heads_[c];
        heads_[c] = block;
    }

private:
    struct Block {
        Block* next;
    };
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kClassSize; }

    std::array<Block*, kClasses> heads_{};
    static thread_local bool alive_;
};

thread_local bool RoutineMemory::alive_ = true;
thread_local RoutineMemory memory;

}  // namespace

void* Routine::operator new(std::size_t size) {
    return memory.Take(size);
}

void Routine::operator delete(void* block, std::size_t size) noexcept {
    memory.Give(block, size);
}

}  // namespace vt
