#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace richtext {

// Hands batches of work from one thread to another, in order. Batches are
// large, so that the threads meet rarely; only so many wait at a time, so
// that the memory between the threads stays bounded, and a producer waiting
// for room goes on only once half of them are taken, so that it is not woken
// for every one; spent batches come back to be filled again. A Batch has
// clear().
template <class Batch>
class HandOver
{
public:
    explicit HandOver(size_t maxWaiting) : maxWaiting_(maxWaiting) {}

    // Producer: passes a batch on, waiting while too many wait already;
    // false when the consumer has stopped taking.
    bool put(std::unique_ptr<Batch> batch)
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return stopped_ || waiting_.size() < maxWaiting_; });
        if (stopped_)
            return false;
        waiting_.push_back(std::move(batch));
        waitingCount_.store(waiting_.size(), std::memory_order_release);
        lock.unlock();
        ready_.notify_one();
        return true;
    }
    // Producer: there will be no more batches.
    void close()
    {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        ready_.notify_one();
    }
    // Producer: an empty batch to fill.
    std::unique_ptr<Batch> spare()
    {
        {
            std::lock_guard lock(mutex_);
            if (!spare_.empty()) {
                std::unique_ptr<Batch> batch = std::move(spare_.back());
                spare_.pop_back();
                batch->clear();
                return batch;
            }
        }
        return std::make_unique<Batch>();
    }

    // Consumer: the next batch, waiting for it; null once the producer has
    // closed and every batch is taken. The spent one, if any, is kept for reuse.
    std::unique_ptr<Batch> take(std::unique_ptr<Batch> spent)
    {
        std::unique_lock lock(mutex_);
        if (spent)
            spare_.push_back(std::move(spent));
        ready_.wait(lock, [this] { return closed_ || !waiting_.empty(); });
        if (waiting_.empty())
            return nullptr;
        return takeFront(lock);
    }
    // Consumer: the next batch if one waits, without waiting for it;
    // *ended tells whether there will be no more.
    std::unique_ptr<Batch> tryTake(std::unique_ptr<Batch> spent, bool *ended)
    {
        if (waitingCount_.load(std::memory_order_acquire) == 0 && !spent) {
            *ended = false;
            if (closed_.load(std::memory_order_acquire)) {
                std::lock_guard lock(mutex_);
                *ended = waiting_.empty();
            }
            if (!*ended)
                return nullptr;
        }
        std::unique_lock lock(mutex_);
        if (spent)
            spare_.push_back(std::move(spent));
        *ended = closed_ && waiting_.empty();
        if (waiting_.empty())
            return nullptr;
        return takeFront(lock);
    }
    // Consumer: takes no more; a producer waiting for room goes on.
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        room_.notify_all();
    }

private:
    std::unique_ptr<Batch> takeFront(std::unique_lock<std::mutex> &lock)
    {
        std::unique_ptr<Batch> batch = std::move(waiting_.front());
        waiting_.pop_front();
        waitingCount_.store(waiting_.size(), std::memory_order_release);
        const bool roomEnough = waiting_.size() <= maxWaiting_ / 2;
        lock.unlock();
        if (roomEnough)
            room_.notify_one();
        return batch;
    }

    const size_t maxWaiting_;
    std::mutex mutex_;
    std::condition_variable ready_; // a batch waits, or the producer closed
    std::condition_variable room_;  // there is room for a batch, or the consumer stopped
    std::deque<std::unique_ptr<Batch>> waiting_;
    std::vector<std::unique_ptr<Batch>> spare_;
    // Read without the lock, to see cheaply whether a batch waits.
    std::atomic<size_t> waitingCount_{0};
    std::atomic<bool> closed_{false};
    bool stopped_ = false;
};

} // namespace richtext
