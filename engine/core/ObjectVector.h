#pragma once

#include <stdexcept>
#include <vector>

namespace vorlinde {

// An ordered list of references to objects that it never owns: destroying the list, removing
// an element or clearing it leaves the objects alive. Owners keep their objects elsewhere
// (values or std::unique_ptr) and use this list as a view. An index outside the list throws
// std::out_of_range; the engine never relies on that.
template <class T>
class ObjectVector {
  public:
    int size() const { return static_cast<int>(items.size()); }
    bool isEmpty() const { return items.empty(); }

    // Appends and returns the new element's index.
    int add(T* object) {
        items.push_back(object);
        return size() - 1;
    }

    // Inserts before the element at `index`; index == size() appends.
    void insert(int index, T* object) {
        if (index < 0 || index > size()) {
            throw std::out_of_range("ObjectVector::insert: index out of range");
        }
        items.insert(items.begin() + index, object);
    }

    T* elementAt(int index) const {
        checkIndex(index);
        return items[static_cast<std::size_t>(index)];
    }

    // Removes the reference; the object lives on.
    void removeAt(int index) {
        checkIndex(index);
        items.erase(items.begin() + index);
    }

    // Removes all references; no object is touched.
    void clear() { items.clear(); }

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    const std::vector<T*>& asVector() const { return items; }

  private:
    void checkIndex(int index) const {
        if (index < 0 || index >= size()) {
            throw std::out_of_range("ObjectVector: index out of range");
        }
    }

    std::vector<T*> items;
};

}  // namespace vorlinde
