#pragma once

#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Field {

// The field's own trace of what its rules did, kept in memory and written on request, so a
// stuck field can be diagnosed after the fact. The rules note several changes a frame, so the
// notes live in a ring of strings that are rewritten in place: once the ring has filled, a note
// costs no allocation.
class FieldTrace {
public:
    using Clock = std::function<std::time_t()>;
    static constexpr size_t kCapacity = 1000;

    explicit FieldTrace(Clock clock = nullptr);
    void SetClock(Clock clock);

    // Appends "<dd.mm.yyyy - hh:mm:ss> " + note (local time); the oldest note goes at 1001.
    void Add(std::string_view note);
    // The same for a note made of these parts, joined as they are.
    void Add(std::initializer_list<std::string_view> parts);
    // The notes as they stand, oldest first; the view follows later notes.
    class NoteView {
    public:
        class Iterator {
        public:
            Iterator(const FieldTrace& trace, size_t index) : trace_(&trace), index_(index) {}
            const std::string& operator*() const { return trace_->At(index_); }
            Iterator& operator++() {
                ++index_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return index_ != other.index_; }

        private:
            const FieldTrace* trace_;
            size_t index_;
        };
        explicit NoteView(const FieldTrace& trace) : trace_(&trace) {}
        size_t size() const { return trace_->ring_.size(); }
        bool empty() const { return size() == 0; }
        const std::string& operator[](size_t index) const { return trace_->At(index); }
        const std::string& front() const { return trace_->At(0); }
        const std::string& back() const { return trace_->At(size() - 1); }
        Iterator begin() const { return Iterator(*trace_, 0); }
        Iterator end() const { return Iterator(*trace_, size()); }

    private:
        const FieldTrace* trace_;
    };
    NoteView Notes() const { return NoteView(*this); }
    // One note a line.
    bool WriteTo(const std::string& path) const;

private:
    // The note `index` places from the oldest.
    const std::string& At(size_t index) const { return ring_[(oldest_ + index) % ring_.size()]; }
    // The slot of the next note, emptied and stamped.
    std::string& Stamped();

    Clock clock_;
    std::vector<std::string> ring_;
    size_t oldest_ = 0; // once the ring is full: the slot the next note overwrites
};

} // namespace Field
