#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// An owning list of a fiscal document model's repeated groups: each entry is
// created by Add (with its own sub-groups) and freed with the list. Entries
// keep their addresses while the list grows; they are never shared or
// replaced.
template <typename T>
class TColecaoDFe {
public:
    using Item = T;

    TColecaoDFe() = default;
    TColecaoDFe(const TColecaoDFe &) = delete;
    TColecaoDFe &operator=(const TColecaoDFe &) = delete;

    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }

    // The entry at the index, from 0; throws std::out_of_range outside the list.
    T &Items(int Indice) { return *m_itens.at(std::size_t(Indice)); }
    const T &Items(int Indice) const { return *m_itens.at(std::size_t(Indice)); }
    T &operator[](int Indice) { return Items(Indice); }
    const T &operator[](int Indice) const { return Items(Indice); }

    // Creates an entry, appends it and gives it.
    T &Add()
    {
        m_itens.push_back(std::make_unique<T>());
        return *m_itens.back();
    }

    void Clear() { m_itens.clear(); }

    // Range-for over the entries themselves.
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
