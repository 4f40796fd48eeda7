#pragma once
// RingQueue: a FIFO over one growing buffer that it reuses, so a steady stream of pushes and pops
// allocates nothing.
#include <cstddef>
#include <vector>

namespace yearling {

template <class T> class RingQueue {
public:
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    T& front() { return buffer_[head_]; }
    const T& front() const { return buffer_[head_]; }
    const T& back() const { return buffer_[(head_ + size_ - 1) & mask()]; }
    T& operator[](std::size_t i) { return buffer_[(head_ + i) & mask()]; }
    const T& operator[](std::size_t i) const { return buffer_[(head_ + i) & mask()]; }

    void push_back(const T& item) {
        if (size_ == buffer_.size()) grow();
        buffer_[(head_ + size_) & mask()] = item;
        ++size_;
    }
    void pop_front() {
        head_ = (head_ + 1) & mask();
        --size_;
    }
    void clear() {
        head_ = 0;
        size_ = 0;
    }

private:
    std::size_t mask() const { return buffer_.size() - 1; }
    void grow() {
        std::vector<T> bigger(buffer_.empty() ? 64 : buffer_.size() * 2);
        for (std::size_t i = 0; i < size_; ++i)
            bigger[i] = (*this)[i];
        buffer_.swap(bigger);
        head_ = 0;
    }

    std::vector<T> buffer_; // a power of two long
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

} // namespace yearling
