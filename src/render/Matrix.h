#pragma once

namespace Render {

// 4 x 4 matrix for row vectors (v' = v * M): the translation sits in the fourth row.
// Its memory layout equals the column-major layout of the transposed matrix, so it can be
// handed to a column-vector API as it is.
struct Matrix {
    float m[4][4];

    static Matrix Identity();
    static Matrix Translation(float x, float y, float z);
    static Matrix Scaling(float x, float y, float z);
    // Rotation about an axis through the origin; the axis need not be normalised.
    static Matrix RotationAxis(float ax, float ay, float az, float radians);
    // Left-handed orthographic projection: x, y to -1..1, z from near..far to 0..1.
    static Matrix OrthoLH(float width, float height, float zNear, float zFar);

    Matrix operator*(const Matrix& o) const;
    bool operator==(const Matrix& o) const;
    bool operator!=(const Matrix& o) const { return !(*this == o); }

    // Transforms the point (x, y, z, 1); returns the 4-component result.
    void TransformPoint(float x, float y, float z, float out[4]) const;
};

} // namespace Render
