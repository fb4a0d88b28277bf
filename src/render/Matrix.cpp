/*
 * Builds and combines 4 x 4 float matrices. The builders start from the identity and fill in only
 * the elements they need. In a product the left operand acts first: a point sent through A * B
 * goes through A, then B.
 */
#include "render/Matrix.h"

#include <cmath>
#include <cstring>

namespace Render {

Matrix Matrix::Identity() {
    Matrix r{};
    for (int i = 0; i < 4; ++i) {
        r.m[i][i] = 1;
    }
    return r;
}

Matrix Matrix::Translation(float x, float y, float z) {
    Matrix r = Identity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix Matrix::Scaling(float x, float y, float z) {
    Matrix r = Identity();
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

// The length check avoids a division by zero. Axis (0, 0, 1) with 90 degrees gives c = 0 and s =
// 1, so the point (1, 0, 0) goes to (0, 1, 0).
Matrix Matrix::RotationAxis(float ax, float ay, float az, float radians) {
    float length = std::sqrt(ax * ax + ay * ay + az * az);
    if (length > 0) {
        ax /= length;
        ay /= length;
        az /= length;
    }
    float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    Matrix r = Identity();
    r.m[0][0] = t * ax * ax + c;
    r.m[0][1] = t * ax * ay + s * az;
    r.m[0][2] = t * ax * az - s * ay;
    r.m[1][0] = t * ax * ay - s * az;
    r.m[1][1] = t * ay * ay + c;
    r.m[1][2] = t * ay * az + s * ax;
    r.m[2][0] = t * ax * az + s * ay;
    r.m[2][1] = t * ay * az - s * ax;
    r.m[2][2] = t * az * az + c;
    return r;
}

Matrix Matrix::OrthoLH(float width, float height, float zNear, float zFar) {
    Matrix r = Identity();
    r.m[0][0] = 2 / width;
    r.m[1][1] = 2 / height;
    // With the offset below, z becomes (z - zNear) / (zFar - zNear): for -100..100, z = 0 gives
    // 100 / 200 = 0.5.
    r.m[2][2] = 1 / (zFar - zNear);
    r.m[3][2] = zNear / (zNear - zFar);
    return r;
}

Matrix Matrix::operator*(const Matrix& o) const {
    Matrix r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
        }
    }
    return r;
}

bool Matrix::operator==(const Matrix& o) const {
    // Compares bits, not values, so 0.0 and -0.0 count as different.
    return std::memcmp(m, o.m, sizeof m) == 0;
}

void Matrix::TransformPoint(float x, float y, float z, float out[4]) const {
    for (int j = 0; j < 4; ++j) {
        out[j] = x * m[0][j] + y * m[1][j] + z * m[2][j] + m[3][j];
    }
}

} // namespace Render
