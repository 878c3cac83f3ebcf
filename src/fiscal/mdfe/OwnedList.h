#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace mdfe {

// A list that owns its items: Add creates an empty item, appends it and
// gives it back; the item lives as long as the list (references stay valid
// while items are added) and is freed with it. Items are never shared or
// replaced.
template <typename T>
class OwnedList {
public:
    OwnedList() = default;
    OwnedList(const OwnedList &) = delete;
    OwnedList &operator=(const OwnedList &) = delete;

    T &Add()
    {
        m_itens.push_back(std::make_unique<T>());
        return *m_itens.back();
    }
    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }
    T &Items(int Indice) { return *m_itens.at(std::size_t(Indice)); }
    const T &Items(int Indice) const { return *m_itens.at(std::size_t(Indice)); }
    T &operator[](int Indice) { return Items(Indice); }
    const T &operator[](int Indice) const { return Items(Indice); }
    void Clear() { m_itens.clear(); }

    // Range-for over the items themselves.
    template <typename P, typename V>
    struct Iterador {
        P atual;
        V &operator*() const { return **atual; }
        Iterador &operator++()
        {
            ++atual;
            return *this;
        }
        bool operator!=(const Iterador &outro) const { return atual != outro.atual; }
    };
    using iterator = Iterador<typename std::vector<std::unique_ptr<T>>::iterator, T>;
    using const_iterator = Iterador<typename std::vector<std::unique_ptr<T>>::const_iterator, const T>;
    iterator begin() { return {m_itens.begin()}; }
    iterator end() { return {m_itens.end()}; }
    const_iterator begin() const { return {m_itens.begin()}; }
    const_iterator end() const { return {m_itens.end()}; }

private:
    std::vector<std::unique_ptr<T>> m_itens;
};

} // namespace mdfe
