// DynamicalArray: the growable array in which patterns keep all their
// variable-length data; ArraySlice: a run of values inside a block that
// another object owns (what a pattern instance keeps of each array it copies
// from its pattern); and the helpers that work on integer coordinate arrays
// (scaling, minimum, maximum and the stretch of an interval).
#pragma once

#include <algorithm>
#include <utility>

#include "patterns/VisAssert.h"

namespace arrayDetail {
// Element i of the validSize elements in use from data on; a wrong index
// stops the program, naming the unit.
template <class T>
T& element(T* data, int validSize, int i, const char* unit) {
  // The assertion reports its condition as written.
  // clang-format off
  VIS_ASSERT(unit, 0<=i && i<validSize);
  // clang-format on
  return data[i];
}
}  // namespace arrayDetail

template <class T>
class DynamicalArray {
 public:
  int validSize;  // number of elements in use
  int capacity;   // number of elements allocated
  T* data;        // the element block, `capacity` elements long (null when 0)

  DynamicalArray() : validSize(0), capacity(1), data(new T[1]()) {}

  // A block of `capacity` elements of which the first `validSize` count as in
  // use. The capacity is never below the size, and neither is negative.
  DynamicalArray(int size, int cap) {
    if (size < 0) size = 0;
    if (cap < size) cap = size;
    validSize = size;
    capacity = cap;
    data = cap > 0 ? new T[cap]() : nullptr;
  }

  DynamicalArray(const DynamicalArray& other)
      : validSize(other.validSize),
        capacity(other.capacity),
        data(other.capacity > 0 ? new T[other.capacity]() : nullptr) {
    if (data) std::copy(other.data, other.data + other.capacity, data);
  }

  DynamicalArray& operator=(const DynamicalArray& other) {
    if (this == &other) return *this;
    T* block = other.capacity > 0 ? new T[other.capacity]() : nullptr;
    if (block) std::copy(other.data, other.data + other.capacity, block);
    delete[] data;
    data = block;
    validSize = other.validSize;
    capacity = other.capacity;
    return *this;
  }

  ~DynamicalArray() { delete[] data; }

  // Appends a value; the block doubles when full (a block of size 0, as left
  // by setSize(0), grows to one element).
  void add(const T& value) {
    if (validSize >= capacity) {
      int grown = capacity > 0 ? 2 * capacity : 1;
      T* block = new T[grown]();
      std::copy(data, data + validSize, block);
      delete[] data;
      data = block;
      capacity = grown;
    }
    data[validSize++] = value;
  }

  // Replaces the block by one of n elements, all in use; the old contents
  // are lost.
  void setSize(int n) {
    if (n < 0) n = 0;
    delete[] data;
    data = n > 0 ? new T[n]() : nullptr;
    validSize = capacity = n;
  }

  int getSize() const { return validSize; }

  T& operator[](int i) { return arrayDetail::element(data, validSize, i, "DynamicalArray"); }
  const T& operator[](int i) const {
    return arrayDetail::element(data, validSize, i, "DynamicalArray");
  }

  T& last() { return (*this)[validSize - 1]; }

  // Exchanges the contents of two arrays (used when an axis is transposed).
  void swap(DynamicalArray& other) {
    std::swap(validSize, other.validSize);
    std::swap(capacity, other.capacity);
    std::swap(data, other.data);
  }
};

typedef DynamicalArray<int> IntArray;

// A run of `validSize` values from `data` on, inside a block that the slice
// does not own: reading and writing as a DynamicalArray, but never growing.
template <class T>
class ArraySlice {
 public:
  T* data = nullptr;
  int validSize = 0;

  ArraySlice() = default;
  ArraySlice(T* first, int size) : data(first), validSize(size) {}

  int getSize() const { return validSize; }

  T& operator[](int i) { return arrayDetail::element(data, validSize, i, "ArraySlice"); }
  const T& operator[](int i) const {
    return arrayDetail::element(data, validSize, i, "ArraySlice");
  }
};

typedef ArraySlice<int> IntSlice;

// Multiplies every element in use by factor.
void scaleValues(DynamicalArray<int>& array, int factor);
// The smallest element in use; the largest int for an empty array.
int minValue(const DynamicalArray<int>& array);
// The largest element in use; the smallest int for an empty array.
int maxValue(const DynamicalArray<int>& array);
// Stretches the range from a to b by amount (rounded up to a multiple of
// step): values up to a stay, values inside are spread proportionally,
// values from b on move by the whole amount.
void stretchCoordinates(int* values, int count, int a, int b, int amount, int step);
void stretchCoordinates(DynamicalArray<int>& array, int a, int b, int amount, int step);
// The amount by which stretchCoordinatesByFactor stretches the range from a
// to b when it grows by factor (before the rounding to the step).
int stretchAmount(int a, int b, double factor);
// The same with the amount given as the factor by which the range grows.
void stretchCoordinatesByFactor(DynamicalArray<int>& array, int a, int b, double factor, int step);
