#pragma once

#include <QString>
#include <QStringList>

class TFiscalNFeDANFEClass;
class TNFe;

// Splits the additional information of a DANFE into lines of at most
// `Largura` characters: a line ends at (and keeps) the first ";", else at
// the last blank of the piece, else it is the whole piece; a line loses one
// leading blank. Line breaks of the text count as ";". The whole text is
// consumed, however long.
QStringList QuebrarInformacoesAdicionais(const QString &Texto, int Largura);

// The additional-data memo of the first page and the continuation printed
// once after the items (empty when everything fits), ";" removed.
struct TInformacoesAdicionaisDANFe {
    QStringList Rodape;
    QStringList Continuacao;
};

// The lines of the NF-e's additional data: the protocol of an invoice
// authorised after a contingency print, the recipient's SUFRAMA
// registration, then the referenced documents, the tax office's and the
// issuer's notes, processes, the complementary information and the
// contingency notice, split at `Largura`; the first `LimiteLinhas` go to the
// page's memo, the rest is split again at `LarguraContinuacao`.
TInformacoesAdicionaisDANFe InformacoesAdicionaisDANFe(const TFiscalNFeDANFEClass &DANFe, const TNFe &NFe,
                                                       int LimiteLinhas, int Largura, int LarguraContinuacao);
