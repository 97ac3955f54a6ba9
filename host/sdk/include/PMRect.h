#pragma once
// Geometry values in points, y growing downwards.
#include <algorithm>

#include "HostTypes.h"

class PMPoint {
public:
    PMPoint() = default;
    PMPoint(PMReal x, PMReal y) : x_(x), y_(y) {}
    PMReal X() const { return x_; }
    PMReal Y() const { return y_; }
    bool operator==(const PMPoint&) const = default;

private:
    PMReal x_ = 0;
    PMReal y_ = 0;
};

class PMRect {
public:
    PMRect() = default;
    PMRect(PMReal left, PMReal top, PMReal right, PMReal bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom) {}
    PMReal Left() const { return left_; }
    PMReal Top() const { return top_; }
    PMReal Right() const { return right_; }
    PMReal Bottom() const { return bottom_; }
    PMReal Width() const { return right_ - left_; }
    PMReal Height() const { return bottom_ - top_; }
    bool operator==(const PMRect&) const = default;

private:
    PMReal left_ = 0;
    PMReal top_ = 0;
    PMReal right_ = 0;
    PMReal bottom_ = 0;
};

// An affine transform (a, b, c, d, tx, ty): x' = a x + c y + tx, y' = b x + d y + ty.
class PMMatrix {
public:
    PMMatrix() = default;
    PMMatrix(PMReal a, PMReal b, PMReal c, PMReal d, PMReal tx, PMReal ty)
        : a_(a), b_(b), c_(c), d_(d), tx_(tx), ty_(ty) {}
    static PMMatrix Translation(PMReal tx, PMReal ty) { return PMMatrix(1, 0, 0, 1, tx, ty); }

    PMPoint Transform(const PMPoint& p) const {
        return PMPoint(a_ * p.X() + c_ * p.Y() + tx_, b_ * p.X() + d_ * p.Y() + ty_);
    }
    // This transform applied after the other one.
    PMMatrix After(const PMMatrix& first) const {
        return PMMatrix(a_ * first.a_ + c_ * first.b_, b_ * first.a_ + d_ * first.b_,
                        a_ * first.c_ + c_ * first.d_, b_ * first.c_ + d_ * first.d_,
                        a_ * first.tx_ + c_ * first.ty_ + tx_,
                        b_ * first.tx_ + d_ * first.ty_ + ty_);
    }
    // The box around the rectangle's four corners once transformed.
    PMRect TransformBounds(const PMRect& r) const {
        const PMPoint corners[] = {
            Transform(PMPoint(r.Left(), r.Top())), Transform(PMPoint(r.Right(), r.Top())),
            Transform(PMPoint(r.Left(), r.Bottom())), Transform(PMPoint(r.Right(), r.Bottom()))};
        PMReal left = corners[0].X(), right = left, top = corners[0].Y(), bottom = top;
        for (const PMPoint& p : corners) {
            left = std::min(left, p.X());
            right = std::max(right, p.X());
            top = std::min(top, p.Y());
            bottom = std::max(bottom, p.Y());
        }
        return PMRect(left, top, right, bottom);
    }
    // The transform that undoes this one; this one when it cannot be undone.
    PMMatrix Inverse() const {
        const PMReal det = a_ * d_ - b_ * c_;
        if (det == 0) return *this;
        return PMMatrix(d_ / det, -b_ / det, -c_ / det, a_ / det, (c_ * ty_ - d_ * tx_) / det,
                        (b_ * tx_ - a_ * ty_) / det);
    }
    bool operator==(const PMMatrix&) const = default;

private:
    PMReal a_ = 1, b_ = 0, c_ = 0, d_ = 1, tx_ = 0, ty_ = 0;
};
