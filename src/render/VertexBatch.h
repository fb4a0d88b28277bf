#pragma once

#include "render/Vertex.h"

#include <cstddef>
#include <vector>

namespace Render {

// A dynamic batch of triangles: a fixed capacity, filled on the CPU side, uploaded and
// drawn as a triangle list. Filling stops at the capacity.
class VertexBatch {
public:
    explicit VertexBatch(int capacity);

    int Capacity() const { return int(vertices_.size()); }
    int Count() const { return count_; }
    Vertex* Vertices() { return vertices_.data(); }
    const Vertex* Vertices() const { return vertices_.data(); }
    void SetCount(int count);
    void Clear() { count_ = 0; }
    // Appends a vertex; false when the batch is full.
    bool Add(const Vertex& v);

    // The copy the device draws from, made by RenderDevice::UploadBatch.
    const Vertex* Uploaded() const { return uploaded_.data(); }
    int UploadedCount() const { return uploadedCount_; }

private:
    friend class RenderDevice;
    std::vector<Vertex> vertices_;
    std::vector<Vertex> uploaded_;
    int count_ = 0;
    int uploadedCount_ = 0;
};

} // namespace Render
