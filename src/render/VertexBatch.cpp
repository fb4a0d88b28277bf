/*
 * Fills a batch whose two arrays get their full size at construction, so adding vertices never
 * moves them.
 */
#include "render/VertexBatch.h"

namespace Render {

VertexBatch::VertexBatch(int capacity) : vertices_(size_t(capacity)), uploaded_(size_t(capacity)) {}

// With capacity 6, a count of 9 becomes 6 and -1 becomes 0.
void VertexBatch::SetCount(int count) {
    if (count < 0) {
        count = 0;
    }
    count_ = count > Capacity() ? Capacity() : count;
}

bool VertexBatch::Add(const Vertex& v) {
    if (count_ >= Capacity()) {
        return false;
    }
    vertices_[size_t(count_++)] = v;
    return true;
}

} // namespace Render
