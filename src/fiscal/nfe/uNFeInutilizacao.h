#pragma once

#include "fiscal/nfe/uNFeWebService.h"

#include <QDateTime>

// Voids a range of invoice numbers that will never be used. The signed
// request and the answer are kept together as a ProcInutNFe document saved
// in the voiding folder ("-procInutNFe.xml", the proof); an answer that the
// range was voided before (563) is kept beside the proof
// ("-procInutNFe-563.xml") and never replaces it. True when the range was
// voided (102); the component's InutNFe then holds the voiding, request and
// answer, for its printout.
class TNFeInutilizacao : public TNFeWebService, public TRetornoNFe {
public:
    explicit TNFeInutilizacao(TFiscalNFe &AOwner);

    void Clear() override;

    QString CNPJ;
    int mod = 55;
    int serie = 0;
    int ano = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    const QString &xJust() const { return m_xJust; }
    // Trimmed; an empty or short (below 15 characters) justification goes
    // through the error routine.
    void SetxJust(const QString &AValue);
    // The request's Id, set when the request is written.
    const QString &ID() const { return m_id; }

    QDateTime dhRecbto;
    QString nProt;
    QString TextoProcInut;
    QString ArquivoProcInut;

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    void SalvarEnvio() override;
    bool TratarResposta() override;
    void SalvarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

private:
    QString PastaInutilizacao();
    void GuardarInutilizacaoNoComponente();

    QString m_xJust;
    QString m_id;
};
