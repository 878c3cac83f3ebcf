#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// An owning list of the document model's repeated groups: each entry is
// created by Add (with its own sub-groups) and freed with the list. Entries
// keep their addresses while the list grows.
template <typename T>
class TColecaoNFe {
public:
    using Item = T;

    TColecaoNFe() = default;
    TColecaoNFe(const TColecaoNFe &) = delete;
    TColecaoNFe &operator=(const TColecaoNFe &) = delete;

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

private:
    std::vector<std::unique_ptr<T>> m_itens;
};
