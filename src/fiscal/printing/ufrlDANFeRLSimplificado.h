#pragma once

#include "fiscal/printing/ufrlDANFeRL.h"

// The simplified DANFE on a narrow sheet of 90 x 180 mm: the key with its
// barcode and the protocol (first sheet only), the issuer, the document's
// general data, the recipient with a status message, the items in one
// column and the totals with the approximate taxes. Long invoices continue
// on further sheets.
class TfrlDANFeRLSimplificado : public TfrlDANFeRL {
public:
    TfrlDANFeRLSimplificado(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe);

    // The status message under the recipient (empty: none): homologation,
    // then cancelled, denied or the protocol's reason, then contingency,
    // each later one replacing the earlier.
    static QString MensagemSituacao(const TNFe &NFe, bool Cancelado);
    // "Protocolo de Autorização:" or, in normal or SCAN issue, the caption
    // of the protocol's status.
    static QString LegendaProtocolo(const TNFe &NFe);

protected:
    void Montar() override;

private:
    void montarChave(double w);
    void montarEmitente(double w);
    void montarDadosGerais(double w);
    void montarDestinatario(double w);
    void montarItens(double w);
    void montarTotais(double w);
    // The address as the simplified DANFE writes it.
    static QString endereco(const QString &Rua, const QString &Numero, const QString &Complemento,
                            const QString &Bairro, const QString &Cidade, const QString &UF);
};
