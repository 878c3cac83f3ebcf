#pragma once

#include "fiscal/dfe/uConsultaDFe.h"
#include "fiscal/nfe/uNFeWebService.h"
#include "fiscal/nfe/uRetConsSitNFe.h"

class NotaFiscal;
class TNotasFiscais;

// The situation of one access key at the authority: its protocol, an
// old-style cancellation, the events registered for it. An invoice of the
// component with that key is brought up to date (protocol data, nfeProc,
// saved files). True when the key is authorised, denied or cancelled.
class TNFeConsulta : public TConsultaDFe<TNFeWebService, TRetConsSitNFe> {
public:
    TNFeConsulta(TFiscalNFe &AOwner, TNotasFiscais &ANotasFiscais);
    ~TNFeConsulta() override;

    void Clear() override;

    const QString &chNFe() const { return m_chNFe; }
    // Raises EFiscalNFeException 'Chave "<value>" inválida.' for a key that
    // fails the access-key check.
    void SetchNFe(const QString &AValue);

    // nProt and dhRecbto: the cancellation's when there is one, else the
    // authorisation's.

    // The invoice with its events (NFeDFe), when the answer carries events.
    QString TextoNFeDFe;

    // The answer's parts, valid until the next call.
    TProcNFe &protNFe() { return m_retorno->protNFe; }
    TRetCancNFe &retCancNFe() { return m_retorno->retCancNFe; }
    TRetEventoNFeCollection &procEventoNFe() { return m_retorno->procEventoNFe; }

protected:
    void DefinirServicoEAction() override;
    void DefinirURL() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString Chave() const override { return m_chNFe; }

private:
    void AtualizarNota(NotaFiscal &Nota, bool Resultado);
    void MontarTextoNFeDFe(const NotaFiscal &Nota);

    TNotasFiscais &m_notasFiscais;
    QString m_chNFe;
    bool m_cancelamentoEncontrado = false;
};
