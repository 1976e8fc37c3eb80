#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Texts of one length kept end to end in one block of memory: a million
// records cost their characters and nothing for each.
class FixedRecords {
public:
    explicit FixedRecords(std::size_t length) : length_(length) {}

    std::size_t length() const { return length_; }
    std::size_t size() const { return order_.empty() ? bytes_.size() / length_ : order_.size(); }
    bool empty() const { return size() == 0; }
    // The i-th text in the order set last, or as added.
    std::string_view operator[](std::size_t i) const {
        const std::size_t at = order_.empty() ? i : order_[i];
        return std::string_view(bytes_).substr(at * length_, length_);
    }

    // Empties it; the memory stays for the next texts.
    void clear() {
        bytes_.clear();
        order_.clear();
    }
    void reserve(std::size_t count) { bytes_.reserve(count * length_); }
    // Adds the text cut or blank-padded to the length (before any order is set).
    void push_back(std::string_view text) {
        text = text.substr(0, length_);
        bytes_.append(text);
        bytes_.append(length_ - text.size(), ' ');
    }
    // Lists the texts in another order without moving them: the i-th becomes
    // the one added order[i]-th (counted from 0).
    void setOrder(std::vector<std::uint32_t> order) { order_ = std::move(order); }
    void swap(FixedRecords& other) noexcept {
        std::swap(length_, other.length_);
        bytes_.swap(other.bytes_);
        order_.swap(other.order_);
    }

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        const_iterator(const FixedRecords* of, std::size_t at) : of_(of), at_(at) {}
        std::string_view operator*() const { return (*of_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return at_ == o.at_; }

    private:
        const FixedRecords* of_;
        std::size_t at_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    std::size_t length_;
    std::string bytes_;
    std::vector<std::uint32_t> order_;
};

}  // namespace platform
