#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace KEL {

// An owning list of objects deleted through their virtual destructors.
template <class T>
class KC_PTR_LIST {
public:
    KC_PTR_LIST() = default;
    ~KC_PTR_LIST() { fClear(); }
    KC_PTR_LIST(const KC_PTR_LIST&) = delete;
    KC_PTR_LIST& operator=(const KC_PTR_LIST&) = delete;

    // Null is ignored.
    void fAdd(std::unique_ptr<T> element) {
        if (element) mElements.push_back(std::move(element));
    }
    // Deletes and removes the element; false when it is not in the list.
    bool fErase(const T* element) {
        auto it = std::find_if(mElements.begin(), mElements.end(),
                               [element](const std::unique_ptr<T>& held) { return held.get() == element; });
        if (it == mElements.end()) return false;
        // Out of the list before it goes, so that its destructor sees no dead entry.
        std::unique_ptr<T> gone = std::move(*it);
        mElements.erase(it);
        return true;
    }
    void fClear() {
        // Emptied first, so a destructor that looks at the list sees no dead entries.
        std::vector<std::unique_ptr<T>> elements;
        elements.swap(mElements);
    }

    size_t fSize() const { return mElements.size(); }
    T* operator[](size_t index) const { return mElements[index].get(); }

private:
    std::vector<std::unique_ptr<T>> mElements;
};

}  // namespace KEL
