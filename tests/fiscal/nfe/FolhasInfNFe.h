#pragma once

#include <QString>

#include <vector>

// The leaves of a document's infNFe for comparisons of content and order:
// one entry per attribute and per element with text, in document order.
struct TFolha {
    QString caminho;
    QString valor;
};

// The leaves of infNFe, attributes first, each with its path from the root
// ("nfeProc/NFe/infNFe/ide/cUF", ".../infNFe/@versao").
std::vector<TFolha> FolhasInfNFe(const QString &Xml);

// Decimal values are compared by value: the layout lets an issuer write
// fewer decimals than the writer does ("12.00" and "12.0000").
bool MesmoValor(const QString &a, const QString &b);

// The position of the first leaf with the path.
std::vector<TFolha>::iterator PosicaoFolha(std::vector<TFolha> &Folhas, const QString &Caminho);

// The leaves of the real authorised invoice of the samples as this writer
// writes them: address numbers of one or two digits padded to three, the
// zero vTotTrib (optional) left out, and vBCFCPUFDest of the partition and
// qVol of the volume, which the writer always writes in layout 4.00, as
// zeros.
std::vector<TFolha> FolhasDaAmostraComoEscritas(const QString &Amostra);

// Same leaves in the same order with the same values, paths compared from
// infNFe on.
void CompararFolhas(const std::vector<TFolha> &Escrito, const std::vector<TFolha> &Esperado);
