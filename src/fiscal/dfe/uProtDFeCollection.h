#pragma once

#include "fiscal/dfe/fscConversao.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

// One document's protocol in a batch answer.
class TProtDFeCollectionItem {
public:
    QString Id;
    TfscTipoAmbiente tpAmb = TfscTipoAmbiente::taProducao;
    QString verAplic;
    // The access key (chNFe, chMDFe).
    QString chDFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    // The whole protocol group (protNFe, protMDFe), tags included.
    QString XMLprotDFe;
};

class TProtDFeCollection {
public:
    int Count() const { return int(m_itens.size()); }
    TProtDFeCollectionItem &Items(int Indice) { return *m_itens.at(std::size_t(Indice)); }
    const TProtDFeCollectionItem &Items(int Indice) const { return *m_itens.at(std::size_t(Indice)); }
    // Appends an empty item and gives it.
    TProtDFeCollectionItem &New()
    {
        m_itens.push_back(std::make_unique<TProtDFeCollectionItem>());
        return *m_itens.back();
    }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TProtDFeCollectionItem>> m_itens;
};
